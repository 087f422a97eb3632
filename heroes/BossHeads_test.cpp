/*
 * Runs the boss heads row through the camera scaler's hooks, the way the battle reaches it, and
 * looks at the result through HeadOf. The fixture connects the hooks and builds a row under a
 * fresh canvas for each test, while heroes come from the scene's factory. Time passes only through
 * rt.Step, so the cooldowns are exact. One test follows a charge from cooling to spent and the
 * bottom panel's effect; the other compares an update that keeps heads with a full rebuild.
 */
#include "heroes/BossHeads.h"

#include "battle/CameraScaler.h"
#include "heroes/HeadInListView.h"
#include "heroes/HeroTestScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/Dispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

// The boss heads row on a level screen, answering the camera scaler's hooks.
class BossHeadsTest : public HeroTestScene {
protected:
    BossHeadsTest() {
        // The hooks are static and outlive a test, so they are emptied here and again in the
        // destructor, where the dispatcher's handlers go too.
        CameraScaler::Hooks() = {};
        BossHeads::Connect();
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        heads = BossHeads::Build(*ui);
    }
    ~BossHeadsTest() override {
        CameraScaler::Hooks() = {};
        Dispatcher::ClearAll();
    }

    // Takes the last child of the field as the new unit, which relies on the factory appending it
    // there.
    HeroView* Spawn(const std::string& name, const std::string& rank, int level) {
        Add(name, rank, level);
        factory->Spawn(name);
        return Unit(field->transform().childCount() - 1);
    }

    BossHeads* heads = nullptr;
};

TEST_F(BossHeadsTest, OneCoolingBossHeadPerHeroAndATapSpendsTheCharge) {
    HeroView* warrior = Spawn("war", "Warrior", 25);  // 3 s cooldown
    HeroView* adventurer = Spawn("adv", "", 0);
    Engine::GameObject* stranger = Engine::GameObject::Create("NotAHero");
    CameraScaler::BossHooks& hooks = CameraScaler::Hooks();
    // With no fighters no head is made, so the null callback is never called and the row stays
    // hidden.
    hooks.showHeads({}, nullptr, true);
    EXPECT_FALSE(heads->gameObject().activeSelf());

    std::vector<Engine::GameObject*> tapped;
    // The stranger has no HeroView and gets no head, but the hero listed after it still does.
    hooks.showHeads(
        {&warrior->gameObject(), stranger, &adventurer->gameObject()},
        [&](Engine::GameObject& hero) { tapped.push_back(&hero); }, true);
    ASSERT_TRUE(heads->gameObject().activeSelf());
    HeadInListView* head = heads->HeadOf(warrior->gameObject());
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->IsBoss);
    EXPECT_NE(heads->HeadOf(adventurer->gameObject()), nullptr);
    EXPECT_EQ(heads->HeadOf(*stranger), nullptr);

    EXPECT_FALSE(hooks.useChargedHead(warrior->gameObject()));  // still cooling down
    // 13 steps of 0.25 s make 3.25 s, just past the warrior's 3 s cooldown.
    for (int i = 0; i < 13; ++i) rt.Step(0.25f);
    ASSERT_TRUE(head->IsCharged());
    EXPECT_TRUE(hooks.useChargedHead(warrior->gameObject()));
    EXPECT_FALSE(head->IsCharged());  // the cooldown starts again
    EXPECT_FALSE(hooks.useChargedHead(*stranger));

    // The head is cooling again at this point and the tap still reaches the callback: spending the
    // charge is left to useChargedHead.
    head->gameObject().GetComponentInChildren<Engine::Button>(true)->onClick.Invoke();
    EXPECT_EQ(tapped, std::vector<Engine::GameObject*>{&warrior->gameObject()});

    EXPECT_EQ(hooks.heroRank(warrior->gameObject()), "Warrior");
    EXPECT_EQ(hooks.heroRank(*stranger), std::nullopt);
    hooks.setSelectCount(2);
    EXPECT_EQ(HeroView::selectCount, 2);

    // The row goes with the bottom panel and its heads keep counting.
    Dispatcher::Send(HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, std::any(false));
    EXPECT_EQ(heads->_group->alpha, 0.f);
    // The panel changes only the group's alpha and input. The row itself stays active, which lets
    // the cooldowns run on.
    EXPECT_TRUE(heads->gameObject().activeSelf());
    Dispatcher::Send(HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, std::any(true));
    EXPECT_EQ(heads->_group->alpha, 1.f);
}

TEST_F(BossHeadsTest, AHeroWhoJoinsGetsAHeadWhileTheOthersKeepCounting) {
    HeroView* warrior = Spawn("war", "Warrior", 25);  // 3 s cooldown
    HeroView* fallen = Spawn("adv", "", 0);
    HeroView* newcomer = Spawn("arc", "Archer", 0);
    CameraScaler::BossHooks& hooks = CameraScaler::Hooks();
    hooks.showHeads(
        {&warrior->gameObject(), &fallen->gameObject()}, [](Engine::GameObject&) {}, true);
    HeadInListView* head = heads->HeadOf(warrior->gameObject());
    for (int i = 0; i < 13; ++i) rt.Step(0.25f);
    ASSERT_TRUE(head && head->IsCharged());

    // The newcomer is listed first, the fallen hero is left out and restart is false, so one call
    // covers adding, removing and reordering.
    hooks.showHeads(
        {&newcomer->gameObject(), &warrior->gameObject()}, [](Engine::GameObject&) {}, false);
    // The same pointer shows that the head was kept and not replaced by an equal one; its charge
    // survives for the same reason.
    EXPECT_EQ(heads->HeadOf(warrior->gameObject()), head);
    EXPECT_TRUE(head->IsCharged());
    EXPECT_EQ(heads->HeadOf(fallen->gameObject()), nullptr);
    HeadInListView* joined = heads->HeadOf(newcomer->gameObject());
    ASSERT_NE(joined, nullptr);
    EXPECT_FALSE(joined->IsCharged());
    EXPECT_LT(joined->transform().GetSiblingIndex(), head->transform().GetSiblingIndex());  // the fighters' order

    hooks.showHeads(
        {&warrior->gameObject()}, [](Engine::GameObject&) {}, true);  // a rebuild restarts them all
    // Looked up again because the restart cleared the old heads, so the earlier pointer must no
    // longer be used.
    ASSERT_NE(heads->HeadOf(warrior->gameObject()), nullptr);
    EXPECT_FALSE(heads->HeadOf(warrior->gameObject())->IsCharged());
}

}  // namespace
