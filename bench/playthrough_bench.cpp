// The whole game played by taps from a new game through level 19 (the play
// tool's player, buying between fights): game seconds per wall second, taps
// and levels won. One iteration is a long run: about six minutes in a release
// build, far longer in a debug one. A level not won ends the run with why.
#include "tests/E2E.h"
#include "tests/Play.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_PlayAllLevels(benchmark::State& state) {
    constexpr int kLast = 19;
    for (auto _ : state) {
        e2e::TempDir dir;
        e2e::Player player(dir.path().string(), dir.path().string());
        player.SetSpending(true);
        std::string why;
        if (!player.Game().Started() || !player.AcceptTerms() || !player.CloseStartBanner(1, why)) {
            state.SkipWithError(("no first level: " + why).c_str());
            return;
        }
        double game = 0, wall = 0;
        int won = 0;
        for (int level = 1; level <= kLast; ++level) {
            const e2e::LevelRun run = player.PlayLevel(level, level < kLast);
            game += run.gameSeconds;
            wall += run.wallSeconds;
            why = run.why;
            if (!run.won || (level < kLast && !player.CloseStartBanner(level + 1, why))) break;
            ++won;
        }
        state.counters["levels_won"] = won;
        state.counters["game_s"] = game;
        state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
        state.counters["taps"] = player.Taps();
        player.Game().Finish();
        if (won < kLast) state.SkipWithError(("level " + std::to_string(won + 1) + " not won: " + why).c_str());
    }
}
BENCHMARK(BM_PlayAllLevels)->Unit(benchmark::kSecond)->Iterations(1);
