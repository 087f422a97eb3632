/*
 * Tests target picking, strikes, cooldowns and walking on units built from the templates.
 * PairingTest keeps the two sides far apart and fills targetsList by hand, so a pick can be
 * checked without a fight. FightTest either lets units meet and looks at the outcome, or calls
 * TryAttack and Fire directly where the timing matters. Time moves through Steps, at 0.02 s a
 * step.
 */
#include "battle/AiStateAttack.h"

#include "battle/AiBehavior.h"
#include "battle/AttackMelee.h"
#include "battle/AttackRanged.h"
#include "battle/BattleTestScene.h"
#include "battle/DamageTaker.h"
#include "battle/NavAgent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "shell/AudioManager.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class PairingTest : public BattleTestScene {
protected:
    // Heroes and monsters far apart, so only the picks under test run.
    void Make(int heroes, int monsters) {
        for (int i = 0; i < monsters; ++i) {
            GameObject* m = Unit(UnitTemplates::PlainMonsterSpec(), {100.0f + 5.0f * static_cast<float>(i), 0});
            View(m)->hut = &hut;
            // The picks pair by position in the hut's lists, so pushing in the same order makes
            // ms[i] monster i and, below, hs[i] hero i.
            hut.units.push_back(m);
            ms.push_back(m);
        }
        for (int i = 0; i < heroes; ++i) {
            GameObject* h = Unit(UnitTemplates::HeroSpec(""), {-100.0f - 5.0f * static_cast<float>(i), 0});
            View(h)->hero = true;
            hut.team.push_back(h);
            hs.push_back(h);
        }
        Steps(1);
    }
    static GameObject* Pick(GameObject* unit, const std::vector<GameObject*>& candidates) {
        // Makes the same choice between the two picks as FixedUpdate does. The pick empties
        // targetsList, so one call leaves nothing behind for the next.
        auto* attack = unit->GetComponent<AiStateAttack>();
        for (GameObject* c : candidates) attack->targetsList.emplace_back(c);
        return View(unit)->IsHero() ? attack->GetTargetHero() : attack->GetTargetMonster();
    }
    TestHut hut;
    std::vector<GameObject*> hs, ms;
};

// Which unit each hero and each monster picks from all of the other side.
TEST_F(PairingTest, HeroIFightsMonsterIAndSurplusShareTheEnds) {
    struct Case {
        int heroes, monsters;
        std::vector<int> heroTargets, monsterTargets;
    };
    // In 1 against 3, each monster index is cut to 0 and all take hero 0. In 3 against 1, all
    // heroes fit monster 0, which keeps the last one listed, hero 2. In 2 against 3, monster 2 is
    // cut to 1 and shares hero 1 with monster 1.
    for (const Case& c : {Case{1, 3, {0}, {0, 0, 0}}, Case{3, 1, {0, 0, 0}, {2}}, Case{2, 3, {0, 1}, {0, 1, 1}}}) {
        SCOPED_TRACE(std::to_string(c.heroes) + " vs " + std::to_string(c.monsters));
        // Clearing the lists destroys no unit; those of the earlier case are just no longer in the
        // hut or among the candidates.
        hs.clear();
        ms.clear();
        hut = {};
        Make(c.heroes, c.monsters);
        for (int i = 0; i < c.heroes; ++i) EXPECT_EQ(Pick(hs[i], ms), ms[c.heroTargets[i]]) << "hero " << i;
        for (int i = 0; i < c.monsters; ++i) EXPECT_EQ(Pick(ms[i], hs), hs[c.monsterTargets[i]]) << "monster " << i;
    }
}

TEST_F(PairingTest, OutsidersAreNeverPickedAndListsEmpty) {
    Make(1, 1);
    GameObject* stranger = Unit(UnitTemplates::HeroSpec(""), {-50, 0});
    View(stranger)->hero = true;
    // The stranger is not in the hut's team, so its index is -1 and it is passed over both times
    // it is listed. In the other direction the same check keeps the stranger from taking a monster
    // whose hut it does not fight.
    EXPECT_EQ(Pick(ms[0], {stranger, stranger}), nullptr);
    EXPECT_EQ(Pick(stranger, {ms[0]}), nullptr);
    EXPECT_TRUE(ms[0]->GetComponent<AiStateAttack>()->targetsList.empty());
    GameObject* loner = Unit(UnitTemplates::PlainMonsterSpec(), {50, 0});  // no hut: anyone's target
    EXPECT_EQ(Pick(stranger, {loner}), loner);
}

class FightTest : public BattleTestScene {};

TEST_F(FightTest, AttackStateLeavesAfterTwoEmptyFixedSteps) {
    GameObject* unit = Unit(UnitTemplates::PlainMonsterSpec(), {0, 0});
    // The host has to start first, because ChangeState accepts only the states collected there.
    Steps(1);
    auto* host = unit->GetComponent<AiBehavior>();
    host->ChangeState(unit->GetComponent<AiStateAttack>());
    // Nobody is near, so no stay brings a candidate. This step sets targetless and keeps the
    // state; the next one leaves for the idle state.
    Steps(1);
    EXPECT_TRUE(unit->GetComponent<AiStateAttack>()->targetless);
    EXPECT_EQ(host->currentState.Get(), unit->GetComponent<AiStateAttack>());
    Steps(1);
    EXPECT_EQ(host->currentState->TypeName(), "AiStateIdle");
}

// One hero against one monster in contact: the hero wins, blows every cooldown.
TEST_F(FightTest, HeroAndMonsterInContactFightToTheEnd) {
    UnitSpec heroSpec = UnitTemplates::HeroSpec("");
    heroSpec.damage = 3;
    GameObject* hero = Unit(heroSpec, {0, 0}, "hero");
    View(hero)->hero = true;
    GameObject* monster = Unit(UnitTemplates::PlainMonsterSpec(), {0.5f, 0}, "monster");
    // The monster is destroyed during the fight, and a reference can still be tested after that
    // where the plain pointer could not.
    Ref<GameObject> m(monster);
    TestHut hut{{monster}, {hero}};
    // Without a hut and a team the monster would find no target and would not strike back.
    View(monster)->hut = &hut;
    auto* heroTaker = hero->GetComponent<DamageTaker>();
    Steps(10);
    EXPECT_EQ(hero->GetComponent<AiBehavior>()->currentState->TypeName(), "AiStateAttack");
    // 250 steps are 5 s of fighting. The hero must end it alive but with hit points lost, which
    // shows that the monster struck too.
    Steps(250);
    EXPECT_FALSE(m);
    EXPECT_LT(heroTaker->currentHitpoints, heroTaker->hitpoints);
    EXPECT_FALSE(heroTaker->die);
    Steps(10);
    EXPECT_EQ(hero->GetComponent<AiBehavior>()->currentState->TypeName(), "AiStateIdle");
}

TEST_F(FightTest, MeleeFirstThenRangedStaysSilentForThatTarget) {
    UnitSpec spec = UnitTemplates::HeroSpec("");
    spec.rangedRange = 3;
    spec.projectile = "Shot";
    int shots = 0;
    rt.RegisterTemplate("Shot", [&](GameObject&) { ++shots; });
    GameObject* hero = Unit(spec, {0, 0}, "hero");
    View(hero)->hero = true;
    GameObject* far = Unit(UnitTemplates::PlainMonsterSpec(), {2, 0}, "monster");
    // Enough hit points to last all 180 steps: if the monster died, the hero would leave the fight
    // and myLastAttack would be cleared.
    far->GetComponent<DamageTaker>()->SetCurrentHp(1000);
    Steps(60);
    EXPECT_GT(shots, 0);  // only the ranged zone reaches it
    const int before = shots;
    // From 2 away, inside the ranged reach of 3, the monster is moved to 0.4, where melee reaches
    // it. The first melee strike then sets myLastAttack, and that holds the ranged attack back for
    // as long as this target lasts.
    far->transform().SetPosition({0.4f, 0, 0});
    Steps(120);
    EXPECT_LE(shots, before + 1);  // at most the shot under way when melee took over
    EXPECT_EQ(hero->GetComponent<AiStateAttack>()->myLastAttack.Get(), hero->GetComponent<AttackMelee>());
}

TEST_F(FightTest, CooldownRunsTwiceAsFastOnceDoubleSpeedIsOn) {
    GameObject* unit = Unit(UnitTemplates::PlainMonsterSpec(), {50, 50});
    auto* melee = unit->GetComponent<AttackMelee>();
    melee->cooldown = 1;
    Steps(1);
    melee->TryAttack(std::vector<GameObject*>{});  // spends the cooldown, hits nobody
    EXPECT_FLOAT_EQ(melee->cooldownCounter, 0);
    Steps(25);  // 0.5 s at normal speed
    BattleUnit::IsDoubleSpeed = true;
    // Each step now counts 0.04 s, so 12 of them bring the counter to 0.5 + 0.48 = 0.98, just
    // short of the cooldown.
    Steps(12);
    EXPECT_LT(melee->cooldownCounter, 1.0f);
    Steps(1);  // 0.5 + 13 x 0.04 >= 1
    EXPECT_GE(melee->cooldownCounter, 1.0f);
}

TEST_F(FightTest, TargetGoneDuringFireDelayTakesNothingAndHeroBlowsUseMult) {
    GameObject* hero = Unit(UnitTemplates::HeroSpec(""), {50, 50}, "hero");
    View(hero)->hero = true;
    View(hero)->mult = 4;
    GameObject* a = Unit(UnitTemplates::PlainMonsterSpec(), {60, 60}, "a");
    GameObject* b = Unit(UnitTemplates::PlainMonsterSpec(), {70, 70}, "b");
    a->GetComponent<DamageTaker>()->SetCurrentHp(100);
    Steps(1);
    auto* melee = hero->GetComponent<AttackMelee>();
    Engine::AudioDevice::OpenSilent();
    GameObject* sound = GameObject::Create("AudioManager");
    auto* director = sound->AddComponent<AudioManager>();
    director->soundSource = sound->AddComponent<Engine::AudioSource>();
    melee->sfx = Engine::AudioClip::Silence("hit", 5);  // outlasts the fight: every blow's sound still plays
    // Fire is called directly, so two blows can be under way at once with no cooldown between
    // them.
    melee->Fire(a);
    melee->Fire(b);
    // Destroyed after Fire but before the delay has run out, so the waiting blow finds its target
    // gone.
    Object::DestroyImmediate(b);
    // Taken after both Fire calls: the one voice added later shows that the sound comes with the
    // blow, and that the blow meant for b makes none.
    const size_t voices = Engine::AudioDevice::ActiveCount();
    Steps(30);
    // The blow takes 2 x 4 = 8, the hero's damage times mult, which leaves 92.
    EXPECT_EQ(a->GetComponent<DamageTaker>()->currentHitpoints, 100 - 2 * 4);
    EXPECT_EQ(Engine::AudioDevice::ActiveCount(), voices + 1);
}

TEST_F(FightTest, MoverLandsOnItsDestinationAndFacesLeftThere) {
    GameObject* unit = Unit(UnitTemplates::PlainMonsterSpec(), {0, 0});
    auto* mover = unit->GetComponent<NavAgent>();
    mover->destination = {1, 0};
    mover->speed = 2;
    Steps(1);  // the idle state stops the mover; walk on from here
    mover->move = mover->turn = true;
    // At speed 2 a step covers 0.04, so three steps reach 0.12.
    Steps(3);
    EXPECT_FLOAT_EQ(unit->transform().position().x, 0.12f);
    EXPECT_GT(unit->transform().localScale().x, 0);
    // 30 more steps could cover 1.2 with only 0.88 left to go, so the mover has to stop exactly on
    // the destination and not run past it.
    Steps(30);
    EXPECT_EQ(Vector2(unit->transform().position()), Vector2(1, 0));
    EXPECT_LT(unit->transform().localScale().x, 0);

    GameObject* hero = Unit(UnitTemplates::HeroSpec(""), {0, 0}, "hero");  // walks with its agent only
    Steps(1);
    auto* heroMover = hero->GetComponent<NavAgent>();
    heroMover->destination = {1, 0};
    heroMover->move = heroMover->turn = true;
    // Kept to show that the mover neither shifts nor turns this unit, although move and turn are
    // both set.
    const Vector3 scale = hero->transform().localScale();
    Steps(10);
    EXPECT_EQ(Vector2(hero->transform().position()), Vector2(0, 0));
    EXPECT_EQ(hero->transform().localScale(), scale);
}

}  // namespace
