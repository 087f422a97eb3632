#include "platform/nav/NavMeshData.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Engine {
namespace {

// 10 x 6 units of 0.5 cells with a wall one cell wide at x 5..5.5 from the
// bottom up to y 4.5; the way round is the gap above it.
NavWalkableGrid WalledGrid() {
    NavWalkableGrid g = NavWalkableGrid::Filled({0, 0}, 0.5f, 20, 12);
    for (int y = 0; y < 9; ++y) g.Set(10, y, false);
    return g;
}

float Length(Vector2 from, const std::vector<Vector2>& corners) {
    float total = 0;
    for (Vector2 c : corners) {
        total += Vector2::Distance(from, c);
        from = c;
    }
    return total;
}

TEST(NavMeshData, RouteGoesRoundAWallOfUnwalkableCells) {
    NavBakeInput in;
    in.grids.push_back(WalledGrid());
    auto mesh = NavMeshData::Bake(in);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);
    const NavRoute r = mesh->FindRoute({2, 1}, {8, 1});
    ASSERT_TRUE(r.found);
    EXPECT_FALSE(r.partial);
    EXPECT_NEAR(r.end.x, 8.f, 1e-4f);
    EXPECT_NEAR(r.end.y, 1.f, 1e-4f);
    // Over the top of the wall (y 4.5 plus the agent's clearance).
    float top = 0;
    for (Vector2 c : r.corners) top = std::max(top, c.y);
    EXPECT_GT(top, 4.5f);
    EXPECT_GT(Length({2, 1}, r.corners), 9.f);
}

TEST(NavMeshData, BlockedRectanglesCutTheMeshAndAreasKeepClearOfEdges) {
    NavBakeInput in;
    in.grids.push_back(NavWalkableGrid::Filled({0, 0}, 0.5f, 20, 12));
    in.blockedRects.push_back({5, 0, 0.5f, 4.5f});
    auto mesh = NavMeshData::Bake(in);
    ASSERT_NE(mesh, nullptr);
    Vector2 at;
    EXPECT_FALSE(mesh->SamplePosition({5.25f, 2}, 0.05f, at)) << "inside the blocked rectangle";
    EXPECT_TRUE(mesh->SamplePosition({5.25f, 2}, 1.f, at));
    EXPECT_TRUE(at.x <= 5.f || at.x >= 5.5f);
    EXPECT_TRUE(mesh->SamplePosition({3, 3}, 0.01f, at));
    // The outer edge is eroded by the agent radius (0.1).
    EXPECT_FALSE(mesh->SamplePosition({0.02f, 3}, 0.01f, at));
    EXPECT_GT(Length({2, 1}, mesh->FindRoute({2, 1}, {8, 1}).corners), 9.f);
}

TEST(NavMeshData, UnreachableGoalsEndAtTheNearestReachablePoint) {
    // Two islands: x 0..4 and x 6..10.
    NavBakeInput in;
    in.grids.push_back(NavWalkableGrid::Filled({0, 0}, 0.5f, 8, 8));
    in.grids.push_back(NavWalkableGrid::Filled({6, 0}, 0.5f, 8, 8));
    auto mesh = NavMeshData::Bake(in);
    ASSERT_NE(mesh, nullptr);
    struct Case {
        Vector2 goal;
        bool partial;
        Vector2 end;  // approximately
    } cases[] = {
        {{3, 2}, false, {3, 2}},
        {{8, 2}, true, {3.95f, 2}},   // other island: the edge on this side
        {{2, -3}, false, {2, 0.1f}},  // off the mesh, nearest point is reachable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goal.x << "," << c.goal.y);
        const NavRoute r = mesh->FindRoute({1, 2}, c.goal);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.partial, c.partial);
        EXPECT_NEAR(r.end.x, c.end.x, 0.1f);
        EXPECT_NEAR(r.end.y, c.end.y, 0.1f);
    }
}

TEST(NavMeshData, CorridorsOneCellWideStayWalkable) {
    for (float cell : {0.5f, 0.75f, 1.f}) {
        SCOPED_TRACE(cell);
        NavBakeInput in;
        in.grids.push_back(NavWalkableGrid::Filled({0, 0}, cell, 1, 12));
        auto mesh = NavMeshData::Bake(in);
        ASSERT_NE(mesh, nullptr);
        const NavRoute r = mesh->FindRoute({cell / 2, cell}, {cell / 2, 11 * cell});
        EXPECT_TRUE(r.found && !r.partial);
    }
}

TEST(NavMeshData, NothingWalkableBakesNoMesh) {
    LogCapture log;
    NavBakeInput empty;
    EXPECT_EQ(NavMeshData::Bake(empty), nullptr);
    NavBakeInput allBlocked;
    allBlocked.grids.push_back(NavWalkableGrid::Filled({0, 0}, 1, 4, 4));
    allBlocked.blockedRects.push_back({-1, -1, 6, 6});
    EXPECT_EQ(NavMeshData::Bake(allBlocked), nullptr);
    NavBakeInput bad;
    bad.grids.push_back(NavWalkableGrid::Filled({0, 0}, -1, 4, 4));
    bad.grids.push_back({{0, 0}, 1, 5, 5, std::vector<std::uint8_t>(10, 1)});  // fewer cells stored than its size
    auto mesh = NavMeshData::Bake(bad);
    ASSERT_NE(mesh, nullptr) << "the two rows the short grid holds are walkable";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Navigation bake: nothing walkable"), 2);
}

// The second bake of the same input reads the first one's file: the same
// mesh, the file untouched. A file that no longer reads back whole is baked
// again and rewritten; another input has another file.
TEST(NavMeshData, CachedBakesReadTheMeshBackAndRebakeABrokenFile) {
    Testing::TempFolder dir("navcache");
    NavBakeInput in;
    in.grids.push_back(WalledGrid());
    const std::filesystem::path file = dir / NavMeshData::CacheName(in);
    auto baked = NavMeshData::BakeCached(in, dir.Path());
    ASSERT_NE(baked, nullptr);
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto written = std::filesystem::last_write_time(file);

    auto same = [&](const NavMeshData& mesh) {
        EXPECT_EQ(mesh.PolygonCount(), baked->PolygonCount());
        EXPECT_EQ(mesh.Bounds().w, baked->Bounds().w);
        EXPECT_EQ(mesh.AgentRadius(), baked->AgentRadius());
        const NavRoute r = mesh.FindRoute({2, 1}, {8, 1});
        ASSERT_TRUE(r.found);
        EXPECT_FALSE(r.partial);
        EXPECT_NEAR(Length({2, 1}, r.corners), Length({2, 1}, baked->FindRoute({2, 1}, {8, 1}).corners), 1e-4f);
    };
    auto read = NavMeshData::BakeCached(in, dir.Path());
    ASSERT_NE(read, nullptr);
    same(*read);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    for (const std::uintmax_t keep : {std::uintmax_t{100}, std::uintmax_t{0}}) {
        SCOPED_TRACE(keep);
        if (keep) {
            std::filesystem::resize_file(file, keep);
        } else {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(-1, std::ios::end);
            f.put('\x5a');
        }
        LogCapture log;
        auto again = NavMeshData::BakeCached(in, dir.Path());
        ASSERT_NE(again, nullptr);
        same(*again);
        EXPECT_EQ(log.CountContaining("is unreadable; baking again"), 1);
        EXPECT_GT(std::filesystem::file_size(file), 100u) << "written again whole";
    }

    NavBakeInput moved = in;
    moved.blockedRects.push_back({3, 3, 0.5f, 0.5f});
    EXPECT_NE(NavMeshData::CacheName(moved), NavMeshData::CacheName(in));
}

// A mesh that comes with the data is read before baking and never written; a
// broken one is baked past without a word (the own cache is what warns).
TEST(NavMeshData, AShippedMeshIsReadWhenTheOwnCacheHasNone) {
    Testing::TempFolder shipped("navshipped"), own("navown");
    NavBakeInput in;
    in.grids.push_back(WalledGrid());
    auto baked = NavMeshData::BakeCached(in, shipped.Path());
    ASSERT_NE(baked, nullptr);
    const std::filesystem::path file = shipped / NavMeshData::CacheName(in);
    const auto written = std::filesystem::last_write_time(file);
    auto read = NavMeshData::BakeCached(in, own.Path(), shipped.Path());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PolygonCount(), baked->PolygonCount());
    EXPECT_FALSE(std::filesystem::exists(own / NavMeshData::CacheName(in))) << "read, not baked";
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    std::filesystem::resize_file(file, 100);
    LogCapture log;
    auto again = NavMeshData::BakeCached(in, own.Path(), shipped.Path());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->PolygonCount(), baked->PolygonCount());
    EXPECT_TRUE(std::filesystem::exists(own / NavMeshData::CacheName(in))) << "baked into the own cache";
    EXPECT_EQ(std::filesystem::file_size(file), 100u);
    EXPECT_EQ(log.CountContaining("unreadable"), 0);
}

}  // namespace
}  // namespace Engine
