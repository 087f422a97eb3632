// The game killed (SIGKILL) at random moments of a played session: in the
// middle of frames with fights under way, of a flush, of the start-up's scene
// loads. Every restart must find the store sound and a whole save, at least
// as far on as the last flush the game finished before the kill, and play on
// from it; at the end the level is still won by taps. The moments come from a
// fixed seed; the wall-clock delays make each run land elsewhere, which is
// the point: whatever moment a kill hits, the invariants hold.
#include "shell/Saver.h"
#include "tests/E2E.h"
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

TEST(CrashE2E, KillsAtRandomMomentsLoseNoFlushedSaveAndTheLevelIsStillWon) {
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
                for (int fights = pick(1, 3); fights > 0 && !s.Won(); --fights) {
                    s.SendTeam();
                    s.Step(pick(30, 300));
                }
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

    // The last restart plays its level to the end.
    Session s(dir, 99);
    ASSERT_EQ(s.EnterLevel(), "Level " + std::to_string(flushed->level + 1)) << s.Game().Log();
    for (int idle = 0, tries = 0; !s.Won(); ++tries) {
        ASSERT_LT(tries, 400) << "the level was not won\n" << s.Game().Log();
        if (s.SendTeam()) {
            idle = 0;
            s.Step(120);
            continue;
        }
        ASSERT_LT(++idle, 40) << "no monster left to send a team against, and no victory\n" << s.Game().Log();
        s.Step(60);
    }
    EXPECT_EQ(s.Game().Log().find("Save.bad"), std::string::npos);
}

}  // namespace
