// Building a level scene's world: the frame, the layout of level 19 from its
// tables (tiles, huts, gates) and the navigation bake.
#include "battle/BattleTemplates.h"
#include "battle/LevelBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "scenes/LevelWorld.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildLevel19(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    for (auto _ : state) {
        Engine::Runtime rt;
        RegisterBattleTemplates(rt);
        RegisterLevelWorldTemplates(rt);
        AddLevelWorld(19);
        benchmark::DoNotOptimize(LevelBuilder::instance.Get());
    }
}
BENCHMARK(BM_BuildLevel19)->Unit(benchmark::kMillisecond);

// The layout step alone, rebuilt on the same scene.
void BM_RelayoutLevel19(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    Engine::Runtime rt;
    RegisterBattleTemplates(rt);
    RegisterLevelWorldTemplates(rt);
    AddLevelWorld(19);
    LevelBuilder* builder = LevelBuilder::instance.Get();
    for (auto _ : state) benchmark::DoNotOptimize(builder->Build());
}
BENCHMARK(BM_RelayoutLevel19)->Unit(benchmark::kMillisecond);

}  // namespace
