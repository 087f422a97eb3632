// Navigation costs: the crowd's fixed step at two crowd sizes (the cost per
// agent should not grow with the crowd) and the bake of a full level.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace Engine;

namespace {

constexpr float kTile = 0.75f;
constexpr int kColumns = 40, kRows = 60;

// A 40 x 60-tile level: open ground with blocks of two by two tiles (huts,
// props) on a regular pattern, and a wall across with three gaps.
NavBakeInput Level() {
    NavBakeInput in;
    NavWalkableGrid g = NavWalkableGrid::Filled({0, 0}, kTile, kColumns, kRows);
    for (int y = 3; y < kRows - 3; y += 6)
        for (int x = 2 + (y / 6) % 3; x < kColumns - 2; x += 7) {
            g.Set(x, y, false);
            g.Set(x + 1, y, false);
            g.Set(x, y + 1, false);
            g.Set(x + 1, y + 1, false);
        }
    for (int x = 0; x < kColumns; ++x)
        if (x != 5 && x != 20 && x != 34) g.Set(x, kRows / 2, false);
    in.grids.push_back(std::move(g));
    return in;
}

Vector2 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(0.5f, kColumns * kTile - 0.5f), y(0.5f, kRows * kTile - 0.5f);
    return {x(rng), y(rng)};
}

void BM_CrowdFixedStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Log::SetEcho(false);  // goals drawn inside blocks are reported
    Runtime rt;
    rt.RegisterScene("S", [](Scene&) {});
    rt.LoadSceneNow("S");
    auto world = NavWorld::Current();
    world->SetMesh(NavMeshData::Bake(Level()));
    std::mt19937 rng(7);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("agent");
        const Vector2 at = RandomPoint(rng);
        go->transform().SetPosition({at.x, at.y, 0});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->radius = 0.08f;
        const Vector2 to = RandomPoint(rng);
        a->SetDestination({to.x, to.y, 0});
        agents.push_back(a);
    }
    // Settle the first steps (placement) outside the measurement.
    for (int i = 0; i < 5; ++i) world->Step(0.02f);
    int step = 0;
    for (auto _ : state) {
        world->Step(0.02f);
        // Keep everyone walking: send arrived agents on somewhere new.
        if (++step % 50 == 0)
            for (NavMeshAgent* a : agents)
                if (a->arrived()) {
                    const Vector2 to = RandomPoint(rng);
                    a->SetDestination({to.x, to.y, 0});
                }
    }
    state.counters["agents"] = count;
    state.counters["per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdFixedStep)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_BakeLevel(benchmark::State& state) {
    const NavBakeInput in = Level();
    int polys = 0;
    for (auto _ : state) {
        auto mesh = NavMeshData::Bake(in);
        polys = mesh ? mesh->PolygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

}  // namespace
