/*
 * Builds a tiled ground with a rock wall on a second layer, bakes it through a surface, and checks
 * the mesh by sampling points and routing round the wall. A runtime with a loaded scene comes
 * first, because objects and the navigation world belong to the current runtime.
 */
#include "platform/nav/NavMeshTilemapSource.h"

#include "platform/core/Runtime.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Tilemap.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NavMeshTilemapSource, TilesAreGroundAndBlockingTilesOnAnyLayerCutIt) {
    Runtime rt;
    rt.RegisterScene("S", [](Scene&) {});
    rt.LoadSceneNow("S");
    GameObject* go = GameObject::Create("ground");
    go->transform().SetPosition({-4, -2, 0});
    auto* map = go->AddComponent<Tilemap>();
    // With the object at (-4, -2), 12 by 10 cells of this size cover x -4..5 and y -2..3.
    map->cellSize = {0.75f, 0.5f};
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 10; ++y) map->SetTile({x, y, 0}, "grass");
    // A wall of rocks over the grass at column 6, rows 0..7; a gap at the top.
    for (int y = 0; y < 8; ++y) map->SetTile({6, y, 1}, "rock");
    go->AddComponent<NavMeshTilemapSource>()->blockingTiles = {"rock"};
    auto* surface = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
    ASSERT_TRUE(surface->BuildNavMesh());

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-3, -1.5f, 0}, hit, 0.01f));
    // Column 6 starts at x -4 + 6 * 0.75 = 0.5, so this is its middle; the nearest ground is at
    // least 0.375 away, beyond the 0.2 search.
    EXPECT_FALSE(NavMesh::SamplePosition({0.5f + 0.375f, 0, 0}, hit, 0.2f)) << "inside the rocks";
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f)) << "no tiles there";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, -1.5f, 0}, {4, -1.5f, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    float top = -10;
    for (const Vector3& c : path.corners) top = std::max(top, c.y);
    EXPECT_GT(top, 2.f) << "round the top of the wall (y 2)";
}

}  // namespace
}  // namespace Engine
