/*
 * Tests the castle screen together with the windows reached from it: the royal building window,
 * the skins window and the bottom bar. Tests fill the save, call MakeCastle, open a window through
 * the host and then tap, letting frames or seconds pass wherever windows open, close or rebuild.
 * SkinsTest builds on the first fixture and starts with the skins window already open. Slot levels
 * count from 0 in the save, while the labels on screen count from 1.
 */
#include "castle/HWKingdom.h"

#include "castle/CastleWindowsFixture.h"
#include "castle/HPBottom.h"
#include "castle/HPBottomBuilder.h"
#include "castle/HWBuildingSkins.h"
#include "castle/HWRayalBuilding.h"
#include "castle/ItemHWBuildingSkins.h"
#include "castle/PriceUtils.h"
#include "castle/RoyalBuilding.h"
#include "platform/ui/PointerEvents.h"

#include <gtest/gtest.h>

namespace {

// The castle screen with its buildings, the royal building window and the
// skins window.
class HWKingdomTest : public CastleWindowsFixture {
protected:
    // Gives the new window two frames to start before looking for it, because its Start is what
    // opens the buildings.
    HWKingdom* OpenKingdom() {
        host->CreateWindowNamed("HWKingdom");
        Frame();
        Frame();
        return Find<HWKingdom>();
    }
    RoyalBuilding* Building(const std::string& id) {
        for (RoyalBuilding* b : rt.FindObjectsOfType<RoyalBuilding>())
            if (b->_buildingId == id) return b;
        return nullptr;
    }
    void Click(RoyalBuilding* b) {
        // A fatal assertion leaves only this helper; the calling test is marked failed but runs
        // on.
        ASSERT_NE(b, nullptr);
        Engine::PointerEventData e;
        b->OnPointerClick(e);
        Frame();
    }
    HWRayalBuilding* OpenRoyal(const std::string& id) { return Open<HWRayalBuilding>("HWRayalBuilding", {id}); }
    std::string Figure(const std::string& id) {
        // A missing building or figure gives an empty name, so the comparison fails instead of
        // following a null pointer.
        RoyalBuilding* b = Building(id);
        return b && b->_armature ? b->_armature->gameObject().Name() : std::string();
    }
};

TEST_F(HWKingdomTest, EnteringOpensEveryOfferedBuildingFree) {
    saver.soft = 5;
    MakeCastle();
    ASSERT_NE(OpenKingdom(), nullptr);
    for (const char* id : {"Castle", "Mill", "House", "Barracks"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(SlotOf(id), nullptr);
        EXPECT_EQ(SlotOf(id)->level, 0);
        EXPECT_EQ(Building(id)->State(), RoyalBuildingState::BUILT);
        EXPECT_EQ(Text(Building(id)->_levelNumb), "1");
    }
    // The buildings were opened without payment, so the five coins are untouched.
    EXPECT_EQ(saver.soft, 5);
    EXPECT_EQ(Figure("Castle"), "KingdomCastle_1");
}

TEST_F(HWKingdomTest, UntilTheFirstCastleUpgradeOnlyTheCastleAnswersATap) {
    Slot("Castle", 0);
    Slot("Mill", 0);
    MakeCastle();
    ASSERT_NE(OpenKingdom(), nullptr);
    // The saved flag is still unset here, so the tap on the mill must open nothing.
    Click(Building("Mill"));
    EXPECT_EQ(Find<HWRayalBuilding>(), nullptr);
    Click(Building("Castle"));
    ASSERT_NE(Find<HWRayalBuilding>(), nullptr);
    EXPECT_EQ(Find<HWRayalBuilding>()->UnitName(), "Castle");
    Find<HWRayalBuilding>()->Hide();
    // Lets the closed window disappear, so the lookup below cannot find the castle's window again.
    Seconds(1);
    saver.clickUpgradeButton = true;
    Click(Building("Mill"));
    ASSERT_NE(Find<HWRayalBuilding>(), nullptr);
    EXPECT_EQ(Find<HWRayalBuilding>()->UnitName(), "Mill");
}

// The training school is the barracks: a tap on it opens the training on its
// class, the forge opens the forge, any other building its upgrade window.
TEST_F(HWKingdomTest, TheBarracksOpenTheTrainingAndTheForgeryTheForge) {
    for (const char* t : {"HWInventory", "HWTrainingHeroAndChangeClass"}) {
        rt.RegisterTemplate(t, [](Engine::GameObject&) {});
        host->_windowsPrefabs.emplace_back(t);
    }
    saver.clickUpgradeButton = true;
    for (const char* id : {"Castle", "Barracks", "Forgery", "Mill"}) Slot(id, 0);
    MakeCastle();
    ASSERT_NE(OpenKingdom(), nullptr);
    for (const auto& [id, opened] :
         {std::pair{"Barracks", "HWTrainingHeroAndChangeClass(Clone)"}, std::pair{"Forgery", "HWInventory(Clone)"}}) {
        SCOPED_TRACE(id);
        Click(Building(id));
        // These two buildings skip the royal window and go straight to their own, which the next
        // check confirms.
        EXPECT_NE(Engine::GameObject::Find(opened), nullptr);
        EXPECT_EQ(Find<HWRayalBuilding>(), nullptr);
    }
    Click(Building("Mill"));
    ASSERT_NE(Find<HWRayalBuilding>(), nullptr);
    EXPECT_EQ(Find<HWRayalBuilding>()->UnitName(), "Mill");
}

TEST_F(HWKingdomTest, ClosingTwiceShowsTheHudOnce) {
    MakeCastle();
    HWKingdom* w = OpenKingdom();
    ASSERT_NE(w, nullptr);
    int shown = 0;
    Engine::GameObject* counter = Engine::GameObject::Create("Counter");
    // Counts only events carrying true, which are the ones Hide sends. The subscription comes
    // after the screen has opened, so the events from Show play no part.
    Dispatcher::OnRightPanelShowHide += Engine::Delegate<const std::any&>::Owned(counter, [&](const std::any& a) {
        if (std::any_cast<bool>(a)) ++shown;
    });
    w->Hide();
    // Stopped by the closing flag before it sends anything.
    w->Hide();
    EXPECT_EQ(shown, 1);
    Seconds(1);
    EXPECT_EQ(Find<HWKingdom>(), nullptr);
}

// However the castle screen opens (the map's sign or the bar) and closes (its
// own close or the bar's battle button), the bar offers the way back and the
// castle check follows.
TEST_F(HWKingdomTest, TheBottomBarFollowsTheCastleScreenHoweverItOpensAndCloses) {
    saver.spendXp = true;
    MakeCastle();
    HPBottom* bar = BuildHPBottom(host->gameObject(), *host);
    Frame();
    ASSERT_FALSE(bar->IsKingdom());

    HWKingdom* w = OpenKingdom();  // as the sign opens it
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(bar->IsKingdom());
    EXPECT_EQ(bar->transform().GetSiblingIndex(), host->transform().childCount() - 1);  // over the screen
    Tap(w->_brnClose.Get());
    EXPECT_FALSE(bar->IsKingdom());
    // When the screen closes itself, the bar returns at once and its castle button answers without
    // a wait.
    EXPECT_TRUE(bar->_btnCastle->GetComponent<Engine::CanvasGroup>()->interactable);
    Seconds(1);
    ASSERT_EQ(Find<HWKingdom>(), nullptr);

    Tap(bar->_btnCastle.Get());
    Seconds(0.5f);
    w = Find<HWKingdom>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(bar->IsKingdom());
    Tap(w->_brnClose.Get());
    EXPECT_FALSE(bar->IsKingdom());
    Seconds(1);

    Tap(bar->_btnCastle.Get());
    // Only two frames pass here instead of half a second, so the screen exists while the bar is
    // still switching.
    Frame();
    Frame();
    ASSERT_NE(Find<HWKingdom>(), nullptr);
    Tap(Find<HWKingdom>()->_brnClose.Get());  // closed during the bar's switch
    Seconds(0.5f);
    EXPECT_FALSE(bar->IsKingdom());
    EXPECT_TRUE(bar->_btnCastle->GetComponent<Engine::CanvasGroup>()->interactable);

    Tap(bar->_btnCastle.Get());
    Seconds(0.5f);
    Tap(bar->_btnBattle.Get());  // the bar's own switch keeps its 0.28 s
    EXPECT_FALSE(bar->_btnCastle->GetComponent<Engine::CanvasGroup>()->interactable);
    EXPECT_EQ(bar->_btnBattle->GetComponent<Engine::CanvasGroup>()->alpha, 1);
    // Half a second outlasts the 0.28 s switch, after which both the bar and the screen have
    // settled.
    Seconds(0.5f);
    EXPECT_FALSE(bar->IsKingdom());
    EXPECT_EQ(Find<HWKingdom>(), nullptr);
}

TEST_F(HWKingdomTest, RoyalWindowStopsAtLevelIndexNineteen) {
    // With this many coins the price cannot be the reason why the tap buys nothing.
    saver.soft = 1000000000;
    Slot("Castle", 19);
    MakeCastle();
    HWRayalBuilding* w = OpenRoyal("Castle");
    ASSERT_NE(w, nullptr);
    // A slot at 19 would go to 20, which this window no longer sells, so the tap below must leave
    // level and coins alone.
    EXPECT_EQ(w->LastUpgradeCastle().second, 20);
    EXPECT_EQ(Text(w->_header), "");  // the template's content stays
    Tap(w->_btnUpgrade.Get());
    EXPECT_EQ(SlotOf("Castle")->level, 19);
    EXPECT_EQ(saver.soft, 1000000000);
}

TEST_F(HWKingdomTest, RoyalWindowHoldsBackABuildingAboveTheCastle) {
    saver.soft = 100000;
    Slot("Castle", 0);
    Slot("Barracks", 0);
    MakeCastle();
    HWRayalBuilding* w = OpenRoyal("Barracks");
    ASSERT_NE(w, nullptr);
    // With both slots at 0 the barracks would rise above the castle, so the build button replaces
    // the upgrade button and, disabled, names what is needed first.
    EXPECT_TRUE(w->_btnBuild->gameObject().activeSelf());
    EXPECT_FALSE(w->_btnUpgrade->gameObject().activeSelf());
    EXPECT_EQ(Text(w->_btnBuild->_price), "Upgrade\nCastle");
    EXPECT_FALSE(w->_btnBuild->_button->interactable());
    Tap(w->_btnBuild.Get());
    EXPECT_EQ(SlotOf("Barracks")->level, 0);
    EXPECT_EQ(saver.soft, 100000);
}

TEST_F(HWKingdomTest, RoyalWindowUpgradesTheCastleAndShowsTheNextLevel) {
    saver.soft = 100000;
    Slot("Castle", 0);
    MakeCastle();
    ASSERT_NE(OpenKingdom(), nullptr);
    HWRayalBuilding* w = OpenRoyal("Castle");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w->_levelNumb), "1");
    // The slot stands at 0, so the price asked is that of level 1.
    const int price = castle->Get("Castle")->upgradeLevel->GetPrice(1);
    EXPECT_EQ(Text(w->_btnUpgrade->_price), PriceUtils::ConvrsionMoneyText(price) + " <sprite=0>");
    Tap(w->_btnUpgrade.Get());
    Tap(w->_btnUpgrade.Get());  // a double tap buys once
    EXPECT_EQ(SlotOf("Castle")->level, 1);
    EXPECT_EQ(saver.soft, 100000 - price);
    // Slot level 1 is shown as 2, in the window and on the building behind it alike.
    EXPECT_EQ(Text(w->_levelNumb), "2");
    EXPECT_EQ(Text(Building("Castle")->_levelNumb), "2");
}

// Reaches the skins window the way a player does, through the castle's royal window and its change
// button. Fatal assertions can't be used in a constructor, so each test checks the skins pointer
// first.
class SkinsTest : public HWKingdomTest {
protected:
    SkinsTest() {
        saver.hard = 500;
        Slot("Castle", 0);
        MakeCastle();
        OpenKingdom();
        royal = OpenRoyal("Castle");
        Tap(royal->_btnChangeSkin.Get());
        Frame();
        skins = Find<HWBuildingSkins>();
    }
    // The rows in order, once the replaced ones are gone.
    std::vector<ItemHWBuildingSkins*> Rows() {
        Frame();
        std::vector<ItemHWBuildingSkins*> rows;
        if (skins && skins->_parent)
            for (int k = 0; k < skins->_parent->transform().childCount(); ++k)
                rows.push_back(
                    skins->_parent->transform().GetChild(k)->gameObject().GetComponent<ItemHWBuildingSkins>());
        return rows;
    }
    // Goes through Rows, so a frame passes on each call before the states are read.
    std::vector<ItemBSState> States() {
        std::vector<ItemBSState> states;
        for (ItemHWBuildingSkins* r : Rows()) states.push_back(r->State());
        return states;
    }

    HWRayalBuilding* royal = nullptr;
    HWBuildingSkins* skins = nullptr;
};

TEST_F(SkinsTest, TheBasicLookIsInUseAndTheOthersAreLocked) {
    ASSERT_NE(skins, nullptr);
    // A fresh slot has look 0 selected and owns neither of the other two.
    EXPECT_EQ(States(), (std::vector{ItemBSState::SELECT, ItemBSState::LOCK, ItemBSState::LOCK}));
    EXPECT_EQ(Text(Rows()[0]->_description), "Basic view of the building");
    EXPECT_EQ(Text(Rows()[2]->_btnBuy->_price), "300<sprite=\"icons_currency\" index=6>");
}

TEST_F(SkinsTest, BuyingTheThirdLookPaysRedrawsAndClosesBothWindows) {
    ASSERT_NE(skins, nullptr);
    skins->Buy(2);
    skins->Buy(2);  // a second tap before the rows are rebuilt
    // The first call takes 300 of the 500 gems. The second stops at the ownership check, before
    // the price is considered, so the shop does not open either.
    EXPECT_EQ(saver.hard, 200);
    // Ownership of look 2 is kept in hasLux, and that of look 1 in hasImproved.
    EXPECT_TRUE(SlotOf("Castle")->hasLux);
    EXPECT_EQ(SlotOf("Castle")->selected, 2);
    EXPECT_EQ(States(), (std::vector{ItemBSState::UNLOCK, ItemBSState::LOCK, ItemBSState::SELECT}));
    // Figure names run one ahead of the index, so look 2 is drawn as figure 3.
    EXPECT_EQ(Figure("Castle"), "KingdomCastle_3");
    // The windows close after a delay: still open after 0.1 s, both gone 1.5 s later.
    Seconds(0.1f);
    EXPECT_NE(Find<HWRayalBuilding>(), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(Find<HWBuildingSkins>(), nullptr);
    EXPECT_EQ(Find<HWRayalBuilding>(), nullptr);
}

TEST_F(SkinsTest, TooFewGemsChangeNothingAndAnOwnedLookIsFree) {
    ASSERT_NE(skins, nullptr);
    // One gem short of the price of look 1, which is 100.
    saver.hard = 99;
    skins->Buy(1);
    EXPECT_EQ(saver.hard, 99);
    EXPECT_FALSE(SlotOf("Castle")->hasImproved);
    saver.hard = 100;
    skins->Buy(1);
    EXPECT_EQ(saver.hard, 0);
    // Going back to an owned look costs nothing, and the look bought before stays owned.
    skins->Select(0);
    EXPECT_EQ(saver.hard, 0);
    EXPECT_EQ(SlotOf("Castle")->selected, 0);
    EXPECT_TRUE(SlotOf("Castle")->hasImproved);
    EXPECT_EQ(Figure("Castle"), "KingdomCastle_1");
}

}  // namespace
