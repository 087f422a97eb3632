/*
 * Tests a 3 x 3 grid of cell size 2, which spans -3 to 3 on both axes with cell centres at -2, 0
 * and 2. The small size lets the tests cover borders, halfway points and full rows with few
 * objects, and each test starts with an empty grid.
 */
#include "kit_extras/Grid2D.h"

#include "kit_extras/ExtrasTestScene.h"

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

class Grid2DTest : public ExtrasTestScene {
protected:
    // Only fills in the object's fields; tests place it with SetGridObject.
    GridObject* Object(Vector2Int at, Vector2Int size, bool isStatic = false) {
        auto* o = Engine::GameObject::Create("o")->AddComponent<GridObject>();
        o->gridPosition = at;
        o->sizeInCells = size;
        o->isStatic = isStatic;
        return o;
    }
    Grid2D grid{3, 3, 2};
};

TEST_F(Grid2DTest, CellsAndWorldPointsRoundHalvesToEven) {
    bool valid = false;
    EXPECT_EQ(grid.GetWorldPosition(0, 0, valid), (Engine::Vector2{-2, -2}));
    EXPECT_EQ(grid.GetWorldPosition(2, 2, valid), (Engine::Vector2{2, 2}));
    struct Case {
        Engine::Vector2 point;
        Vector2Int cell;
        bool valid;
    };
    // Per axis the cell is (p + 2) / 2, rounded: 1 gives 1.5 and goes up to 2, while 3 gives 2.5
    // and goes down to 2. -1 gives 0.5 and so 0, and -4 gives -1, outside.
    for (const Case& c : {Case{{0, 0}, {1, 1}, true},
                          {{1, 1}, {2, 2}, true},
                          {{3, 3}, {2, 2}, true},
                          {{-1, -1}, {0, 0}, true},
                          {{-4, 0}, Grid2D::NON_VALID_GRID_POS, false}}) {
        EXPECT_EQ(grid.GetGridPosition(c.point, valid), c.cell) << c.point.x << "," << c.point.y;
        EXPECT_EQ(valid, c.valid);
    }
}

TEST_F(Grid2DTest, PlacingChecksEveryCellFirstAndRemovingClearsAll) {
    EXPECT_FALSE(grid.SetGridObject(Object({2, 2}, {2, 2})));
    EXPECT_TRUE(grid.IsCellFree({2, 2}));  // nothing written on failure
    GridObject* big = Object({0, 0}, {2, 2});
    ASSERT_TRUE(grid.SetGridObject(big));
    // The area is cells (1, 0) and (2, 0); the first belongs to the big object.
    EXPECT_FALSE(grid.AreCellsFree({1, 0}, {2, 1}));
    EXPECT_TRUE(grid.AreCellsFree({2, 0}, {1, 3}));
    EXPECT_EQ(grid.GetObjectOccupiedCells({1, 1}).size(), 4u);
    // World point (0, 0) is the centre of cell (1, 1), which is not the object's lowest cell.
    EXPECT_EQ(grid.GetObjectOccupiedCellsWorldPos({0, 0, 0}).size(), 4u);
    EXPECT_EQ(grid.RemoveObjectFromGrid({1, 1}), big);
    EXPECT_TRUE(grid.AreCellsFree({0, 0}, {2, 2}));
    GridObject* rock = Object({2, 2}, {1, 1}, true);
    grid.SetGridObject(rock);
    EXPECT_EQ(grid.RemoveObjectFromGrid({2, 2}), nullptr);
    EXPECT_EQ(grid.GetGridObject(2, 2), rock);
    EXPECT_EQ(grid.GetGridObject(5, 5), nullptr);
}

TEST_F(Grid2DTest, DebugLinesFollowTheValidNeighbours) {
    const auto lines = grid.DrawDebugGrid();
    // Three columns with two upper neighbours each make 6 left edges, the rows likewise 6 lower
    // edges, and the top and right borders add 2.
    EXPECT_EQ(lines.size(), 6u + 6u + 2u);
    EXPECT_EQ(lines.front().from, (Engine::Vector2{-3, -3}));
    EXPECT_EQ(lines.back().from, (Engine::Vector2{3, -3}));
    EXPECT_EQ(lines.back().to, (Engine::Vector2{3, 3}));
}

TEST_F(Grid2DTest, NearestFreeCell) {
    EXPECT_EQ(grid.GetNearestFreeCell({0, 0}, false, 0), (Vector2Int{1, 1}));
    // The two bars form a cross, sharing the centre cell, and leave only the four corners free.
    // Without diagonals, depth 1 therefore finds nothing.
    grid.SetGridObject(Object({1, 0}, {1, 3}));
    grid.SetGridObject(Object({0, 1}, {3, 1}));
    EXPECT_EQ(grid.GetNearestFreeCell({0, 0}, false, 1), Grid2D::NON_VALID_GRID_POS);
    EXPECT_EQ(grid.GetNearestFreeCell({0.5f, 0.5f}, true, 1), (Vector2Int{2, 2}));
    // A negative depth yields no candidates, not even the start cell. In the next case the start
    // point itself is outside, so no search takes place.
    EXPECT_EQ(grid.GetNearestFreeCell({0, 0}, true, -1), Grid2D::NON_VALID_GRID_POS);
    EXPECT_EQ(grid.GetNearestFreeCell({-9, 0}, true, 3), Grid2D::NON_VALID_GRID_POS);
}

}  // namespace
