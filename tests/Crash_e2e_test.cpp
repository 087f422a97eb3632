// The game killed (SIGKILL) at random moments of a played session: in the
// middle of frames with fights under way, of a flush, of the start-up's scene
// loads. Every restart must find the store sound and a whole save, at least
// as far on as the last flush the game finished before the kill, and play on
// from it: the last restart sends a team into its level. The moments come from a
// fixed seed; the wall-clock delays make each run land elsewhere, which is
// the point: whatever moment a kill hits, the invariants hold.
#include "shell/Saver.h"
#include "tests/E2E.h"
#include "tests/Play.h"
#include "tests/Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

using e2e::BadCopies;
using e2e::ReadSave;
using e2e::Session;

TEST(CrashE2E, KillsAtRandomMomentsLoseNoFlushedSaveAndTheLevelPlaysOn) {
    e2e::TempDir dir;
    std::mt19937 rng(20261228);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::optional<Saver> flushed;  // read back after the last flush the game answered
    enum Moment { DuringFrames, DuringFlush, DuringStart };
    for (int round = 0; round < 6; ++round) {
        const Moment moment = static_cast<Moment>(round % 3);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill " +
                     (moment == DuringFrames  ? "during frames"
                      : moment == DuringFlush ? "during a flush"
                                              : "at start"));
        std::string log;
        {
            Session s(dir, round);
            ASSERT_TRUE(s.Game().Started());
            if (moment == DuringStart && flushed) {
                // The preloader's flush and the load of the level scene.
                s.Game().Send("step 240", 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, 400)));
            } else {
                const std::string banner = s.EnterLevel();
                ASSERT_FALSE(banner.empty()) << s.Game().Log();
                if (flushed) {
                    EXPECT_EQ(banner, "Level " + std::to_string(flushed->level + 1));
                }
                // Fights, the last one possibly cut short, so a kill can find it under way.
                for (int fights = pick(1, 3); fights > 0 && !s.Won(); --fights)
                    if (s.SendTeam()) s.AwaitFight(pick(60, 1200));
                // A flush the game finishes: the floor for what a restart finds.
                ASSERT_EQ(s.Game().Send("background"), "ok");
                flushed = ReadSave(dir.path());
                ASSERT_TRUE(flushed.has_value()) << "no whole save after a flush\n" << s.Game().Log();
                ASSERT_EQ(s.Game().Send("foreground"), "ok");
                s.SendTeam();
                if (moment == DuringFrames) {
                    s.Game().Send("step 600", 0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, 300)));
                } else {
                    s.Step(pick(1, 60));
                    s.Game().Send("background", 0);
                    std::this_thread::sleep_for(std::chrono::microseconds(pick(0, 20'000)));
                }
            }
            log = s.Game().Log();
        }  // SIGKILL
        EXPECT_EQ(BadCopies(dir.path()), 0) << log;
        const std::optional<Saver> found = ReadSave(dir.path());
        ASSERT_TRUE(found.has_value()) << "the store holds no whole save after the kill\n" << log;
        EXPECT_GE(found->level, flushed->level);
        EXPECT_GE(found->heroes.size(), 1u);
        flushed = found;
    }

    // The last restart plays on: its level comes up and a team goes out.
    Session s(dir, 99);
    ASSERT_EQ(s.EnterLevel(), "Level " + std::to_string(flushed->level + 1)) << s.Game().Log();
    bool sent = false;
    for (int tries = 0; !sent && tries < 40; ++tries) {
        sent = s.SendTeam();
        if (!sent) s.Step(60);
    }
    EXPECT_TRUE(sent) << "no team could be sent after the restarts\n" << s.Game().Log();
    EXPECT_EQ(s.Game().Log().find("Save.bad"), std::string::npos);
}

// Kills in the middle of a purchase (a building bought, nothing flushed yet)
// and of a won level's end (the reward's Next writes the save, the world map
// loads the next level). A restart finds a whole save at least as far as the
// last flush, and its level is still won by taps.
TEST(CrashE2E, KillsDuringPurchasesAndALevelWinLoseNoFlushedSaveAndTheLevelIsStillWon) {
    e2e::TempDir dir;
    std::mt19937 rng(20261229);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int level = 0;  // the saved level index the next start plays
    for (int round = 0; round < 3; ++round) {
        const bool purchase = round == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (purchase ? ", kill during a purchase" : ", kill at a win"));
        std::optional<Saver> flushed;
        std::string log;
        {
            e2e::Player p(dir.path().string(), dir.path().string());
            ASSERT_TRUE(p.Game().Started());
            if (round == 0) {
                ASSERT_TRUE(p.AcceptTerms()) << p.Where();
            }
            std::string why;
            ASSERT_TRUE(p.CloseStartBanner(level + 1, why)) << why;
            if (purchase) {
                ASSERT_EQ(p.Game().Send("background"), "ok");
                ASSERT_EQ(p.Game().Send("foreground"), "ok");
                flushed = ReadSave(dir.path());
                const nlohmann::json* wall = e2e::FindObject(p.Step(1), "castle_wall");
                ASSERT_NE(wall, nullptr) << p.Where();
                p.Tap(*wall);
                const nlohmann::json* window = p.AwaitActive("HWBuildingInfo(Clone)", 60);
                ASSERT_NE(window, nullptr) << p.Where();
                p.Tap(*e2e::FindObject(*window, "Buy"));
                p.Game().Send("step 30", 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, 30)));
            } else {
                ASSERT_TRUE(p.FightToVictory(why)) << why << "; " << p.Where();
                const nlohmann::json* next = p.AwaitActive("Next", 600);
                ASSERT_NE(next, nullptr) << p.Where();
                p.Step(120);  // the window's opening
                ASSERT_EQ(p.Game().Send("background"), "ok");
                ASSERT_EQ(p.Game().Send("foreground"), "ok");
                flushed = ReadSave(dir.path());
                p.Tap(*e2e::FindObject(p.Step(1), "Next"));
                p.Game().Send("step 240", 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(pick(0, 400)));
            }
            ASSERT_TRUE(flushed.has_value()) << "no whole save after a flush";
            log = p.Game().Log();
        }  // SIGKILL
        EXPECT_EQ(BadCopies(dir.path()), 0) << log;
        const std::optional<Saver> found = ReadSave(dir.path());
        ASSERT_TRUE(found.has_value()) << "the store holds no whole save after the kill\n" << log;
        EXPECT_GE(found->level, flushed->level);
        EXPECT_LE(found->level, flushed->level + 1);
        level = found->level;
    }

    // The level of the last restart is won by taps.
    e2e::Player p(dir.path().string(), dir.path().string());
    std::string why;
    ASSERT_TRUE(p.CloseStartBanner(level + 1, why)) << why;
    const e2e::LevelRun run = p.PlayLevel(level + 1, false);
    EXPECT_TRUE(run.won) << run.why << "; " << p.Where();
    EXPECT_EQ(p.Game().Log().find("Save.bad"), std::string::npos);
}

}  // namespace
