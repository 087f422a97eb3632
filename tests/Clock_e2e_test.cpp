// The device clock moved back and forward by a minute, a day and ten years
// while the game is in the background, and across a restart (a session that
// flushed at a moved time followed by one at the true time), from saves where
// the clock-driven features are running: a new game, a castle whose offline
// income, mana mill, item forge, daily prize and advert blocker are under way,
// and an obstacle crossing in progress. Whatever the clock does: no crash, a
// whole save, no negative amount in the save or in any analytics event, and no
// reward for the move itself: a clock moved forward, back and forward again
// gives what one move forward gives, and one moved back gives no more than an
// unmoved one.
#include "platform/core/DeviceClock.h"
#include "platform/storage/PrefStore.h"
#include "tests/E2E.h"
#include "tests/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using nlohmann::json;

struct Move {
    const char* name;
    double seconds;
};

// A start save, made from the prepared new game.
struct Start {
    const char* name;
    void (*prepare)(const std::filesystem::path& dir);
};

std::string Ago(double seconds) {
    return Engine::DeviceClock::TicksText(
        Engine::AddTicks(Engine::DeviceClock::NowTicks(), -Engine::SecondsToTicks(seconds)));
}

void NewGame(const std::filesystem::path&) {}

// Level 3 with the castle, the mill and the forge built, an hour away: the
// offline income, the mill and the forge are filling, the daily prize is due
// and the advert blocker runs.
void CastleAtWork(const std::filesystem::path& dir) {
    json save = json::parse(e2e::ReadPrefString(dir, "Save").value_or("{}"));
    save["level"] = 2;
    save["savedSlots"] = json::array(
        {{{"name", "Castle"}, {"level", 0}}, {{"name", "Mill"}, {"level", 0}}, {{"name", "Forgery"}, {"level", 0}}});
    // Past the tutorial.
    for (const char* step :
         {"ShowMosterWinButton", "clickCastleButton", "clickFightButton", "clickUpgradeButton", "firstUpgradeButton",
          "itemClick", "merge", "newItem", "pointItem", "rebuildClick", "showHandCastleButton", "spendXp"})
        save[step] = true;
    auto prefs = Engine::PrefStore::Open(dir);
    ASSERT_TRUE(prefs);
    prefs->SetString("Save", save.dump());
    for (const char* key : {"TimeProfit", "ManaMillGenerator", "ItemForgeGenerator", "rewardEnergy"})
        prefs->SetString(key, Ago(3600));
    ASSERT_TRUE(prefs->Save());
}

// The first level's obstacle with two heroes at work on it, stored as a
// session sent to the background leaves it.
void CrossingUnderWay(const std::filesystem::path& dir) {
    auto prefs = Engine::PrefStore::Open(dir);
    ASSERT_TRUE(prefs);
    prefs->SetString("ObstacleEndTime", std::to_string(Engine::DeviceClock::NowTicks()));
    prefs->SetInt("ObstacleFighters", 2);
    prefs->SetInt("ObstacleCurrentSeconds", 14);
    prefs->SetString("ObstacleName", "FallenTree");
    prefs->SetInt("ObstacleFighter0", 0);
    prefs->SetInt("ObstacleFighter1", 1);
    ASSERT_TRUE(prefs->Save());
}

std::string Clock(double seconds) {
    return std::string("clock ") + (seconds < 0 ? "-" : "+") +
           std::to_string(static_cast<long long>(std::abs(seconds)));
}

// Every number anywhere in an analytics event.
void CheckNumbers(const json& value, const std::string& where) {
    if (value.is_number()) {
        EXPECT_GE(value.get<double>(), 0) << where;
    } else if (value.is_structured()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            CheckNumbers(*it, where + "." + (value.is_object() ? it.key() : std::string("[]")));
    }
}

struct Outcome {
    int soft = 0, hard = 0, xp = 0;
};

class ClockE2E : public ::testing::TestWithParam<std::tuple<Start, Move>> {
protected:
    // A new game with its level entered, a team sent and everything flushed:
    // the start of every run of a test.
    static void SetUpTestSuite() {
        base_ = new e2e::TempDir;
        e2e::Session s(*base_, 7);
        ASSERT_FALSE(s.EnterLevel().empty()) << s.Game().Log();
        s.SendTeam();
        s.Step(120);
        ASSERT_EQ(s.Game().Finish(), 0) << s.Game().Log();
    }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }

    // A copy of the prepared folder played on: once the level is entered the
    // game goes to the background, `moves` (control lines) move the clock, and
    // back in the foreground the player takes what is offered, fights, pauses
    // and resumes, and takes what is offered again.
    Outcome Play(const e2e::TempDir& dir, const std::vector<std::string>& moves) {
        e2e::Session s(dir, 8);
        EXPECT_FALSE(s.EnterLevel().empty()) << s.Game().Log();
        EXPECT_EQ(s.Game().Send("background"), "ok");
        for (const std::string& line : moves) EXPECT_EQ(s.Game().Send(line), "ok") << line;
        EXPECT_EQ(s.Game().Send("foreground"), "ok");
        s.Collect();
        s.Step(60);
        s.SendTeam();
        s.Step(150);
        EXPECT_EQ(s.Game().Send("background"), "ok");
        EXPECT_EQ(s.Game().Send("foreground"), "ok");
        s.Step(60);
        s.Collect();
        const std::string log = s.Game().Log();
        EXPECT_EQ(s.Game().Finish(), 0) << log;
        EXPECT_EQ(log.find("Save.bad"), std::string::npos) << log;
        EXPECT_EQ(e2e::BadCopies(dir.path()), 0);
        const std::optional<Saver> save = e2e::ReadSave(dir.path());
        EXPECT_TRUE(save.has_value());
        if (!save) return {};
        EXPECT_GE(save->soft, 0);
        EXPECT_GE(save->hard, 0);
        EXPECT_GE(save->xp, 0);
        for (const HeroData& hero : save->heroes) {
            EXPECT_GE(hero.xp, 0) << hero.name;
            EXPECT_GE(hero.hp, 0) << hero.name;
        }
        std::vector<std::string> cleared;
        for (const ObstacleData& o : save->obstacles) cleared.push_back(o.name);
        std::sort(cleared.begin(), cleared.end());
        EXPECT_EQ(std::adjacent_find(cleared.begin(), cleared.end()), cleared.end()) << "an obstacle cleared twice";
        for (const json& event : e2e::ReadAnalytics(dir.path()))
            CheckNumbers(event.value("params", json::object()), event.value("event", "?"));
        return {save->soft, save->hard, save->xp};
    }

    // The prepared folder with this case's start save, made just before its
    // run: what runs on the true clock has run for the same few seconds.
    const e2e::TempDir& Fresh(const e2e::TempDir& to) const {
        std::filesystem::copy(
            base_->path(), to.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::get<0>(GetParam()).prepare(to.path());
        return to;
    }

    static inline e2e::TempDir* base_ = nullptr;
};

TEST_P(ClockE2E, AMovedClockCrashesNothingAndGrantsNothingTwice) {
    const double s = std::get<1>(GetParam()).seconds;
    e2e::TempDir unmoved, forward, zigzag, back;
    const Outcome none = Play(Fresh(unmoved), {});
    const Outcome once = Play(Fresh(forward), {Clock(s)});
    const Outcome thrice = Play(Fresh(zigzag), {Clock(s), Clock(-s), Clock(s)});
    const Outcome earlier = Play(Fresh(back), {Clock(-s)});
    // Runs start seconds apart on the true clock, so what fills with time may
    // differ by those seconds' worth; a reward granted twice is far beyond.
    auto slack = [](int amount) { return std::max(20, amount / 10); };
    EXPECT_NEAR(thrice.soft, once.soft, slack(once.soft));
    EXPECT_NEAR(thrice.hard, once.hard, slack(once.hard));
    EXPECT_NEAR(thrice.xp, once.xp, slack(once.xp));
    EXPECT_LE(earlier.soft, none.soft + slack(none.soft));
    EXPECT_LE(earlier.hard, none.hard + slack(none.hard));
    EXPECT_LE(earlier.xp, none.xp + slack(none.xp));
    EXPECT_GE(once.soft, none.soft - slack(none.soft));

    // The next session runs at the true time, back from the future it saved
    // in: what filled up to then was taken, and going back fills nothing.
    const Outcome after = Play(forward, {});
    EXPECT_LE(after.soft - once.soft, slack(once.soft));
    EXPECT_LE(after.xp - once.xp, slack(once.xp));
    EXPECT_LE(after.hard - once.hard, slack(once.hard));
}

// The producers of the castle screen while the clock moves: a filling mill
// (one mana a second, for at most six hours) and a forge at work. Started
// from a save where both stand and their timers run; each session moves the
// clock, then collects both on the castle screen twice.
class ProducerClockE2E : public ::testing::TestWithParam<Move> {
protected:
    static constexpr int kMillCap = 21'600;  // six hours at one mana a second

    static void SetUpTestSuite() {
        base_ = new e2e::TempDir;
        {
            auto prefs = Engine::PrefStore::Open(base_->path());
            prefs->SetString("Save", R"({"level":1,"xp":0,"savedSlots":[{"name":"Castle","level":0},)"
                                     R"({"name":"Mill","level":0},{"name":"Forgery","level":0}]})");
            prefs->SetInt("UserAcceptTerms", 1);
            ASSERT_TRUE(prefs->Save());
        }
        e2e::Session s(*base_, 7);  // the timers start
        ASSERT_FALSE(s.EnterLevel().empty()) << s.Game().Log();
        s.Step(60);
        ASSERT_EQ(s.Game().Finish(), 0) << s.Game().Log();
    }
    static void TearDownTestSuite() {
        delete base_;
        base_ = nullptr;
    }

    struct Collected {
        int firstMana = -1, secondMana = -1;
        size_t firstItems = 0, secondItems = 0;
    };

    static int Mana(const e2e::TempDir& dir) {
        const std::optional<Saver> save = e2e::ReadSave(dir.path());
        return save ? save->xp : -1;
    }
    static size_t Items(const e2e::TempDir& dir) {
        const std::optional<Saver> save = e2e::ReadSave(dir.path());
        return save ? save->inventory.size() : 0;
    }
    static void Tap(e2e::Session& s, const char* name) {
        const json* object = e2e::FindObject(s.Dump(), name);
        ASSERT_NE(object, nullptr) << name;
        s.Game().Send("tap " + e2e::TapPoint(*object));
        s.Step(30);
    }
    static void Flush(e2e::Session& s) {
        EXPECT_EQ(s.Game().Send("background"), "ok");
        EXPECT_EQ(s.Game().Send("foreground"), "ok");
    }

    Collected Play(const std::vector<std::string>& moves) {
        e2e::TempDir dir;
        std::filesystem::copy(base_->path(), dir.path(), std::filesystem::copy_options::recursive);
        const int mana = Mana(dir);
        const size_t items = Items(dir);
        Collected c;
        e2e::Session s(dir, 8);
        EXPECT_FALSE(s.EnterLevel().empty()) << s.Game().Log();
        for (const std::string& line : moves) EXPECT_EQ(s.Game().Send(line), "ok") << line;
        s.Step(30);
        Tap(s, "Kingdom");
        for (int round = 0; round < 2; ++round) {
            Tap(s, "CastleMana");
            Tap(s, "ForgeItem");
            Flush(s);
            (round == 0 ? c.firstMana : c.secondMana) = Mana(dir) - mana;
            (round == 0 ? c.firstItems : c.secondItems) = Items(dir) - items;
        }
        const std::string log = s.Game().Log();
        EXPECT_EQ(s.Game().Finish(), 0) << log;
        EXPECT_EQ(e2e::BadCopies(dir.path()), 0);
        for (const json& event : e2e::ReadAnalytics(dir.path()))
            CheckNumbers(event.value("params", json::object()), event.value("event", "?"));
        return c;
    }

    static inline e2e::TempDir* base_ = nullptr;
};

TEST_P(ProducerClockE2E, AMovedClockPaysTheMillAndTheForgeOnceAndNeverBelowNothing) {
    const double s = GetParam().seconds;
    const Collected none = Play({});
    const Collected once = Play({Clock(s)});
    const Collected thrice = Play({Clock(s), Clock(-s), Clock(s)});
    const Collected back = Play({Clock(-s)});
    for (const Collected* c : {&none, &once, &thrice, &back}) {
        EXPECT_GE(c->firstMana, 0);
        EXPECT_LE(c->firstMana, kMillCap);
        // Collected a moment ago: the second tap finds (almost) nothing.
        EXPECT_LE(c->secondMana - c->firstMana, 5);
        EXPECT_LE(c->firstItems, 1u);
        EXPECT_LE(c->secondItems, c->firstItems + 1);
    }
    // The mill pays for the time the clock shows, once, capped: a move there
    // and back and there again pays what one move pays (within the seconds
    // between the runs).
    EXPECT_NEAR(thrice.firstMana, once.firstMana, 30);
    EXPECT_GE(once.firstMana, std::min<double>(s, kMillCap) - 5);
    EXPECT_LE(back.firstMana, none.firstMana);
}

INSTANTIATE_TEST_SUITE_P(Moves, ProducerClockE2E,
                         ::testing::Values(Move{"Minute", 60}, Move{"Day", 86'400},
                                           Move{"TenYears", 10 * 365.2425 * 86'400}),
                         [](const ::testing::TestParamInfo<Move>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(Moves, ClockE2E,
                         ::testing::Combine(::testing::Values(Start{"NewGame", NewGame},
                                                              Start{"CastleAtWork", CastleAtWork},
                                                              Start{"CrossingUnderWay", CrossingUnderWay}),
                                            ::testing::Values(Move{"Minute", 60}, Move{"Day", 86'400},
                                                              Move{"TenYears", 10 * 365.2425 * 86'400})),
                         [](const ::testing::TestParamInfo<std::tuple<Start, Move>>& param) {
                             return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

}  // namespace
