/*
 * Puts template-built units through hits, heals, deaths and regeneration. The reward and damage
 * hooks are replaced by recorders, so a test compares lists of what was paid or shown, and the
 * global saver points at the fixture's own. Monster gives a unit with full health that has already
 * run one frame. Steps moves time on by 0.02 s each, so 100 steps are 2 s, which the regeneration
 * tests rely on.
 */
#include "battle/DamageTaker.h"

#include "battle/AiTriggerCollider.h"
#include "battle/BattleTestScene.h"
#include "battle/HealNotHit.h"
#include "battle/HealthBar.h"
#include "battle/VictoryController.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Engine;

namespace {

class DamageTakerTest : public BattleTestScene {
protected:
    void SetUp() override {
        BattleTestScene::SetUp();
        GameObject::Create("Events")->AddComponent<EventManager>();
        EventManager::StartListening("UnitKilled",
                                     EventListener([this](GameObject*, const std::string&) { ++killed; }));
        // An item is recorded without the coins that come with it, so each kill leaves one short
        // text to compare.
        BattleHooks::Get().showReward = [this](Vector2, int coins, const std::string& item, bool) {
            rewards.push_back(item.empty() ? "coins " + std::to_string(coins) : "item " + item);
        };
        BattleHooks::Get().showDamage = [this](Vector3, float d) { shown.push_back(static_cast<int>(d)); };
        Game::Data::saver = &saver;
    }
    void TearDown() override {
        // The global saver points at a member of this fixture and must not outlive it.
        Game::Data::saver = nullptr;
        BattleTestScene::TearDown();
    }
    DamageTaker* Monster(int hp) {
        GameObject* go = Unit(UnitTemplates::PlainMonsterSpec(), {0, 0}, "monster");
        auto* taker = go->GetComponent<DamageTaker>();
        taker->SetMaxHp(hp);
        taker->SetCurrentHp(hp);
        // One frame runs before the first hit, so the unit and its bar have started by then.
        Steps(1);
        return taker;
    }
    int killed = 0;
    std::vector<std::string> rewards;
    std::vector<int> shown;
    Saver saver;
};

TEST_F(DamageTakerTest, HitEqualToHealthKillsOnceAndOneLessLeavesOne) {
    DamageTaker* a = Monster(5);
    a->TakeDamage(4);
    EXPECT_EQ(a->currentHitpoints, 1);
    EXPECT_FALSE(a->die);
    a->TakeDamage(1);
    EXPECT_TRUE(a->die);
    // Both calls come after death: neither the hit nor the heal may change the health, count a
    // second kill or pay again.
    a->TakeDamage(7);
    a->TakeDamage(-3);
    EXPECT_EQ(a->currentHitpoints, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins 850"}));
    EXPECT_EQ(shown, (std::vector<int>{4}));  // the killing blow shows no number
}

TEST_F(DamageTakerTest, HealingTellsTheBarOnlyWhatWasHealedAndWorksSwitchedOff) {
    DamageTaker* a = Monster(10);
    HealthBar* bar = a->_healthBar.Get();
    // At full health the heal comes to 0, so the bar must not rise to 15.
    a->TakeDamage(-5);
    EXPECT_EQ(a->currentHitpoints, 10);
    EXPECT_FLOAT_EQ(bar->health, 10);
    a->TakeDamage(4);
    EXPECT_FLOAT_EQ(bar->health, 6);
    a->SetEnabled(false);
    a->TakeDamage(3);
    EXPECT_EQ(a->currentHitpoints, 6);
    // 6 + 9 is held at 10, so the bar is told 4 and not 9.
    a->TakeDamage(-9);
    EXPECT_EQ(a->currentHitpoints, 10);
    EXPECT_FLOAT_EQ(bar->health, 10);
}

TEST_F(DamageTakerTest, FirstSurvivingHitWakesTheZoneOnceAndAFirstHitKillNever) {
    DamageTaker* a = Monster(10);
    auto* zone = a->gameObject().GetComponentInChildren<AiTriggerCollider>(true);
    // The zone starts with a foreign tag only, so "Enemy" can come from nothing but the hit. The
    // second hit must not add it twice.
    zone->tags.clear();
    zone->tags.push_back("Other");
    a->TakeDamage(1);
    a->TakeDamage(1);
    EXPECT_EQ(zone->tags, (std::vector<std::string>{"Other", "Enemy"}));
    DamageTaker* b = Monster(2);
    auto* zoneB = b->gameObject().GetComponentInChildren<AiTriggerCollider>(true);
    zoneB->tags = {"Other"};
    // 5 against 2 health kills at once, and that path returns before the zone is touched.
    b->TakeDamage(5);
    EXPECT_EQ(zoneB->tags, (std::vector<std::string>{"Other"}));
}

TEST_F(DamageTakerTest, KillRewardsManaCoinsItemAndHutCount) {
    // Without a window host no mana is paid, so the test needs one.
    GameObject::Create("UI")->AddComponent<UIHandler>();
    // Mana is three times exp: 2 gives 6, and 0 gives none but still pays coins. An item takes the
    // place of the coins, not of the mana. In the last case kMax - 1 + 6 would overflow an int.
    struct Case {
        int exp;
        std::string item;
        int manaBefore, manaAfter;
        std::string reward;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // A stored total at the top of int stays there.
    for (const Case& c : {Case{2, "", 0, 6, "coins 850"}, Case{0, "", 0, 0, "coins 850"},
                          Case{1, "Sword_Rare", 0, 3, "item Sword_Rare"}, Case{2, "", kMax - 1, kMax, "coins 850"}}) {
        SCOPED_TRACE(c.item + std::to_string(c.exp) + " " + std::to_string(c.manaBefore));
        // The saver and the list are shared by the cases, so both start anew for each.
        saver.xp = c.manaBefore;
        rewards.clear();
        TestHut hut;
        DamageTaker* a = Monster(1);
        View(&a->gameObject())->hut = &hut;
        hut.units = {&a->gameObject()};
        a->expForHit = c.exp;
        a->itemReward = c.item;
        LogCapture log;
        a->TakeDamage(1);
        EXPECT_EQ(saver.xp, c.manaAfter);
        EXPECT_EQ(rewards, (std::vector<std::string>{c.reward}));
        EXPECT_EQ(View(&a->gameObject())->killsInHut, 1);
        EXPECT_TRUE(hut.units.empty());
    }
}

TEST_F(DamageTakerTest, BossKillEndsTheLevelAtTheHutsMaximumUnlessWorthNoMana) {
    GameObject::Create("UI")->AddComponent<UIHandler>();
    auto* victory = GameObject::Create("Victory")->AddComponent<VictoryController>();
    TestHut hut;
    hut.boss = true;
    hut.maxNum = 2;
    saver.questSaverData = {QuestSaverData(QuestType::Goblins, 10), QuestSaverData(QuestType::Bosses, 10)};
    DamageTaker* worthless = Monster(1);
    // Worth no mana, this boss does not count towards the hut's maximum of 2, yet the quests below
    // still count it.
    worthless->expForHit = 0;
    View(&worthless->gameObject())->hut = &hut;
    worthless->TakeDamage(1);
    EXPECT_EQ(hut.bossKills, 0);
    for (int i = 0; i < 2; ++i) {
        DamageTaker* boss = Monster(1);
        View(&boss->gameObject())->hut = &hut;
        boss->TakeDamage(1);
        // Only the second paying boss reaches the maximum, so the level must still be running
        // after the first.
        EXPECT_EQ(victory->Ended(), i == 1);
    }
    EXPECT_EQ(saver.xp, 0);                         // bosses pay no mana
    EXPECT_EQ(saver.questSaverData[0].Value(), 3);  // every kill counts, the worthless boss too
    EXPECT_EQ(saver.questSaverData[1].Value(), 3);
}

TEST_F(DamageTakerTest, DeadUnitIsSwitchedOffAndDestroyedAfterItsDeathAnimation) {
    DamageTaker* a = Monster(1);
    GameObject* go = &a->gameObject();
    Ref<GameObject> ref(go);
    a->TakeDamage(1);
    // Checked before any step, so the colliders must go off within the killing call itself.
    EXPECT_FALSE(go->GetComponent<Collider2D>()->enabled());
    // 200 steps are 4 s, time enough for the death animation to end.
    Steps(200);
    EXPECT_FALSE(ref);
}

TEST_F(DamageTakerTest, RegenerationIsTwoPercentRoundedHalfToEven) {
    struct Case {
        int max;
        int gain;
    };
    // Two percent of 25 is 0.5 and rounds to 0, of 75 is 1.5 and rounds to 2, of 125 is 2.5 and
    // rounds to 2: halves go to the even number. 74 (1.48) and 26 (0.52) round the usual way.
    for (Case c : {Case{25, 0}, Case{74, 1}, Case{75, 2}, Case{125, 2}, Case{26, 1}}) {
        SCOPED_TRACE(c.max);
        DamageTaker* a = Monster(c.max);
        // 20 is less than the smallest maximum, 25, so each monster lives, and it leaves room for
        // the whole gain.
        a->TakeDamage(20);
        Steps(100);  // 2 s without a hit: not yet
        EXPECT_EQ(a->currentHitpoints, c.max - 20);
        Steps(6);  // past 2 s, then the first 0.1 s tick
        EXPECT_EQ(a->currentHitpoints, c.max - 20 + c.gain);
        // Removed at once so that it does not run on beside the next case's monster.
        Object::DestroyImmediate(&a->gameObject());
    }
}

TEST_F(DamageTakerTest, AHitStopsRegenerationForTwoSecondsAndTheMarkClearsOnResume) {
    DamageTaker* a = Monster(100);
    a->TakeDamage(50);
    // 110 steps are 2.2 s: the wait of 2 s and the first ticks. The exact gain is left open and
    // kept in healed.
    Steps(110);
    const int healed = a->currentHitpoints;
    EXPECT_GT(healed, 50);
    EXPECT_EQ(View(&a->gameObject())->marksCleared, 1);
    a->TakeDamage(1);
    // 90 steps are 1.8 s after the new hit, too early to heal; the next 20 bring it to 2.2 s. Each
    // resume clears the mark once, hence 1 and then 2.
    Steps(90);
    EXPECT_EQ(a->currentHitpoints, healed - 1);
    Steps(20);
    EXPECT_GT(a->currentHitpoints, healed - 1);
    EXPECT_EQ(View(&a->gameObject())->marksCleared, 2);
}

TEST_F(DamageTakerTest, HealthBarChipsDownAndGuardsAZeroMaximum) {
    DamageTaker* a = Monster(10);
    HealthBar* bar = a->_healthBar.Get();
    a->TakeDamage(5);
    Steps(1);
    // The front bar drops to the new value at once while the back bar lags behind, and needs the
    // further 110 steps to reach it.
    EXPECT_FLOAT_EQ(bar->frontBar->fillAmount(), 0.5f);
    EXPECT_GT(bar->backBar->fillAmount(), 0.5f);
    Steps(110);
    EXPECT_FLOAT_EQ(bar->backBar->fillAmount(), 0.5f);
    EXPECT_EQ(bar->_healthText->text(), "5/10");
    // Dividing by this maximum would give no usable fill, so the front bar has to read 0.
    bar->maxHealth = 0;
    Steps(1);
    EXPECT_FLOAT_EQ(bar->frontBar->fillAmount(), 0.0f);
}

}  // namespace

namespace {

// A unit resting out of sight (the heal home hides it) runs no frames, yet its
// label never reads above the maximum; a count set before the bar's first
// frame is the one it shows.
TEST_F(DamageTakerTest, TheBarLabelStaysWithinTheMaximumAndKeepsACountSetBeforeItsFirstFrame) {
    DamageTaker* a = Monster(10);
    HealthBar* bar = a->_healthBar.Get();
    a->TakeDamage(8);
    a->gameObject().SetActive(false);
    // From 2 the heals give 5, 8, 10, 10 and 10. No frame runs while the unit is inactive, so the
    // label must be updated by the calls themselves.
    for (int i = 0; i < 5; ++i) a->TakeDamage(-3);
    EXPECT_EQ(a->currentHitpoints, 10);
    EXPECT_EQ(bar->_healthText->text(), "10/10");
    bar->health = 25;  // however it drifted, the next frame puts it right
    a->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(bar->_healthText->text(), "10/10");

    GameObject* go = Unit(UnitTemplates::PlainMonsterSpec(), {1, 0}, "hurt");
    auto* hurt = go->GetComponent<DamageTaker>();
    // Unlike in Monster, the count differs from the maximum and no frame has run yet, so a bar
    // that filled itself on its first frame would show 40/40. 12 of 40 is a fill of 0.3.
    hurt->SetMaxHp(40);
    hurt->SetCurrentHp(12);
    Steps(1);
    EXPECT_EQ(hurt->_healthBar->_healthText->text(), "12/40");
    EXPECT_FLOAT_EQ(hurt->_healthBar->frontBar->fillAmount(), 0.3f);
}

}  // namespace
