/*
 * Checks hero units from spawning to death through the factory, view, controller and save
 * together. Each test adds records, spawns units from them and then compares the unit's numbers
 * with the record and the stat table. Several tests call the view or controller directly, which
 * leaves out combat and animation and isolates one rule at a time.
 */
#include "battle/AiStatePatrol.h"
#include "heroes/HeroController.h"
#include "heroes/HeroTestScene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using HeroUnitTest = HeroTestScene;

TEST_F(HeroUnitTest, SpawnedHeroTakesItsClassAndLevelRow) {
    Add("a");
    Add("w", "Warrior");
    Add("b", "", 5);  // beyond the table: the last row
    for (const char* name : {"a", "w", "b"}) factory->Spawn(std::string(name));
    ASSERT_EQ(field->transform().childCount(), 3);
    // Each row is maximum, current and damage. Saved level 5 lies past the two Adventurer rows, so
    // "b" gets the second: 150 hit points and 12 damage.
    const std::vector<std::vector<int>> expected = {{100, 100, 10}, {500, 500, 30}, {150, 150, 12}};
    for (int i = 0; i < 3; ++i) {
        HeroView* v = Unit(i);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ((std::vector<int>{v->MaxHp(), v->CurrentHp(), v->Damage()}), expected[static_cast<size_t>(i)]);
        EXPECT_EQ(v->Index, i);
        EXPECT_TRUE(v->IsHero());
        EXPECT_TRUE(v->gameObject().CompareTag("Enemy"));
        EXPECT_EQ(v->GetComponent<AiStatePatrol>()->path.Get(), factory->path.Get());  // the factory's road
    }
    EXPECT_NE(factory->path, nullptr);
    EXPECT_EQ(Unit(0)->UnitName, "a");
    EXPECT_EQ(Unit(0)->ArmatureName(), "Hero_1H_1B_1S");
    EXPECT_EQ(Unit(1)->ArmatureName(), "Hero_2H_3B_1S");
    EXPECT_EQ(factory->activeEnemies.size(), 3u);
    EXPECT_EQ(factory->ActiveEnemies().size(), 3u);
}

// A hurt hero at 40/100 keeps 40 when the maximum becomes 120 and drops to 30 when it becomes 30;
// a full hero at 100/100 rises to 120/120.
TEST_F(HeroUnitTest, SetHpKeepsHurtHeroesAndCapsAtTheNewMaximum) {
    struct Case {
        int current, max, newMax, expectCurrent;
    };
    Add("a");
    factory->Spawn(std::string("a"));
    HeroView* v = Unit(0);
    for (const Case& c : {Case{40, 100, 120, 40}, Case{40, 100, 30, 30}, Case{100, 100, 120, 120}}) {
        // The old maximum goes in first, then the current value, so each case starts from its own
        // state whatever the previous one left.
        v->SetHp(c.max);
        v->SetCurrentHp(c.current);
        v->SetHp(c.newMax);
        EXPECT_EQ(v->MaxHp(), c.newMax);
        EXPECT_EQ(v->CurrentHp(), c.expectCurrent) << c.current << "/" << c.max << " -> " << c.newMax;
    }
}

// The table's 100 hit points and 10 damage become 110 and 14. The full hero is topped up, the hurt
// one stays at 50, and the disposed one no longer hears the rise.
TEST_F(HeroUnitTest, ClassBonusReachesFullAndHurtHeroesButNotDisposedOnes) {
    Add("full");
    Add("hurt");
    Add("gone");
    for (const char* name : {"full", "hurt", "gone"}) factory->Spawn(std::string(name));
    Unit(1)->SetCurrentHp(50);
    Unit(2)->Controller()->Dispose();
    SpawnPoint::AdventurerParams->AddHpBonus(10);
    SpawnPoint::AdventurerParams->AddDmgBonus(4);
    EXPECT_EQ(Unit(0)->MaxHp(), 110);
    EXPECT_EQ(Unit(0)->CurrentHp(), 110);
    EXPECT_EQ(Unit(1)->MaxHp(), 110);
    EXPECT_EQ(Unit(1)->CurrentHp(), 50);
    EXPECT_EQ(Unit(1)->Damage(), 14);
    EXPECT_EQ(Unit(2)->MaxHp(), 100);
    // A unit spawned later is built with the new totals.
    factory->Spawn(std::string("gone"));
    EXPECT_EQ(Unit(3)->MaxHp(), 110);
}

// The 350 points pay 100 and then 200, leaving 50 at level 2. That level has no stat row of its
// own, so the last row's 150 hit points apply.
TEST_F(HeroUnitTest, GainExpLevelsUpThroughTheTable) {
    Add("a");
    factory->Spawn(std::string("a"));
    // A label of the test's own replaces the template's, so its text can be read and overwritten.
    auto* label = Unit(0)->gameObject().AddComponent<Engine::TextLabel>();
    Unit(0)->Level = label;
    Unit(0)->Controller()->GainExp(350);
    EXPECT_EQ(saver.heroes[0].level, 2);
    EXPECT_EQ(saver.heroes[0].xp, 50);
    EXPECT_EQ(label->text(), "Lvl.3");
    EXPECT_EQ(Unit(0)->MaxHp(), 150);  // the level row is re-applied
    // At the top, experience is consumed without a level gain or a relabel.
    label->SetText("kept");
    saver.heroes[0].xp = 0;
    // At the top level the 300 entry is still paid: 700 - 300 - 300 leaves 100, with the level
    // unchanged.
    Unit(0)->Controller()->GainExp(700);
    EXPECT_EQ(saver.heroes[0].level, 2);
    EXPECT_EQ(saver.heroes[0].xp, 100);
    EXPECT_EQ(label->text(), "kept");
}

// Of 250 points, 100 buy level 1; its entry of 0 ends the levelling there and the other 150 stay
// as experience.
TEST_F(HeroUnitTest, ZeroExperienceEntryStopsTheLoop) {
    LevelUpData::SetExpList({100, 0, 300});
    Add("a");
    factory->Spawn(std::string("a"));
    Unit(0)->Controller()->GainExp(250);
    EXPECT_EQ(saver.heroes[0].level, 1);
    EXPECT_EQ(saver.heroes[0].xp, 150);
}

// A speed of 1.04 rounds to 1 and is left alone at normal pace. Double speed then forces exactly
// 2, and switching it off forces exactly 1.
TEST_F(HeroUnitTest, SpeedLockFollowsDoubleSpeed) {
    Add("a");
    factory->Spawn(std::string("a"));
    auto* agent = Unit(0)->gameObject().GetComponent<Engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    agent->speed = 1.04f;
    rt.Step(0.02f);
    EXPECT_FLOAT_EQ(agent->speed, 1.04f);
    BattleUnit::IsDoubleSpeed = true;
    rt.Step(0.02f);
    EXPECT_EQ(agent->speed, 2.f);
    BattleUnit::IsDoubleSpeed = false;
    rt.Step(0.02f);
    EXPECT_EQ(agent->speed, 1.f);
}

TEST_F(HeroUnitTest, MultTriplesEveryTenthBlowOnlyWithASkin) {
    Add("a");
    factory->Spawn(std::string("a"));
    HeroView* v = Unit(0);
    // A classless hero looks at the "House" slot.
    saver.savedSlots.emplace_back("House", 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(v->Mult(), 1);
    // Blows struck with no skin selected are not counted, so the later run of twenty starts from
    // zero.
    EXPECT_EQ(v->attackCounter, 0);
    // The multiplier is the selected number plus one, hence 3.
    saver.savedSlots[0].selected = 2;
    std::vector<int> tripled;
    for (int hit = 1; hit <= 20; ++hit)
        if (v->Mult() == 3) tripled.push_back(hit);
    EXPECT_EQ(tripled, (std::vector<int>{10, 20}));
}

// Die is called on the view itself, so the dead units stay under the field and the child count
// shows only who was added: two spawned plus one brought back.
TEST_F(HeroUnitTest, DeathBringsBackSavedHeroesWithOneHitPoint) {
    Add("a");
    Add("c").consumed = true;
    factory->Spawn(std::string("a"));
    factory->Spawn(std::string("c"));
    Unit(0)->Die();
    ASSERT_EQ(field->transform().childCount(), 3);
    EXPECT_EQ(Unit(2)->UnitName, "a");
    EXPECT_EQ(Unit(2)->CurrentHp(), 1);
    EXPECT_EQ(Unit(2)->MaxHp(), 100);
    Unit(1)->Die();  // consumed: nobody comes back
    // The same hero came back on its first death, so the flag alone stops a second return.
    Unit(0)->taxWorker = true;
    Unit(0)->Die();
    EXPECT_EQ(field->transform().childCount(), 3);
}

// Of the names hero0 to hero19999 only hero777 is free, so the recruit must find the one gap. The
// record it adds brings the roster to 20000.
TEST_F(HeroUnitTest, RecruitGetsAnUnusedNameAndUnknownNamesSpawnNothing) {
    for (int n = 0; n < 20000; ++n)
        if (n != 777) Add("hero" + std::to_string(n));
    factory->Spawn(std::nullopt);
    ASSERT_EQ(saver.heroes.size(), 20000u);
    EXPECT_EQ(saver.heroes.back().name, "hero777");
    EXPECT_EQ(saver.heroes.back().level, 0);
    EXPECT_EQ(Unit(0)->UnitName, "hero777");
    factory->Spawn(std::string("nobody"));
    EXPECT_EQ(field->transform().childCount(), 1);
}

// Despite its name, GetRandomHero is predictable here: it takes the heroes in turn, in child
// order, and starts over after the last. An empty field gives nullptr.
TEST_F(HeroUnitTest, RoundRobinOverTheField) {
    EXPECT_EQ(factory->GetRandomHero(), nullptr);
    EXPECT_EQ(factory->GetHeroRound(1), nullptr);
    Add("a");
    Add("b");
    factory->Spawn(std::string("a"));
    factory->Spawn(std::string("b"));
    Engine::GameObject* first = &Unit(0)->gameObject();
    Engine::GameObject* second = &Unit(1)->gameObject();
    EXPECT_EQ(factory->GetRandomHero(), first);
    EXPECT_EQ(factory->GetRandomHero(), second);
    EXPECT_EQ(factory->GetRandomHero(), first);
    EXPECT_EQ(factory->GetHeroRound(-1), first);
    EXPECT_EQ(factory->GetHeroRound(-1), second);
}

}  // namespace
