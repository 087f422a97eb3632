/*
 * Runs the window for hero training and class change in a test scene and checks what reaches the
 * saved records, the coins and gems, and the live units. A typical test spawns heroes, which fills
 * saver.heroes in the same order, sets the purse, opens the window through the fixture and calls
 * the window's methods in place of taps. Merging and respawning take time, so the tests step the
 * scene with Seconds before they read a result. Saved state and live units are checked separately
 * because the record changes before the new unit stands.
 */
#include "battle/DamageTaker.h"
#include "battle/IMark.h"
#include "heroes/ClassPickers.h"
#include "heroes/HWTrainingHeroAndChangeClass.h"
#include "heroes/HeroWindowsTestScene.h"
#include "heroes/TeamController.h"
#include "shell/ui/CategoryShopType.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TrainingTest : public HeroWindowsTestScene {
protected:
    // The marks are shared through a static call and outlive a fixture. Clearing them at both ends
    // keeps a hero marked as busy in one test from being busy in the next.
    TrainingTest() { TeamController::Marks().clear(); }
    ~TrainingTest() override { TeamController::Marks().clear(); }

    // The class name travels as the only element of the argument array, which makes the window
    // open on the training tab. Returns null when the host creates no window, so callers assert
    // before use.
    HWTrainingHeroAndChangeClass* OpenTraining(const std::string& className) {
        Engine::GameObject* go = host->CreateWindowNamed(
            "HWTrainingHeroAndChangeClass", std::make_shared<ObjectArray>(ObjectArray{std::any(className)}));
        Seconds(1);
        return go ? go->GetComponent<HWTrainingHeroAndChangeClass>() : nullptr;
    }
    // With no arguments the window opens on the class change tab. It is looked up among the host's
    // children, and one that is already closing is skipped, since a hidden window can still be a
    // child for a while.
    HWTrainingHeroAndChangeClass* OpenChange() {
        host->CreateWindowNamed("HWTrainingHeroAndChangeClass");
        Seconds(0.5f);
        for (const auto& child : host->transform().Children())
            if (auto* w = child->GetComponent<HWTrainingHeroAndChangeClass>(); w && !w->IsClosing()) return w;
        return nullptr;
    }
    // The live unit of a saved hero.
};

// Levels 4, 6 and 6 tie at the top, so b, placed before c, must be the one kept. The items are
// written straight into the records to show whose return to the inventory: those of a and c do,
// while b keeps its own.
TEST_F(TrainingTest, ThreeHeroesMergeIntoTheFirstOfTheHighestLevelForItsPrice) {
    std::vector<HeroView*> heroes;
    for (auto [name, level] : {std::pair{"a", 4}, std::pair{"b", 6}, std::pair{"c", 6}})
        heroes.push_back(Spawn(name, "", level));
    saver.heroes[0].weapon = "Sword2|1";
    saver.heroes[2].armor = "Armor2|0";
    saver.heroes[1].weapon = "Sword2|2";
    saver.soft = 200;
    HWTrainingHeroAndChangeClass* w = OpenTraining("Warrior");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsTraining());
    for (HeroView* h : heroes) w->Add(*h);
    EXPECT_TRUE(w->UpgradeAvailable());
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "training.png"));

    w->OnUpgrade();
    Seconds(0.5f);
    // 200 coins less the price of 180 leave 20.
    EXPECT_EQ(saver.soft, 20);
    EXPECT_EQ(saver.heroes[1].rank, "Warrior");
    EXPECT_FALSE(saver.heroes[1].consumed);
    EXPECT_EQ(saver.heroes[1].weapon, "Sword2|2");
    EXPECT_TRUE(saver.heroes[0].consumed);
    EXPECT_TRUE(saver.heroes[2].consumed);
    EXPECT_EQ(saver.heroes[0].weapon, "");
    EXPECT_EQ(saver.heroes[2].armor, "");
    // The items come back in cell order, first a's weapon and then c's armor.
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword2|1", "Armor2|0"}));
    Seconds(1);
    // Only the trained hero stands again, in its class.
    HeroView* trained = UnitOf("b");
    ASSERT_NE(trained, nullptr);
    EXPECT_EQ(trained->Rank(), "Warrior");
    EXPECT_EQ(trained->Lvl(), 6);
    EXPECT_EQ(UnitOf("a"), nullptr);
    EXPECT_EQ(UnitOf("c"), nullptr);
    // The merge goes on after the new unit stands. Only when it has run out are the three cells
    // expected to be empty again.
    Seconds(4);
    EXPECT_EQ(w->FilledCount(), 0);
    EXPECT_FALSE(w->UpgradeAvailable());
}

TEST_F(TrainingTest, TooFewCoinsMergeNothingAndSayWhy) {
    std::vector<HeroView*> heroes;
    for (const char* name : {"a", "b", "c"}) heroes.push_back(Spawn(name, "", 2));
    // One coin below the price of 180, the closest amount that must still be refused.
    saver.soft = 179;
    HWTrainingHeroAndChangeClass* w = OpenTraining("Warrior");
    ASSERT_NE(w, nullptr);
    for (HeroView* h : heroes) w->Add(*h);
    w->OnUpgrade();
    Seconds(0.5f);
    EXPECT_EQ(saver.soft, 179);
    for (const HeroData& h : saver.heroes) {
        EXPECT_EQ(h.rank, "");
        EXPECT_FALSE(h.consumed);
    }
    EXPECT_TRUE(w->_refused->gameObject().activeSelf());
    EXPECT_EQ(w->FilledCount(), 3);
    // Availability depends on the filled cells and not on the purse. The price is checked on the
    // press, so a refused merge leaves the heroes placed and can be pressed again.
    EXPECT_TRUE(w->UpgradeAvailable());
    // With the shop placed, the refusal opens it where coins come from.
    recorded::HPShop& shop = PlaceShop();
    w->OnUpgrade();
    Seconds(0.5f);
    ASSERT_EQ(shop.shown.size(), 1u);
    // The coin refusal passes the shop one argument, the category to open on.
    ASSERT_EQ(shop.shown[0].size(), 1u);
    EXPECT_EQ(std::any_cast<CategoryShopType>(shop.shown[0][0]), CategoryShopType::TIME_REWIND);
    EXPECT_EQ(saver.soft, 179);
}

// Opened on the class change tab, or with a class the picker does not know,
// the training offers its first class, and a merge never leaves an empty rank.
TEST_F(TrainingTest, WithoutAKnownClassTheTrainingOffersTheFirstAndTrainsIntoIt) {
    // Enough for both rounds, which cost 360 together, so the purse is not filled again in
    // between.
    saver.soft = 1000;
    // The flag picks the way of opening. When it is false the text only labels the trace and never
    // reaches the window.
    const std::vector<std::pair<const char*, bool>> openings{{"no class, change tab first", false}, {"Mage", true}};
    int round = 0;
    for (const auto& [opening, withName] : openings) {
        SCOPED_TRACE(opening);
        std::vector<HeroView*> heroes;
        // The round number keeps names unique, a0 and then a1, because records of earlier rounds
        // stay in the saver.
        for (const char* name : {"a", "b", "c"}) heroes.push_back(Spawn(name + std::to_string(round), "", 3));
        HWTrainingHeroAndChangeClass* w = withName ? OpenTraining(opening) : OpenChange();
        ASSERT_NE(w, nullptr);
        if (!w->IsTraining()) {
            w->OnToTraining();
            Seconds(0.5f);
        }
        ASSERT_TRUE(w->IsTraining());
        EXPECT_EQ(w->_training->CurrentClassName, "Warrior");
        for (HeroView* h : heroes) w->Add(*h);
        w->OnUpgrade();
        Seconds(1);
        int kept = 0;
        // Each round adds three records and consumed ones are kept, so round 1 starts at index 3
        // and skips the hero trained in round 0.
        for (size_t i = static_cast<size_t>(3 * round); i < saver.heroes.size(); ++i)
            if (!saver.heroes[i].consumed) {
                ++kept;
                EXPECT_EQ(saver.heroes[i].rank, "Warrior");
            }
        EXPECT_EQ(kept, 1);
        w->Hide();
        Seconds(1);
        ++round;
    }
}

// A placed hero who falls while the merge runs stops it before it is paid;
// the two still standing keep their cells.
TEST_F(TrainingTest, AHeroLostDuringTheMergeStopsItBeforeItIsPaid) {
    std::vector<HeroView*> heroes;
    for (const char* name : {"a", "b", "c"}) heroes.push_back(Spawn(name, "", 3));
    saver.soft = 500;
    HWTrainingHeroAndChangeClass* w = OpenTraining("Warrior");
    ASSERT_NE(w, nullptr);
    for (HeroView* h : heroes) w->Add(*h);
    w->OnUpgrade();
    // No time passes between the press and this death, so the hero falls after the merge has begun
    // but before the coins are taken.
    heroes[1]->gameObject().GetComponentInChildren<DamageTaker>(true)->Die(false);
    Seconds(1);
    EXPECT_EQ(saver.soft, 500);
    for (const HeroData& h : saver.heroes) {
        EXPECT_FALSE(h.consumed);
        EXPECT_EQ(h.rank, "");
    }
    // The survivors are not moved together: cell 1 stays empty between them.
    EXPECT_EQ(w->Placed(0), heroes[0]);
    EXPECT_EQ(w->Placed(1), nullptr);
    EXPECT_EQ(w->Placed(2), heroes[2]);
    EXPECT_FALSE(w->UpgradeAvailable());
}

// Each refused hero breaks one rule, while the first meets them all. Spawn takes a level one below
// the shown one, so 2 is the lowest that passes and 1 fails.
TEST_F(TrainingTest, OnlyWholeUnbusyClasslessHeroesOfLevelThreeCanBePicked) {
    HeroView* ok = Spawn("ok", "", 2);
    HeroView* low = Spawn("low", "", 1);
    HeroView* hurt = Spawn("hurt", "", 2);
    HeroView* busy = Spawn("busy", "", 2);
    HeroView* warrior = Spawn("warrior", "Warrior", 2);
    HeroView* archer = Spawn("archer", "Archer", 2);
    // A single missing hit point already counts as hurt.
    hurt->SetCurrentHp(hurt->MaxHp() - 1);
    TeamTarget target;
    // Being listed in the team of a mark is what makes this hero busy; its own data stays the same
    // as that of the accepted hero.
    target.team->emplace_back(&busy->gameObject());
    TeamController::Marks().push_back({&target, Engine::Ref<Engine::Component>(factory)});
    struct Case {
        HeroView* hero;
        bool can;
    };
    for (const Case c : {Case{ok, true}, Case{low, false}, Case{hurt, false}, Case{busy, false}, Case{warrior, false},
                         Case{archer, false}}) {
        SCOPED_TRACE(c.hero->UnitName);
        EXPECT_EQ(HWTrainingHeroAndChangeClass::CanTrain(*c.hero), c.can);
    }
}

TEST_F(TrainingTest, APlacedHeadTappedAgainLeavesItsCellAndSwitchingTabsFreesAll) {
    HeroView* a = Spawn("a", "", 2);
    HeroView* b = Spawn("b", "", 2);
    HeroView* c = Spawn("c", "", 2);
    HWTrainingHeroAndChangeClass* w = OpenTraining("Archer");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->_training->CurrentClassName, "Archer");
    for (HeroView* h : {a, b, c}) w->Add(*h);
    ASSERT_TRUE(w->UpgradeAvailable());
    // Add works as a toggle: a hero already in a cell is taken out, and the other two keep their
    // places.
    w->Add(*b);
    EXPECT_EQ(w->Placed(1), nullptr);
    EXPECT_FALSE(w->UpgradeAvailable());
    EXPECT_FALSE(w->_btnUpgrade->interactable());
    w->Add(*b);  // back into the free cell
    EXPECT_EQ(w->Placed(1), b);

    w->OnToChangeClass();
    Seconds(0.5f);
    EXPECT_FALSE(w->IsTraining());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->Placed(i), nullptr);
        EXPECT_TRUE(w->_cellsHero[static_cast<size_t>(i)]->IsFree());
        // Besides the bookkeeping, the preview built under the cell must be gone too.
        EXPECT_EQ(w->_cellsHero[static_cast<size_t>(i)]->ParentHeroTransform()->childCount(), 0);
    }
    // With the cells emptied by the tab switch, a press on the training button must consume
    // nobody.
    w->OnUpgrade();
    Seconds(0.5f);
    for (const HeroData& h : saver.heroes) EXPECT_FALSE(h.consumed);
}

TEST_F(TrainingTest, TheTrainingPickerStepsLeftFromTheLastClassAndRightOnlyWithTheBarracks) {
    HWTrainingHeroAndChangeClass* w = OpenTraining("Archer");
    ASSERT_NE(w, nullptr);
    TrainingGroup& picker = *w->_training;
    EXPECT_TRUE(picker._btnLeft->interactable());
    EXPECT_FALSE(picker._btnRight->interactable());
    picker.OnLeft();
    EXPECT_EQ(picker.CurrentClassName, "Warrior");
    EXPECT_FALSE(picker._btnLeft->interactable());
    EXPECT_FALSE(picker._btnRight->interactable());
    saver.savedSlots.emplace_back("Barracks", 0);
    // Warrior is the first class, so this step cannot move further left. It makes the picker set
    // its buttons again, now with the Barracks among the saved slots.
    picker.OnLeft();
    EXPECT_TRUE(picker._btnRight->interactable());
    EXPECT_EQ(picker._className->text(), "Class: <color=#FF744F>Warrior");
}

// Follows one change from pick to respawn. The price and the new rank are expected at once, while
// the unit is replaced only after a wait.
TEST_F(TrainingTest, ClassChangeRespawnsTheHeroInItsNewClassWithNameLevelAndItems) {
    HeroView* hero = Spawn("w", "Warrior", 5);
    Spawn("plain", "", 3);
    saver.heroes[0].weapon = "Sword2|1";
    saver.hard = 7;
    HWTrainingHeroAndChangeClass* w = OpenChange();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsTraining());
    ChangeHeroClassGroup& picker = *w->_changeHeroClass;
    w->ClickChangeHero(*hero);
    // The picker shows the hero's own class: checked, faded, the change refused.
    EXPECT_TRUE(picker._check->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(picker._classIcon->color().a, 0.2f);
    EXPECT_FALSE(w->_btnChange->interactable());
    picker.OnRight();
    EXPECT_FALSE(picker._check->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(picker._classIcon->color().a, 1.f);
    EXPECT_TRUE(w->_btnChange->interactable());
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "class_change.png"));

    w->OnChange();
    // 7 gems less the price of 5 leave 2, with no time stepped since the press.
    EXPECT_EQ(saver.hard, 2);
    EXPECT_EQ(saver.heroes[0].rank, "Archer");
    Seconds(5);
    HeroView* again = UnitOf("w");
    ASSERT_NE(again, nullptr);
    // The old object dies and another one is spawned from the same record, so a pointer held from
    // before the change no longer names the hero.
    EXPECT_NE(again, hero);
    EXPECT_EQ(again->Rank(), "Archer");
    EXPECT_EQ(again->Lvl(), 5);
    EXPECT_EQ(saver.heroes[0].weapon, "Sword2|1");
    // The window moves its pick to the new unit by itself, without another tap.
    EXPECT_EQ(w->HeroOnChange(), again);
    // A second change of the same pick is refused while its own class shows, and the gems stay.
    w->OnChange();
    EXPECT_EQ(saver.hard, 2);
}

TEST_F(TrainingTest, TooFewGemsChangeNoClassAndOpenTheShop) {
    HeroView* hero = Spawn("w", "Warrior", 2);
    // One gem short of the price of 5.
    saver.hard = 4;
    recorded::HPShop& shop = PlaceShop();
    HWTrainingHeroAndChangeClass* w = OpenChange();
    ASSERT_NE(w, nullptr);
    w->ClickChangeHero(*hero);
    w->_changeHeroClass->OnRight();
    // As in training, the button stays available without the means to pay, and the refusal comes
    // on the press.
    ASSERT_TRUE(w->ChangeAvailable());
    w->OnChange();
    Seconds(1);
    EXPECT_EQ(saver.hard, 4);
    EXPECT_EQ(saver.heroes[0].rank, "Warrior");
    EXPECT_EQ(UnitOf("w"), hero);
    EXPECT_EQ(Text(w->_refused), "Not enough gems");
    ASSERT_EQ(shop.shown.size(), 1u);
    // Unlike the refusal for coins, the one for gems opens the shop without a category.
    EXPECT_TRUE(shop.shown[0].empty());
}

TEST_F(TrainingTest, TappingThePickedHeroAgainClearsThePickAndTheChangeDoesNothing) {
    HeroView* hero = Spawn("w", "Warrior", 2);
    saver.hard = 50;
    HWTrainingHeroAndChangeClass* w = OpenChange();
    ASSERT_NE(w, nullptr);
    w->ClickChangeHero(*hero);
    w->_changeHeroClass->OnRight();
    ASSERT_TRUE(w->ChangeAvailable());
    w->ClickChangeHero(*hero);
    // A short step lets the removed preview leave its parent before the children are counted.
    Seconds(0.05f);
    EXPECT_EQ(w->HeroOnChange(), nullptr);
    EXPECT_EQ(w->_changeHeroClass->ParentHero()->transform().childCount(), 0);
    w->OnChange();
    // 50 gems would cover the price, so it is the missing pick alone that stops the change.
    EXPECT_EQ(saver.hard, 50);
    EXPECT_EQ(saver.heroes[0].rank, "Warrior");
}

}  // namespace
