/*
 * Checks a tile map's storage, its cell and world conversions, and its drawing through the world
 * pass. Each test starts with a new, empty map whose origin and cell size are neither zero nor
 * square, so a dropped offset or a swapped axis shows up in the numbers.
 */
#include "platform/render/Tilemap.h"

#include "platform/render/NullRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/render/WorldTestScene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class TilemapTest : public WorldTestScene {
protected:
    // The camera comes from the base fixture, which is built first; the map joins the same scene.
    TilemapTest() {
        GameObject* go = GameObject::Create("Road");
        go->transform().SetPosition({-2, 1});
        map = go->AddComponent<Tilemap>();
        map->cellSize = {0.75f, 0.5f};
    }
    Tilemap* map = nullptr;
};

TEST_F(TilemapTest, SetClearAndBounds) {
    EXPECT_EQ(map->cellBounds(), BoundsInt{});
    EXPECT_TRUE(map->WorldBounds().Empty());
    map->SetTile({0, 0, 0}, "grass");
    map->SetTile({-3, 4, 0}, "road");
    map->SetTile({2, -1, 1}, "hut");
    EXPECT_EQ(map->GetTile({-3, 4, 0}), "road");
    EXPECT_TRUE(map->HasTile({2, -1, 1}));
    EXPECT_FALSE(map->HasTile({2, -1, 0}));  // another layer of the same cell
    EXPECT_EQ(map->GetTile({9, 9, 0}), "");
    // x runs from -3 to 2, y from -1 to 4 and z from 0 to 1, each maximum plus one.
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-3, -1, 0}, {3, 5, 2}}));
    EXPECT_EQ(map->cellBounds().size(), (Vector3Int{6, 6, 2}));

    map->SetTile({0, 0, 0}, "road");  // replaces
    EXPECT_EQ(map->GetTile({0, 0, 0}), "road");
    map->ClearTile({2, -1, 1});
    map->SetTile({-3, 4, 0}, "");  // an empty name clears too
    EXPECT_EQ(map->TileCount(), 1);
    // Only the tile at the origin is left, so the box must shrink again after removals.
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{0, 0, 0}, {1, 1, 1}}));
    map->ClearAllTiles();
    EXPECT_EQ(map->TileCount(), 0);
    EXPECT_EQ(map->cellBounds(), BoundsInt{});
}

TEST_F(TilemapTest, CellsAndWorldPoints) {
    struct Case {
        Vector3Int cell;
        Vector3 corner;  // the cell's minimum corner
    };
    // Origin (-2, 1), cells 0.75 x 0.5.
    const Case cases[] = {
        {{0, 0, 0}, {-2, 1}},
        {{1, 2, 0}, {-1.25f, 2}},
        {{-4, -1, 0}, {-5, 0.5f}},
        {{4, -3, 0}, {1, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
        Vector3 corner = map->CellToWorld(c.cell);
        EXPECT_FLOAT_EQ(corner.x, c.corner.x);
        EXPECT_FLOAT_EQ(corner.y, c.corner.y);
        Vector3 centre = map->GetCellCenterWorld(c.cell);
        // Half of a 0.75 x 0.5 cell is 0.375 x 0.25.
        EXPECT_FLOAT_EQ(centre.x, c.corner.x + 0.375f);
        EXPECT_FLOAT_EQ(centre.y, c.corner.y + 0.25f);
        EXPECT_EQ(map->WorldToCell(centre), c.cell);
        // The minimum corner belongs to the cell; a hair below it does not.
        EXPECT_EQ(map->WorldToCell(corner + Vector3(1e-4f, 1e-4f, 0)), c.cell);
        // Only x moves; y stays exactly on the edge, which still belongs to this row.
        EXPECT_EQ(map->WorldToCell(corner - Vector3(1e-4f, 0, 0)), (Vector3Int{c.cell.x - 1, c.cell.y, 0}));
    }
}

TEST_F(TilemapTest, DrawsTheCellsInViewAndIsCulledAsAWhole) {
    map->SetTile({0, 0, 0}, "grass");
    map->SetTile({1, 0, 0}, "grass");
    // Its left edge is at -2 + 40 * 0.75 = 28, while the view ends at 2.8125.
    map->SetTile({40, 0, 0}, "grass");  // far right, out of view
    NullRenderer r;
    // The pass counts drawables, not tiles, so the whole map is 1.
    EXPECT_EQ(WorldPass::Draw(r), 1);
    camera->transform().SetPosition({100, 0});
    // The view now starts near x = 97 and the map ends at 28.75, so the pass skips it before
    // DrawWorld.
    EXPECT_EQ(WorldPass::Draw(r), 0);
}

}  // namespace
}  // namespace Engine
