// Daily prizes and the wheel of fortune played through the real binary from a
// save at level index 2: the launch that is the save's second session offers
// day 1; the next launch on the same day offers nothing until the device
// clock is a day on and the level starts again, which offers and pays day 2;
// a later launch spins the wheel for free and is paid the slot the wheel
// stops at. The quests panel opens from the bottom bar and pays a claim.
#include "platform/storage/PrefStore.h"
#include "tests/E2E.h"
#include "tests/Play.h"
#include "tests/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using nlohmann::json;

bool Active(const json* o) { return o && o->value("active", false); }

std::string TextOf(const json& dump, const std::string& name) {
    const json* o = e2e::FindObject(dump, name);
    return o ? o->value("text", "") : "";
}

// Taps the window's middle once it takes taps, then waits for it to close.
bool TakeDailyPrize(e2e::Player& p) {
    if (!p.AwaitActive("HWDailyBonus(Clone)", 600)) return false;
    p.Step(90);  // the cells come in, then taps are taken
    p.TapAt("270 480");
    return p.AwaitGone("HWDailyBonus(Clone)", 240);
}

// Takes the welcome-back coins when that window is open.
void TakeWelcomeBack(e2e::Player& p) {
    const json* window = p.AwaitActive("HWWelcomeBack(Clone)", 60);
    if (const json* take = window ? e2e::FindObject(*window, "Take") : nullptr) {
        p.Tap(*take);
        p.Step(60);
    }
}

// A save at level index 2 with the castle built and the terms accepted,
// after `sessions` play sessions.
bool SaveAtLevelIndexTwo(const e2e::TempDir& dir, int sessions) {
    auto prefs = Engine::PrefStore::Open(dir.path());
    prefs->SetString("Save", R"({"soft":300,"hard":50,"xp":0,"level":2,"savedSlots":[{"name":"Castle","level":0}]})");
    prefs->SetInt("UserAcceptTerms", 1);
    prefs->SetString("AnalyticsTimerService.numSessions", std::to_string(sessions));
    return prefs->Save();
}

int CountOf(const Saver& s, const std::string& item) {
    return static_cast<int>(std::count(s.inventory.begin(), s.inventory.end(), item));
}

TEST(MetaE2E, ADailyPrizeADayAndTheWheelsFreeSpinPaysTheSlotItStopsAt) {
    e2e::TempDir dir;
    ASSERT_TRUE(SaveAtLevelIndexTwo(dir, 1));
    const char* keep = std::getenv("WICKER_META_PNG_DIR");
    const std::string pictures = keep && *keep ? std::string(keep) : dir.path().string();
    std::string why;

    {
        e2e::Player p(dir.path().string(), pictures, {"--seed", "3"});
        ASSERT_TRUE(p.AwaitActive("HWDailyBonus(Clone)", 600)) << p.Where();
        p.Step(90);
        p.Shot("daily_day1.png");
        ASSERT_TRUE(TakeDailyPrize(p)) << p.Where();
        ASSERT_EQ(p.Game().Finish(), 0) << p.Game().Log();
    }
    const std::optional<Saver> day1 = e2e::ReadSave(dir.path());
    ASSERT_TRUE(day1);
    EXPECT_EQ(day1->hard, 53);
    EXPECT_EQ(CountOf(*day1, "Sword2|1"), 1);

    {
        e2e::Player p(dir.path().string(), pictures, {"--seed", "4"});
        ASSERT_TRUE(p.CloseStartBanner(3, why)) << why;
        p.Step(180);
        EXPECT_FALSE(Active(e2e::FindObject(p.Dump(), "HWDailyBonus(Clone)"))) << "day 1 is taken today";
        ASSERT_EQ(p.Game().Send("clock +86400"), "ok");
        ASSERT_TRUE(p.RestartFromPause(3, why)) << why;
        ASSERT_TRUE(p.AwaitActive("HWDailyBonus(Clone)", 300)) << "a day on: " << p.Where();
        p.Step(90);
        p.Shot("daily_day2.png");
        ASSERT_TRUE(TakeDailyPrize(p)) << p.Where();
        TakeWelcomeBack(p);
        ASSERT_EQ(p.Game().Finish(), 0) << p.Game().Log();
    }
    const std::optional<Saver> day2 = e2e::ReadSave(dir.path());
    ASSERT_TRUE(day2);
    EXPECT_GE(day2->soft, day1->soft + 300) << "day 2 pays 300 coins";
    EXPECT_EQ(Engine::PrefStore::Open(dir.path())->GetInt("countPrizeDay", 0), 2);

    {
        e2e::Player p(dir.path().string(), pictures, {"--seed", "5"});
        ASSERT_EQ(p.Game().Send("clock +86400"), "ok");  // still the day of the second prize
        ASSERT_TRUE(p.CloseStartBanner(3, why)) << why;
        p.Step(120);
        EXPECT_FALSE(Active(e2e::FindObject(p.Dump(), "HWDailyBonus(Clone)"))) << "day 2 is taken today";
        p.Step(120);
        const json* wheel = e2e::FindObject(p.Dump(), "WheelOfFortune");
        ASSERT_TRUE(wheel) << p.Where();
        EXPECT_EQ(TextOf(*wheel, "Caption"), "Free");
        const json* icon = e2e::FindObject(*wheel, "Icon");
        ASSERT_TRUE(Active(icon)) << p.Where();
        p.Tap(*icon);
        const json* free = p.AwaitActive("ButtonFree", 60);
        ASSERT_TRUE(free) << p.Where();
        p.Shot("wheel_offer.png");
        p.Tap(*free);
        const json* reward = p.AwaitActive("ButtonGetReward", 400);
        ASSERT_TRUE(reward) << p.Where();
        p.Shot("wheel_stopped.png");
        // The slot under the pointer: the highest on screen.
        const json* rim = e2e::FindObject(p.Dump(), "Rim");
        ASSERT_TRUE(rim);
        std::string top;
        double topY = 1e9;
        for (const json& slot : rim->value("children", json::array())) {
            const double y = slot["rect"][1].get<double>();
            if (y < topY) {
                topY = y;
                top = slot.value("name", "");
            }
        }
        const std::string prize = TextOf(*e2e::FindObject(*rim, top), "Text");
        p.Tap(*reward);
        p.Step(120);
        p.CloseWindows();
        ASSERT_EQ(p.Game().Finish(), 0) << p.Game().Log();
        const std::optional<Saver> after = e2e::ReadSave(dir.path());
        ASSERT_TRUE(after);
        SCOPED_TRACE(top + " \"" + prize + "\"");
        const int slot = std::stoi(top.substr(4));
        if (slot == 0 || slot == 3 || slot == 7) {
            EXPECT_EQ(after->hard, day2->hard + std::stoi(prize));
        } else if (slot == 2) {
            EXPECT_EQ(after->inventory.size(), day2->inventory.size() + 1);
        } else if (slot == 5) {
            EXPECT_EQ(after->bonusHeroes, day2->bonusHeroes + 1);
        } else {
            EXPECT_GT(after->soft, day2->soft);
        }
    }
}

TEST(MetaE2E, TheBottomBarsQuestsButtonOpensTheQuestsAndAClaimPaysAndIsReportedOnce) {
    e2e::TempDir dir;
    ASSERT_TRUE(SaveAtLevelIndexTwo(dir, 0));
    const char* keep = std::getenv("WICKER_META_PNG_DIR");
    e2e::Player p(dir.path().string(), keep && *keep ? std::string(keep) : dir.path().string(), {"--seed", "6"});
    std::string why;
    ASSERT_TRUE(p.CloseStartBanner(3, why)) << why;
    const json* button = p.AwaitActive("ButtonQuests", 60);
    ASSERT_TRUE(button) << p.Where();
    p.Tap(*button);
    p.Step(30);
    const json* rows = e2e::FindObject(p.Dump(), "Rows");
    ASSERT_TRUE(Active(rows)) << p.Where();
    EXPECT_EQ(rows->value("children", json::array()).size(), 5u);
    EXPECT_EQ(TextOf(*rows, "Description"), "Build the castle") << "the built castle's quest, complete, sorts first";
    p.Shot("quests_panel.png");
    const json* claim = e2e::FindObject(*rows, "Claim");
    ASSERT_TRUE(Active(claim));
    p.Tap(*claim);
    p.Step(30);
    ASSERT_EQ(p.Game().Finish(), 0) << p.Game().Log();
    const std::optional<Saver> save = e2e::ReadSave(dir.path());
    ASSERT_TRUE(save);
    EXPECT_EQ(save->hard, 55) << "the castle quest pays 5 gems";
    EXPECT_EQ(save->questsCompleted, 1);
    // Each state of the castle quest is reported once.
    std::map<std::string, int> states;
    for (const json& line : e2e::ReadAnalytics(dir.path()))
        if (line.value("event", "") == "quest" && line["params"].value("quest_name", "") == "TownHallLevel1")
            ++states[line.value("service", "") + " " + line["params"].value("status", "")];
    for (const char* status : {"available", "complete", "finish"})
        EXPECT_EQ(states[std::string("metrics ") + status], 1) << status;
}

}  // namespace
