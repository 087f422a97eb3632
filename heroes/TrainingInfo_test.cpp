/*
 * Drives a built training panel in a test scene whose saver, heroes and hooks are set by hand,
 * then reads back its labels, button, animator flag and the saved heroes. Spawn takes a level
 * counted from 0, so 2 means shown level 3. Add places a hero or takes a placed one back, and
 * Upgrade merges the three. What follows the merge runs over time, so tests that look at its end
 * let about two seconds pass first.
 */
#include "heroes/TrainingInfo.h"

#include "battle/DamageTaker.h"
#include "battle/IMark.h"
#include "heroes/HeroWindowsTestScene.h"
#include "heroes/TeamController.h"
#include "heroes/TrainingInfoBuilder.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The panel placed in the host, hidden by its first frame; the tutorial hand
// hook counts the hands it makes.
class TrainingInfoTest : public HeroWindowsTestScene {
protected:
    TrainingInfoTest() {
        // The team marks are static and shared by the tests, so ones left by an earlier test would
        // make heroes look busy here.
        TeamController::Marks().clear();
        panel = TrainingInfoBuilder::Place(*host);
        hooks->mergeClick = [this] { ++merges; };
        rt.Step(1.f / 60);
    }
    // A test may leave a mark that points to a target on its own stack; clearing here keeps that
    // pointer from reaching the next test.
    ~TrainingInfoTest() override { TeamController::Marks().clear(); }

    // Without this call the scene gives the panel no tutorial hand, which is why the plain merge
    // test expects no tutorial step.
    void WithTutorialHand() {
        hooks->tutorHand = [](Engine::Transform& parent) { return Engine::GameObject::Create("Hand", &parent); };
    }
    // Counts through the whole tree but skips inactive children with all they hold, so a hand
    // under a hidden parent is not counted.
    static int Hands(Engine::GameObject& root) {
        int n = 0;
        for (const auto& child : root.transform().Children())
            if (child->activeSelf()) n += (child->Name() == "Hand") + Hands(*child);
        return n;
    }
    // Looks at direct children only, which tells a hand on the button itself from one elsewhere in
    // the panel.
    Engine::GameObject* HandOn(Engine::Component& c) const {
        for (const auto& child : c.transform().Children())
            if (child->activeSelf() && child->Name() == "Hand") return child.get();
        return nullptr;
    }

    TrainingInfo* panel = nullptr;
    int merges = 0;
};

TEST_F(TrainingInfoTest, StartsHiddenAndShowsTheTargetsTexts) {
    EXPECT_FALSE(panel->gameObject().activeSelf());
    panel->Show(std::make_shared<ObjectArray>(ObjectArray{std::any(std::string("Warrior"))}));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->Target(), "Warrior");
    // The tag is colorWarrior in hex: 255, 116, 79 becomes FF, 74, 4F.
    EXPECT_EQ(panel->_caption->text(), "Rank 1: <#FF744F>Warrior");
    EXPECT_EQ(panel->_imageL->sprite(), "training/warrior_l");
    panel->Show("Archer");
    EXPECT_EQ(panel->_caption->text(), "Rank 1: <#AAFF4F>Archer");
    EXPECT_EQ(panel->_price->text(), TrainingInfo::kPriceOff);
    EXPECT_FALSE(panel->_button->interactable());
}

// Apart from the three that pass, each hero breaks one condition: low is at shown level 2, busy is
// in a team, away is inactive and warrior already has the class.
TEST_F(TrainingInfoTest, PicksLevelThreeAndUpInNoTeamAndNotWarriorHurtAndArchersAllowed) {
    HeroView* ok = Spawn("ok", "", 2);
    HeroView* low = Spawn("low", "", 1);
    HeroView* hurt = Spawn("hurt", "", 2);
    HeroView* busy = Spawn("busy", "", 2);
    HeroView* away = Spawn("away", "", 3);
    HeroView* warrior = Spawn("warrior", "Warrior", 4);
    HeroView* archer = Spawn("archer", "Archer", 2);
    hurt->SetCurrentHp(1);
    away->gameObject().SetActive(false);
    TeamTarget target;
    target.team->emplace_back(&busy->gameObject());
    // The mark is what makes the target's team known to the panel; the list inside the target
    // alone would not reach it.
    TeamController::Marks().push_back({&target, Engine::Ref<Engine::Component>(factory)});
    struct Case {
        HeroView* hero;
        bool can;
    };
    for (const Case c : {Case{ok, true}, Case{low, false}, Case{hurt, true}, Case{busy, false}, Case{away, false},
                         Case{warrior, false}, Case{archer, true}}) {
        SCOPED_TRACE(c.hero->UnitName);
        EXPECT_EQ(TrainingInfo::CanPick(*c.hero), c.can);
    }
}

TEST_F(TrainingInfoTest, ThreePlacedNeedTwentyThousandCoinsAndATapTakesAHeroBack) {
    HeroView* a = Spawn("a", "", 2);
    HeroView* b = Spawn("b", "", 3);
    HeroView* c = Spawn("c", "", 2);
    // One coin below the price, to catch a wrong comparison at the limit.
    saver.soft = 19999;
    panel->Show("Archer");
    for (HeroView* h : {a, b, c}) panel->Add(*h);
    EXPECT_EQ(panel->FilledCount(), 3);
    EXPECT_FALSE(panel->_button->interactable());
    EXPECT_EQ(panel->_price->text(), "<#505050>20K<sprite=4>");
    // The glow follows the three filled places and not the coins, so it is on while the button is
    // still disabled.
    EXPECT_TRUE(panel->_animator->GetBool("Glow"));
    panel->Add(*b);  // placed: taken back
    EXPECT_EQ(panel->Placed(1), nullptr);
    EXPECT_FALSE(panel->_animator->GetBool("Glow"));
    // The panel is expected to show the new balance after the next Add, which also proves that a
    // freed place in the middle is filled before the merge.
    saver.soft = 20000;
    panel->Add(*b);  // into the free middle place
    ASSERT_EQ(panel->Placed(1), b);
    EXPECT_TRUE(panel->_button->interactable());
    EXPECT_EQ(panel->_price->text(), "<#81170F>20K<sprite=0>");
    Engine::GameObject* icon = &panel->_positions[1]->transform().GetChild(0)->gameObject();
    // Spawned at level 3 counted from 0, so the icon reads one higher.
    EXPECT_EQ(icon->GetComponentInChildren<Engine::TextLabel>(true)->text(), "Lvl 4");
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "training_info.png"));

    saver.soft = 19999;  // the merge itself pays
    // The button was enabled at 20000 coins, so Upgrade has to check the balance again; when it
    // falls short, the heroes stay in their places.
    panel->Upgrade();
    EXPECT_EQ(saver.soft, 19999);
    EXPECT_EQ(panel->FilledCount(), 3);
}

// With levels 4, 6 and 6 the tie goes to c, the later one. It keeps its own weapon, while the gear
// of a and b returns to the inventory in the order they were placed.
TEST_F(TrainingInfoTest, TheMergeKeepsTheLastOfTheHighestLevelAndConsumesTheOthers) {
    for (auto [name, level] : {std::pair{"a", 4}, std::pair{"b", 6}, std::pair{"c", 6}}) Spawn(name, "", level);
    // The saved heroes stand in spawn order: 0 is a, 1 is b and 2 is c.
    saver.heroes[0].weapon = "Sword2|1";
    saver.heroes[1].armor = "Armor2|0";
    saver.heroes[2].weapon = "Sword2|2";
    saver.soft = 20500;
    panel->Show("Archer");
    for (const char* name : {"a", "b", "c"}) panel->Add(*UnitOf(name));
    panel->Upgrade();
    // 20500 less the price of 20000.
    EXPECT_EQ(saver.soft, 500);
    EXPECT_EQ(saver.heroes[2].rank, "Archer");
    EXPECT_FALSE(saver.heroes[2].consumed);
    EXPECT_EQ(saver.heroes[2].weapon, "Sword2|2");
    EXPECT_TRUE(saver.heroes[0].consumed);
    EXPECT_TRUE(saver.heroes[1].consumed);
    EXPECT_EQ(saver.heroes[1].rank, "");
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword2|1", "Armor2|0"}));
    EXPECT_EQ(panel->FilledCount(), 0);
    EXPECT_FALSE(panel->_button->interactable());
    EXPECT_EQ(merges, 0);  // no tutorial hand, no tutorial step
    // The records change at once, but the views and icons are cleared by a routine that needs this
    // time. The heroes are then looked up by name again instead of through pointers taken before
    // the merge.
    Seconds(2.2f);
    HeroView* trained = UnitOf("c");
    ASSERT_NE(trained, nullptr);
    EXPECT_EQ(trained->Rank(), "Archer");
    EXPECT_EQ(UnitOf("a"), nullptr);
    EXPECT_EQ(UnitOf("b"), nullptr);
    for (const auto& anchor : panel->_positions) EXPECT_EQ(anchor->transform().childCount(), 0);
}

// The hero dies after it was placed, so three places were filled when the button was last updated.
// Upgrade must check all three before it pays or changes any record, or the player would lose
// coins or heroes for nothing.
TEST_F(TrainingInfoTest, AHeroLostBeforeTheMergeStopsItBeforeAnythingIsPaid) {
    HeroView* a = Spawn("a", "", 2);
    HeroView* b = Spawn("b", "", 2);
    HeroView* c = Spawn("c", "", 2);
    saver.soft = 30000;
    panel->Show("Archer");
    for (HeroView* h : {a, b, c}) panel->Add(*h);
    b->gameObject().GetComponentInChildren<DamageTaker>(true)->Die(false);
    panel->Upgrade();
    EXPECT_EQ(saver.soft, 30000);
    for (const HeroData& h : saver.heroes) {
        EXPECT_FALSE(h.consumed);
        EXPECT_EQ(h.rank, "");
    }
}

TEST_F(TrainingInfoTest, WhileTheMergeStepIsOpenAHandLeadsToAHeadThenToTheButtonAndItsMergeEndsTheStep) {
    WithTutorialHand();
    // Spawned first but too low to be picked, so the first hero in spawn order is not one the hand
    // may lead to.
    HeroView* low = Spawn("low", "", 0);
    HeroView* a = Spawn("a", "", 2);
    HeroView* b = Spawn("b", "", 2);
    HeroView* c = Spawn("c", "", 2);
    (void)low;
    saver.soft = 20000;
    panel->Show("Warrior");
    EXPECT_EQ(Hands(panel->gameObject()), 1);
    panel->Add(*a);
    panel->Add(*b);
    EXPECT_EQ(Hands(panel->gameObject()), 1);
    EXPECT_EQ(HandOn(*panel->_button), nullptr);
    // The third hero moves the hand: the total stays at one, but it now hangs on the merge button.
    panel->Add(*c);
    EXPECT_EQ(Hands(panel->gameObject()), 1);  // no head hand with three placed
    ASSERT_NE(HandOn(*panel->_button), nullptr);
    EXPECT_EQ(HandOn(*panel->_button)->transform().localPosition().y, -40);
    panel->Add(*c);  // back to two: the button's hand goes
    EXPECT_EQ(HandOn(*panel->_button), nullptr);
    panel->Add(*c);
    panel->Upgrade();
    // The step is reported once, by the merge made while the hand was on the button.
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(HandOn(*panel->_button), nullptr);

    saver.merge = true;  // the step done: no hands any more
    Seconds(2.2f);
    panel->Show("Warrior");
    EXPECT_EQ(Hands(panel->gameObject()), 0);
}

}  // namespace
