// The device clock moved back and forward by a minute, a day and ten years
// while the game is in the background, and across a restart (a session that
// flushed at a moved time followed by one at the true time), from saves where
// the clock-driven features are running: a new game, a castle whose offline
// income, mana mill, item forge, daily prize and advert blocker are under way,
// an obstacle crossing in progress, and the wheel's free spin and a quest's
// claim due. Whatever the clock does: no crash, a whole save, no negative
// amount in the save or in any analytics event, and no reward for the move
// itself: a clock moved forward, back and forward again gives what one move
// forward gives (spins and claims too), one moved back gives no more than an
// unmoved one, and a spin or claim taken once is not offered again.
#include "platform/core/DeviceClock.h"
#include "platform/storage/PrefStore.h"
#include "tests/E2E.h"
#include "tests/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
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
    bool wheelAndQuestsDue = false;  // the wheel's free spin and the castle quest's claim
};

std::string Ago(double seconds) {
    return Engine::DeviceClock::TicksText(
        Engine::AddTicks(Engine::DeviceClock::NowTicks(), -Engine::SecondsToTicks(seconds)));
}

void NewGame(const std::filesystem::path&) {}

// The prepared save at level 3 with these buildings, past the tutorial.
std::string LevelThreeSave(const std::filesystem::path& dir, const json& slots) {
    json save = json::parse(e2e::ReadPrefString(dir, "Save").value_or("{}"));
    save["level"] = 2;
    save["savedSlots"] = slots;
    for (const char* step :
         {"ShowMosterWinButton", "clickCastleButton", "clickFightButton", "clickUpgradeButton", "firstUpgradeButton",
          "itemClick", "merge", "newItem", "pointItem", "rebuildClick", "showHandCastleButton", "spendXp"})
        save[step] = true;
    return save.dump();
}

// Level 3 with the castle, the mill and the forge built, an hour away: the
// offline income, the mill and the forge are filling, the daily prize is due
// and the advert blocker runs.
void CastleAtWork(const std::filesystem::path& dir) {
    const std::string save = LevelThreeSave(dir, json::array({{{"name", "Castle"}, {"level", 0}},
                                                              {{"name", "Mill"}, {"level", 0}},
                                                              {{"name", "Forgery"}, {"level", 0}}}));
    auto prefs = Engine::PrefStore::Open(dir);
    ASSERT_TRUE(prefs);
    prefs->SetString("Save", save);
    for (const char* key : {"TimeProfit", "ManaMillGenerator", "ItemForgeGenerator", "rewardEnergy"})
        prefs->SetString(key, Ago(3600));
    ASSERT_TRUE(prefs->Save());
}

// Level 3 with the castle built and the tutorial done: the castle quest is
// complete and unclaimed, and the wheel's counter was never reset, so the
// free spin of the day is due.
void SpinAndClaimDue(const std::filesystem::path& dir) {
    const std::string save = LevelThreeSave(dir, json::array({{{"name", "Castle"}, {"level", 0}}}));
    auto prefs = Engine::PrefStore::Open(dir);
    ASSERT_TRUE(prefs);
    prefs->SetString("Save", save);
    prefs->DeleteKey("ADCounter");
    prefs->DeleteKey("DayEnergyRewardTime");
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

// A minus sign before a digit that starts a number ("-5", "(-5", ": -5").
bool ShowsANegativeNumber(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '-' || !std::isdigit(static_cast<unsigned char>(text[i + 1]))) continue;
        const char before = i == 0 ? ' ' : text[i - 1];
        if (std::isspace(static_cast<unsigned char>(before)) || before == '(' || before == ':' || before == '>')
            return true;
    }
    return false;
}

// No label on screen shows a negative amount or time.
void CheckShownNumbers(const json& node) {
    if (const auto text = node.find("text"); text != node.end() && text->is_string() && node.value("active", false)) {
        EXPECT_FALSE(ShowsANegativeNumber(text->get<std::string>()))
            << node.value("name", "?") << ": " << text->get<std::string>();
    }
    for (const char* list : {"objects", "children"})
        if (const auto it = node.find(list); it != node.end() && it->is_array())
            for (const json& child : *it) CheckShownNumbers(child);
}

struct Outcome {
    int soft = 0, hard = 0, xp = 0;
    int spins = 0, claims = 0;  // free spins of the wheel and quest claims taken
    int castleCycles = 0;       // coins the castle paid on its cycle while the session ran
};

bool Active(const json* o) { return o && o->value("active", false); }

bool Tap(e2e::Session& s, const json* object, int frames = 30) {
    if (!Active(object) || e2e::TapPoint(*object).empty()) return false;
    s.Game().Send("tap " + e2e::TapPoint(*object));
    s.Step(frames);
    return true;
}

// Closes what a prize opened over the field (its popup, the chest's window).
void CloseWindows(e2e::Session& s) {
    for (int round = 0; round < 4; ++round) {
        const json* ui = e2e::FindObject(s.Dump(), "UI");
        std::string at;
        const json windows = ui ? ui->value("children", json::array()) : json::array();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {  // the top one first
            const json& c = *it;
            const std::string name = c.value("name", "");
            if (!c.value("active", false) || name.find("(Clone)") == std::string::npos) continue;
            for (const char* close : {"Close", "BtnClose", "ButtonClose"})
                if (const json* b = e2e::FindObject(c, close); Active(b) && !e2e::TapPoint(*b).empty()) {
                    at = e2e::TapPoint(*b);
                    break;
                }
            if (at.empty() && name.rfind("HWFeedback", 0) == 0) at = e2e::TapPoint(c);
            if (!at.empty()) break;
        }
        if (at.empty()) return;
        s.Game().Send("tap " + at);
        s.Step(30);
    }
}

// What a player takes of the wheel and the quests panel: the wheel is opened
// and spun when it offers the free spin (else closed), then every quest row
// that can be claimed is claimed.
void SpinAndClaim(e2e::Session& s, Outcome& o) {
    s.Step(10);
    CloseWindows(s);
    const json* wheel = e2e::FindObject(s.Dump(), "WheelOfFortune");
    if (Tap(s, wheel ? e2e::FindObject(*wheel, "Icon") : nullptr)) {
        if (Tap(s, e2e::FindObject(s.Dump(), "ButtonFree"))) {
            for (int frames = 0; frames < 600 && !Active(e2e::FindObject(s.Dump(), "ButtonGetReward")); frames += 20)
                s.Step(20);
            EXPECT_TRUE(Tap(s, e2e::FindObject(s.Dump(), "ButtonGetReward"), 120)) << "the wheel did not stop";
            ++o.spins;
            CloseWindows(s);
        } else {
            const json* panel = e2e::FindObject(s.Dump(), "HPWheelOfFortune");
            Tap(s, panel ? e2e::FindObject(*panel, "ButtonClose") : nullptr);
        }
    }
    if (!Tap(s, e2e::FindObject(s.Dump(), "ButtonQuests"))) return;
    // A full row (its glow on) not yet claimed (no "Done" over its button).
    for (int round = 0; round < 10; ++round) {
        const json* rows = e2e::FindObject(s.Dump(), "Rows");
        std::string claim;
        for (const json& row : rows ? rows->value("children", json::array()) : json::array())
            if (Active(&row) && Active(e2e::FindObject(row, "Glow")) && !Active(e2e::FindObject(row, "Completed"))) {
                if (const json* button = e2e::FindObject(row, "Claim"); Active(button)) claim = e2e::TapPoint(*button);
                break;
            }
        if (claim.empty()) break;
        s.Game().Send("tap " + claim);
        s.Step(30);
        ++o.claims;
        CloseWindows(s);
    }
    const json* panel = e2e::FindObject(s.Dump(), "HPQuests");
    Tap(s, panel ? e2e::FindObject(*panel, "ButtonClose") : nullptr);
    CloseWindows(s);
}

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
    // back in the foreground the player takes what is offered (the wheel and
    // the quests too), fights (unless told not to), pauses and resumes, and
    // takes what is offered again. A "|" among the moves ends a trip to the
    // background: the moves after it are made on a later trip, once the
    // player has taken what the earlier clock offered.
    Outcome Play(const e2e::TempDir& dir, const std::vector<std::string>& moves, bool fight = true) {
        const size_t earlierEvents = e2e::ReadAnalytics(dir.path()).size();
        e2e::Session s(dir, 8);
        EXPECT_FALSE(s.EnterLevel().empty()) << s.Game().Log();
        Outcome o;
        int firstSpins = -1;
        auto trip = [&](auto from, auto to) {
            EXPECT_EQ(s.Game().Send("background"), "ok");
            for (auto line = from; line != to; ++line) EXPECT_EQ(s.Game().Send(*line), "ok") << *line;
            EXPECT_EQ(s.Game().Send("foreground"), "ok");
            s.Step(30);
            s.Collect();
            SpinAndClaim(s, o);
            if (firstSpins < 0) firstSpins = o.spins;
        };
        for (auto from = moves.begin();;) {
            const auto to = std::find(from, moves.end(), "|");
            trip(from, to);
            if (to == moves.end()) break;
            from = to + 1;
        }
        s.Step(60);
        if (fight) s.SendTeam();
        s.Step(150);
        EXPECT_EQ(s.Game().Send("background"), "ok");
        EXPECT_EQ(s.Game().Send("foreground"), "ok");
        s.Step(60);
        s.Collect();
        SpinAndClaim(s, o);
        EXPECT_EQ(o.spins, firstSpins) << "the free spin was offered again in the same session";
        CheckShownNumbers(s.Dump());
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
        for (const ObstacleData& obstacle : save->obstacles) cleared.push_back(obstacle.name);
        std::sort(cleared.begin(), cleared.end());
        EXPECT_EQ(std::adjacent_find(cleared.begin(), cleared.end()), cleared.end()) << "an obstacle cleared twice";
        // Each quest is paid once: one claim per quest marked claimed, one
        // report of it.
        const auto claimed = std::count_if(save->questSaverData.begin(), save->questSaverData.end(),
                                           [](const QuestSaverData& q) { return q.get; });
        EXPECT_EQ(save->questsCompleted, claimed);
        std::map<std::string, int> finished;
        const std::vector<json> events = e2e::ReadAnalytics(dir.path());
        for (size_t i = earlierEvents; i < events.size(); ++i) {
            const json params = events[i].value("params", json::object());
            if (events[i].value("event", "") == "currencyget" && params.is_object() &&
                params.value("placement", "") == "Castle")
                o.castleCycles += std::atoi(params.value("value", json("0")).dump().c_str() +
                                            (params.value("value", json("0")).is_string() ? 1 : 0));
        }
        for (const json& event : events) {
            CheckNumbers(event.value("params", json::object()), event.value("event", "?"));
            if (event.value("event", "") == "quest" && event.value("service", "") == "metrics" &&
                event["params"].value("status", "") == "finish") {
                EXPECT_EQ(++finished[event["params"].value("quest_name", "")], 1)
                    << event["params"].value("quest_name", "") << " paid twice";
            }
        }
        o.soft = save->soft;
        o.hard = save->hard;
        o.xp = save->xp;
        return o;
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
    // One free spin a day on the clock the wheel sees: the one due at the
    // start, and none for going back and forth.
    for (const Outcome* o : {&none, &once, &thrice, &earlier}) EXPECT_LE(o->spins, 1);
    if (std::get<0>(GetParam()).wheelAndQuestsDue) {
        EXPECT_EQ(none.spins, 1);
        EXPECT_GE(none.claims, 1);
    }
    EXPECT_EQ(thrice.spins, once.spins);
    EXPECT_LE(earlier.spins, none.spins);
    EXPECT_EQ(thrice.claims, once.claims);
    EXPECT_LE(earlier.claims, none.claims);
    // The same moves on trips of their own: there, spin and claim; back, take
    // what is offered; there again. No second spin, no second claim.
    e2e::TempDir tripped;
    const Outcome trips = Play(Fresh(tripped), {Clock(s), "|", Clock(-s), "|", Clock(s)});
    EXPECT_EQ(trips.spins, once.spins);
    EXPECT_EQ(trips.claims, once.claims);

    // The next session runs at the true time, back from the future it saved
    // in: what filled up to then was taken, and going back fills nothing
    // (no fight in it, so all it gains is what time pays).
    const Outcome after = Play(forward, {}, false);
    EXPECT_LE(after.soft - once.soft - after.castleCycles, slack(once.soft));
    EXPECT_LE(after.xp - once.xp, slack(once.xp));
    EXPECT_LE(after.hard - once.hard, slack(once.hard));
    // That day's spin was taken in the future it saved in.
    EXPECT_EQ(after.spins, 0);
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

// Ten years in whole days: the moved clock keeps the time of day, so a session
// sees a new day start only when the real clock crosses midnight.
constexpr double kTenYears = 3'652.0 * 86'400;

INSTANTIATE_TEST_SUITE_P(Moves, ProducerClockE2E,
                         ::testing::Values(Move{"Minute", 60}, Move{"Day", 86'400}, Move{"TenYears", kTenYears}),
                         [](const ::testing::TestParamInfo<Move>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Moves, ClockE2E,
    ::testing::Combine(::testing::Values(Start{"NewGame", NewGame}, Start{"CastleAtWork", CastleAtWork, true},
                                         Start{"CrossingUnderWay", CrossingUnderWay},
                                         Start{"SpinAndClaimDue", SpinAndClaimDue, true}),
                       ::testing::Values(Move{"Minute", 60}, Move{"Day", 86'400}, Move{"TenYears", kTenYears})),
    [](const ::testing::TestParamInfo<std::tuple<Start, Move>>& param) {
        return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

}  // namespace
