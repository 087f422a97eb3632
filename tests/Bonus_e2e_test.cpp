// The timed-bonus loop through the real binary: on the second level the
// HUD's ticket offers one bonus after the other; each is taken by watching
// the rewarded advert of the device stand-in, the reward popup (or the chest
// window) is tapped away, and the timed ones run for their time. Pictures go
// to $WICKER_BONUS_PNG_DIR when set.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/Control.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

bool Active(const json* o) { return o && o->value("active", false); }

const json* OpenWindow(const json& dump, std::string& name) {
    for (const char* w : {"HWBonusCastleBoost", "HWBonusMineBoost", "HWBonusMoveFaster", "HWBonusHealth",
                          "HWBonusExtraIncome", "HWBonusGems", "HWBonusMana", "HWBonusChest"}) {
        const json* o = e2e::FindObject(dump, std::string(w) + "(Clone)");
        if (Active(o)) {
            name = w;
            return o;
        }
    }
    return nullptr;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(BonusE2E, EveryBonusOfTheLevelIsTakenForARewardedAdvertAndTheTimedOnesEndOnTime) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":300,"hard":50,"xp":0,"level":1,)"
                                 R"("savedSlots":[{"name":"Castle","level":0}],"rebuilded":["Copper"]})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
    }
    dir.Write("device_services.json", R"({"rewarded":{"fill":true,"showSeconds":2}})");
    const char* keep = std::getenv("WICKER_BONUS_PNG_DIR");
    auto shotPath = [&](const std::string& n) { return keep && *keep ? std::string(keep) + "/" + n : dir.File(n); };

    e2e::Control game({"--data-dir", dir.path().string(), "--size", "540x960", "--seed", "5", "--fixed-dt", "0.05"});
    ASSERT_TRUE(game.Started());
    json dump;
    auto step = [&](int frames) {
        game.Send("step " + std::to_string(frames));
        dump = game.Dump();
    };
    std::map<std::string, int> taken;
    std::set<std::string> shots;
    // Each round: wait for an offer on either ticket, take it for an advert,
    // tap the popup away.
    for (int round = 0; round < 60 && taken.size() < 8; ++round) {
        const json* ticket = nullptr;
        for (int f = 0; f < 20 * 400 && !ticket; f += 20) {
            step(20);
            // The additional ticket shows only with an offer; the main one
            // says "Tap to open" while its offer stands.
            if (const json* g = e2e::FindObject(dump, "BonusTicketInsta"); Active(g))
                ticket = e2e::FindObject(*g, "Ticket");
            const json* g = e2e::FindObject(dump, "BonusTicket");
            const json* label = g ? e2e::FindObject(*g, "Label") : nullptr;
            if (!ticket && Active(g) && label && label->value("text", "") == "Tap to open")
                ticket = e2e::FindObject(*g, "Ticket");
        }
        ASSERT_NE(ticket, nullptr) << "no offer in round " << round << "\n" << game.Log();
        game.Send("tap " + e2e::RectCentre(*ticket));
        step(10);
        std::string name;
        const json* window = OpenWindow(dump, name);
        ASSERT_NE(window, nullptr) << "the ticket opened nothing in round " << round;
        if (shots.insert(name).second) game.Send("screenshot " + shotPath("e2e_" + name + ".png"));
        const json* ads = e2e::FindObject(*window, "Ads");
        ASSERT_NE(ads, nullptr);
        game.Send("tap " + e2e::RectCentre(*ads));
        step(10);
        if (round == 0) game.Send("screenshot " + shotPath("e2e_test_advert.png"));
        // The test advert runs 2 s, then the grant shows its popup or the chest.
        bool closed = false;
        for (int f = 0; f < 400 && !closed; f += 10) {
            step(10);
            if (const json* chest = e2e::FindObject(dump, "HWChestReward(Clone)"); Active(chest)) {
                game.Send("tap 270 480");  // opens the chest; it closes by itself
                step(200);
                closed = !Active(e2e::FindObject(dump, "HWChestReward(Clone)"));
            } else if (const json* popup = e2e::FindObject(dump, "HWFeedback(Clone)"); Active(popup)) {
                if (Active(e2e::FindObject(*popup, "TapToContinue"))) {
                    if (shots.insert("popup" + name).second)
                        game.Send("screenshot " + shotPath("e2e_popup_" + name + ".png"));
                    game.Send("tap 270 480");
                    step(20);
                    closed = !Active(e2e::FindObject(dump, "HWFeedback(Clone)"));
                }
            }
        }
        ASSERT_TRUE(closed) << name << " left its reward on screen\n" << game.Log();
        ++taken[name];
    }
    EXPECT_EQ(taken.size(), 8u) << game.Log();
    // Let the last timed bonus run out.
    step(20 * 150);
    EXPECT_EQ(game.Finish(), 0);
    const std::string log = game.Log();
    const std::map<std::string, std::string> timed{{"CASTLE_BOOST", "HWBonusCastleBoost"},
                                                   {"MINE_BOOST", "HWBonusMineBoost"},
                                                   {"MOVE_FASTER", "HWBonusMoveFaster"},
                                                   {"HEALTH", "HWBonusHealth"}};
    for (const auto& [kind, window] : timed) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Count(log, "Bonus on: " + kind), taken[window]);
        EXPECT_EQ(Count(log, "Bonus off: " + kind), taken[window]);
    }
    // Every advert watched pays once and counts once.
    int adverts = 0;
    for (auto& [window, n] : taken) adverts += n;
    std::set<std::string> placements;
    int watched = 0;
    for (const json& line : e2e::ReadAnalytics(dir.path()))
        if (line.value("event", "") == "video_ads_watch" && line["params"].value("result", "") == "watched") {
            ++watched;
            placements.insert(line["params"].value("placement", ""));
        }
    EXPECT_EQ(watched, adverts);
    EXPECT_EQ(placements, (std::set<std::string>{"BonusCastleBoost", "BonusMineBoost", "BonusMoveFaster", "BonusHealth",
                                                 "BonusExtraIncome", "BonusGems", "mana", "BonusChest"}));
    EXPECT_EQ(Engine::PrefStore::Open(dir.path())->GetInt("AdsPlayed", 0), adverts);
    Saver saver = SaverAsset::Authored();
    const auto stored = e2e::ReadPrefString(dir.path(), "Save");
    ASSERT_TRUE(stored);
    Engine::JsonRecord::FromJsonOverwrite(*stored, saver);
    EXPECT_GE(saver.xp, 1200 * taken["HWBonusMana"]);
    EXPECT_GE(saver.hard, 50 + 5 * taken["HWBonusGems"]);
}

}  // namespace
