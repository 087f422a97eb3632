// Plays a new game by taps read from the dump, level after level, as far as it
// gets, and prints one row per level: game seconds, wall seconds, taps, heroes
// lost and the coins in the wallet at the end of the level.
//   play_levels [LAST_LEVEL]   (default 19; WICKER_PLAY_PNG_DIR keeps a picture of a level not won)
#include "tests/E2E.h"
#include "tests/Play.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int last = argc > 1 ? std::atoi(argv[1]) : 19;
    e2e::TempDir dir;
    const char* keep = std::getenv("WICKER_PLAY_PNG_DIR");  // pictures of what stopped it
    e2e::Player player(dir.path().string(), keep && *keep ? keep : dir.path().string());
    std::string why;
    if (!player.Game().Started() || !player.AcceptTerms() || !player.CloseStartBanner(1, why)) {
        std::fprintf(stderr, "play_levels: no first level: %s\n", why.c_str());
        return 1;
    }
    std::printf("| level | won | game s | wall s | taps | heroes lost | coins |\n|---|---|---|---|---|---|---|\n");
    for (int level = 1; level <= last; ++level) {
        const e2e::LevelRun run = player.PlayLevel(level, level < last);
        std::printf("| %d | %s | %.0f | %.1f | %d | %d | %ld |\n", run.level, run.won ? "yes" : "no", run.gameSeconds,
                    run.wallSeconds, run.taps, run.heroesLost, run.coins);
        std::fflush(stdout);
        if (!run.won) {
            player.Shot("level" + std::to_string(level) + "_stuck.png");
            std::fprintf(stderr, "play_levels: level %d not won: %s; %s\n", level, run.why.c_str(),
                         player.Where().c_str());
            break;
        }
        if (level < last && !player.CloseStartBanner(level + 1, why)) {
            std::fprintf(stderr, "play_levels: %s\n", why.c_str());
            break;
        }
    }
    player.Game().Finish();
    return 0;
}
