// Plays the game by taps read from the dump, level after level, as far as it
// gets, and prints one row per level: game seconds, wall seconds, taps, heroes
// lost, the wallets, the building levels and the best hero level at the end of the
// level, and the game seconds spent waiting with no team to send.
//   play_levels [--from LEVEL [--save FILE]] [LAST_LEVEL]
// Default: a new game through level 19. --from starts at that level (1-based)
// from the save in FILE (as a run with WICKER_PLAY_SAVE_DIR keeps them, one
// levelN.json per won level), as the end of the level before leaves it; without
// --save from a new game's save. WICKER_PLAY_PNG_DIR keeps a picture of a level
// not won, WICKER_PLAY_TRACE=1 logs each fight and purchase. Exits 1 when a
// level is not won.
#include "tests/E2E.h"
#include "tests/Play.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: play_levels [--from LEVEL [--save FILE]] [LAST_LEVEL]\n");
    return 2;
}

bool ParseLevel(const char* text, int& level) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 19) return false;
    level = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = 19;
    std::string saveFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--from" && i + 1 < argc) {
            if (!ParseLevel(argv[++i], first)) return Usage();
        } else if (arg == "--save" && i + 1 < argc) {
            saveFile = argv[++i];
        } else if (!ParseLevel(argv[i], last)) {
            return Usage();
        }
    }
    if (last < first || (!saveFile.empty() && first == 1)) return Usage();
    e2e::TempDir dir;
    if (first > 1) {
        nlohmann::json save = nlohmann::json::object();
        if (!saveFile.empty()) {
            std::ifstream in(saveFile);
            save = nlohmann::json::parse(in, nullptr, false);
            if (!save.is_object()) {
                std::fprintf(stderr, "play_levels: %s holds no save record\n", saveFile.c_str());
                return 1;
            }
        }
        e2e::Player::StoreStartSave(dir.path().string(), save, first - 1);
    }
    const char* keep = std::getenv("WICKER_PLAY_PNG_DIR");  // pictures of what stopped it
    const char* saves = std::getenv("WICKER_PLAY_SAVE_DIR");
    e2e::Player player(dir.path().string(), keep && *keep ? keep : dir.path().string());
    player.SetSpending(true);
    std::string why;
    if (!player.Game().Started() || (first == 1 && !player.AcceptTerms()) || !player.CloseStartBanner(first, why)) {
        std::fprintf(stderr, "play_levels: no level %d: %s\n", first, why.c_str());
        return 1;
    }
    std::printf(
        "| level | won | game s | wall s | taps | heroes lost | coins | gems | building levels |"
        " best hero level | waiting s |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    double gameSeconds = 0, wallSeconds = 0;
    bool allWon = true;
    for (int level = first; level <= last; ++level) {
        const e2e::LevelRun run = player.PlayLevel(level, level < last);
        gameSeconds += run.gameSeconds;
        wallSeconds += run.wallSeconds;
        std::printf("| %d | %s | %.0f | %.1f | %d | %d | %ld | %ld | %d | %d | %.0f |\n", run.level,
                    run.won ? "yes" : "no", run.gameSeconds, run.wallSeconds, run.taps, run.heroesLost, run.coins,
                    run.gems, run.buildings, run.bestHeroLevel, run.waitSeconds);
        std::fflush(stdout);
        if (saves && *saves && run.won)
            std::ofstream(std::string(saves) + "/level" + std::to_string(level) + ".json") << run.save.dump(1) << "\n";
        if (!run.won) {
            allWon = false;
            player.Shot("level" + std::to_string(level) + "_stuck.png");
            std::fprintf(stderr, "play_levels: level %d not won: %s; %s\n", level, run.why.c_str(),
                         player.Where().c_str());
            break;
        }
        if (level < last && !player.CloseStartBanner(level + 1, why)) {
            std::fprintf(stderr, "play_levels: %s\n", why.c_str());
            allWon = false;
            break;
        }
    }
    std::printf("\n%.0f game s in %.1f wall s\n", gameSeconds, wallSeconds);
    player.Game().Finish();
    return allWon ? 0 : 1;
}
