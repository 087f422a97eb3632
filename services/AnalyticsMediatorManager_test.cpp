/*
 * Drives the mediator inside the services fixture and checks what reaches MetricsService: event
 * names, their order and their parameters. Launch creates the facade and one mediator, then runs a
 * frame so that Start has sent its launch events; later checks therefore count from a saved
 * position or look at the newest event. PlayerPrefs and the static launch flag decide which
 * once-only events appear, so a relaunch is imitated by resetting the flag and keeping the prefs.
 */
#include "services/AnalyticsMediatorManager.h"

#include "platform/core/Log.h"
#include "services/AnalyticsTimerService.h"
#include "services/ServicesFixture.h"
#include "shell/Dispatcher.h"

using namespace Engine;
using nlohmann::json;

namespace {

class VocabularyTest : public ServicesFixture {
protected:
    void Launch() {
        MakeAnalytics();
        vocabulary = GameObject::Create("AnalyticsMediator")->AddComponent<AnalyticsMediatorManager>();
        // Start runs within this frame; without it no launch event would have been sent yet.
        Frames(1);
    }
    // A fighter object with the plain values the battle hands over.
    FightMember Hero(const char* rank, int level, int damage, int hitpoints) {
        GameObject* go = GameObject::Create(rank);
        // The second value marks hero data as present, so the rank appears in the team string.
        return {go, true, rank, level, damage, hitpoints};
    }
    AnalyticsMediatorManager* vocabulary = nullptr;
};

TEST_F(VocabularyTest, FirstLaunchSendsSessionStartThenInstallAndARelaunchOnlySessionStart) {
    saver.hard = 7;
    saver.soft = 120;
    saver.level = 2;
    // The saver is filled beforehand because Start reads the balances and the level while sending
    // session_start.
    Launch();
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"session_start", "install"}));
    EXPECT_EQ(LastParams("session_start"), json::parse(R"({"hard_currency":"7","soft_currency":"120",
        "level_number":3,"level_name":3,"time":0,"session_id":1})"));
    // An exact empty object: install must not gain the common keys.
    EXPECT_EQ(LastParams("install"), json::object());

    // Another scene brings its own copy: it destroys itself and sends nothing.
    GameObject::Create("Copy")->AddComponent<AnalyticsMediatorManager>();
    Frames(2);
    EXPECT_EQ(EventNames().size(), 2u);

    // A later process on the same install.
    Object::DestroyImmediate(&vocabulary->gameObject());
    // The static flag survives the destroyed object, so it is cleared by hand to stand for a new
    // process. The install key stays in PlayerPrefs, which is why only session_start follows.
    AnalyticsMediatorManager::launch = false;
    GameObject::Create("Relaunch")->AddComponent<AnalyticsMediatorManager>();
    Frames(1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"session_start", "install", "session_start"}));
}

TEST_F(VocabularyTest, CommonKeysFollowTheEventsOwnKeysAsIntegers) {
    Launch();
    AnalyticsMediatorManager::SpendHard("Heal", 15, CurrencyType::hard, "Shop", 85);
    // Compared as raw text, since nlohmann's json sorts object keys and would hide the order. The
    // quotes also show own values as strings and common keys as integers.
    EXPECT_EQ(MetricsService::Events().back().paramsJson,
              R"({"placement":"Shop","item":"Heal","currency_type":"hard","currency_name":"Gems","value":"15",)"
              R"("total":"85","placement_type":"main","level_number":1,"level_name":1,"time":0,"session_id":1})");
}

TEST_F(VocabularyTest, CurrencyGetFromTheMineIsSilentUnlessTheCurrencyIsNamed) {
    Launch();
    const size_t before = EventNames().size();
    AnalyticsMediatorManager::CurrencyGet("Mine", 5, CurrencyType::other, 50, "main");
    EXPECT_EQ(EventNames().size(), before);
    AnalyticsMediatorManager::CurrencyGet("Mine", 5, CurrencyType::other, CurrencyName::Mana, 50, "main");
    AnalyticsMediatorManager::CurrencyGet("Enemy", 3, CurrencyType::hard, 9, "battle");
    ASSERT_EQ(EventNames().size(), before + 2);
    // The silent call added nothing, so this index holds the Mana event; the Gems event is the
    // newest.
    const json mana = json::parse(MetricsService::Events()[before].paramsJson);
    EXPECT_EQ(mana["currency_name"], "Mana");
    EXPECT_EQ(mana["placement"], "Mine");
    const json gems = LastParams("currencyget");
    EXPECT_EQ(gems["currency_name"], "Gems");
    EXPECT_EQ(gems["currency_type"], "hard");
    EXPECT_EQ(gems["placement_type"], "battle");
}

TEST_F(VocabularyTest, TutorialStepsAndTheFinishOnce) {
    Launch();
    const size_t before = EventNames().size();
    AnalyticsMediatorManager::Tutor(4, "fight");
    AnalyticsMediatorManager::Tutor(5, "item");
    // A repeated step 5 is sent again, but the finish flag is already set.
    AnalyticsMediatorManager::Tutor(5, "item");
    AnalyticsMediatorManager::Tutor(7, "merge");
    const std::vector<std::string> all = EventNames();
    // Cuts off the launch events so that only the tutorial sequence is compared.
    const std::vector<std::string> names(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"tutorial", "tutorial", "tutorial_finish", "tutorial", "soft_tutorial"}));
    EXPECT_EQ(LastParams("soft_tutorial")["step"], "1");
    EXPECT_EQ(LastParams("soft_tutorial")["tutorial_name"], "merge");
    EXPECT_EQ(LastParams("tutorial")["step"], "5");
    // Unlike install and content_end, this event goes through Send and carries the common keys.
    EXPECT_TRUE(LastParams("tutorial_finish").contains("session_id"));
}

TEST_F(VocabularyTest, ABattleReportsThePartyThatStartedIt) {
    Launch();
    // The third member has no unit and must not be counted, hence a party of 2.
    FightTarget target{"hut_3", "1/15/200", {Hero("Warrior", 0, 10, 100), Hero("Archer", 2, 12, 80), {}}};
    AnalyticsMediatorManager::StartFight(target);
    AnalyticsMediatorManager::ReportMonster("other_hut");
    // A mission without an open fight sends nothing, so install is still the newest event.
    EXPECT_EQ(EventNames().back(), "install");
    AnalyticsMediatorManager::ReportMonster("hut_3");
    const json battle = LastParams("Battle");
    EXPECT_EQ(battle["party_count"], "2");
    EXPECT_EQ(battle["characters_name"], "Warrior|Archer|");
    EXPECT_EQ(battle["party_power"], "2/22/180");
    EXPECT_EQ(battle["enemy_power"], "1/15/200");
    EXPECT_EQ(battle["level_sub"], "hut_3");
    EXPECT_EQ(battle["result"], "win");
    EXPECT_EQ(battle["try"], "0");
    AnalyticsMediatorManager::ReportMonster("hut_3");  // reported once
    EXPECT_EQ(Count("Battle"), 1);
}

TEST_F(VocabularyTest, LossesCountTriesUntilAWinAndAreReportedOnce) {
    Launch();
    int heroesLost = 0;
    // Kept in a named delegate so that the same handler can be removed at the end.
    Delegate<> onLose = [&] { ++heroesLost; };
    Dispatcher::OnHeroesLose += onLose;
    std::vector<std::string> tries;
    for (const char* outcome : {"lose", "lose", "win"}) {
        // The empty rank is what makes the team string fall back to "Adventurer|".
        FightMember hero = Hero("", 1, 5, 50);
        AnalyticsMediatorManager::StartFight({"boss", "9", {hero}});
        if (std::string(outcome) == "lose") {
            AnalyticsMediatorManager::ReportHero(*hero.unit);
            // Were the fight still open, this would send a win, and the outcome and try checks
            // below would fail.
            AnalyticsMediatorManager::ReportMonster("boss");  // the lost fight is gone
        } else {
            AnalyticsMediatorManager::ReportMonster("boss");
        }
        tries.push_back(LastParams("Battle")["try"]);
        EXPECT_EQ(LastParams("Battle")["result"], outcome);
    }
    EXPECT_EQ(tries, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(Count("Battle"), 3);
    EXPECT_EQ(heroesLost, 2);
    // The default of -1 tells a stored 0, written by the win, from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("BattleTryCount", -1), 0);
    EXPECT_EQ(LastParams("Battle")["characters_name"], "Adventurer|");
    // The handler refers to a local counter, so it must be gone before the test returns.
    Dispatcher::OnHeroesLose -= onLose;
}

TEST_F(VocabularyTest, ASecondTeamReplacesTheOpenFightAndOneDeathOfManyIsNoLoss) {
    Launch();
    FightMember a = Hero("Warrior", 0, 1, 1), b = Hero("Archer", 0, 1, 1);
    AnalyticsMediatorManager::StartFight({"hut", "1", {a}});
    AnalyticsMediatorManager::StartFight({"hut", "1", {a, b}});
    ASSERT_EQ(vocabulary->OpenFights().size(), 1u);
    // The second team still has its other fighter, so this death leaves the fight open.
    AnalyticsMediatorManager::ReportHero(*a.unit);
    EXPECT_EQ(Count("Battle"), 0);
    AnalyticsMediatorManager::ReportMonster("hut");
    EXPECT_EQ(Count("Battle"), 1);
    // The party is reported as it started, although one of the two has died.
    EXPECT_EQ(LastParams("Battle")["party_count"], "2");
}

TEST_F(VocabularyTest, OncePerInstallEventsAndTheSmallOnes) {
    Launch();
    AnalyticsMediatorManager::ContentEnd();
    AnalyticsMediatorManager::ContentEnd();
    EXPECT_EQ(Count("content_end"), 1);
    // The table is exactly empty, as for install.
    EXPECT_EQ(LastParams("content_end"), json::object());
    AnalyticsMediatorManager::item_get("Sword", "3", "");
    EXPECT_FALSE(LastParams("item_get").contains("placement"));
    AnalyticsMediatorManager::item_get("Sword", "3", "Chest");
    EXPECT_EQ(LastParams("item_get")["placement"], "Chest");
    AnalyticsMediatorManager::Progress("2_1");
    // The first run was just recorded, so no whole day has passed.
    EXPECT_EQ(LastParams("level_step")["count_24h"], "0");
    AnalyticsMediatorManager::Quest(4, "kill_10", 2, "complete");
    // The type passed above is 2, yet the sent value stays "main".
    EXPECT_EQ(LastParams("quest")["quest_type"], "main");
    EXPECT_EQ(LastParams("quest")["quest_number"], "4");
}

TEST_F(VocabularyTest, TheSavedInventoryReportsEveryItemGained) {
    Launch();
    // Nothing here calls item_get: the event arrives through the hook that Awake put on the saver.
    // A bare name reports rarity 1, and "Bow|4" below reports 5.
    saver.inventoryAdd("Sword");
    EXPECT_EQ(LastParams("item_get")["item_rarity"], "1");
    saver.inventoryAdd("Bow|4");
    EXPECT_EQ(LastParams("item_get")["item_name"], "Bow");
    EXPECT_EQ(LastParams("item_get")["item_rarity"], "5");
}

TEST_F(VocabularyTest, EventsBeforeTheTermsAreAcceptedWaitAndLeaveInOrder) {
    // Passing false leaves the facade waiting, so the launch events and the later one are held
    // until Init lets them out.
    AnalyticsManager* manager = MakeAnalytics(false);
    GameObject::Create("AnalyticsMediator")->AddComponent<AnalyticsMediatorManager>();
    Frames(1);
    AnalyticsMediatorManager::hero_get("Warrior", "Train");
    EXPECT_TRUE(MetricsService::Events().empty());
    manager->Init();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"session_start", "install", "hero_get"}));
}

TEST_F(VocabularyTest, TheFirstRunDateIsStoredOnceAsALocalBinaryDate) {
    // An hour's offset makes local and UTC time differ, so a skipped conversion would show.
    clock_.SetOffsetSeconds(3600);
    Launch();
    const std::string stored = PlayerPrefs::GetString("StartedDt");
    EXPECT_EQ(stored.front(), '-');  // the local-kind bit makes it negative
    // The date is stored as UTC ticks but read back as local time, hence the comparison with
    // NowTicks.
    EXPECT_EQ(AnalyticsMediatorManager::GetStartDt(), DeviceClock::NowTicks());
    clock_.AdvanceSeconds(100);
    // The first mediator is still the instance, so this copy's Start returns before it touches the
    // date.
    GameObject::Create("Again")->AddComponent<AnalyticsMediatorManager>();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("StartedDt"), stored);
}

}  // namespace
