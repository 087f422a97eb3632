/*
 * Drives the upgrade window through the shared castle fixture: a test prepares the save and the
 * model, opens the window by building id, taps its buttons and checks widgets, slots and coins.
 * Tables and slots are set before MakeCastle, and coins before the window opens, because the
 * window reads them while it fills itself. The cases cover price display, repeated taps, the
 * castle-level marker, the fallback selection, an empty list and the action button.
 */
#include "castle/HWBuildingInfo.h"

#include "castle/CastleWindowsFixture.h"
#include "castle/UpgradeCastle.h"

#include <gtest/gtest.h>

namespace {

class HWBuildingInfoTest : public CastleWindowsFixture {
protected:
    HWBuildingInfo* OpenInfo(const std::string& id) { return Open<HWBuildingInfo>("HWBuildingInfo", {id}); }
    // Returns null for a building that is not offered. The pointer is good only until the next
    // purchase, which rebuilds the entries.
    UpgradeButton* Entry(HWBuildingInfo& w, const std::string& id) {
        for (auto& e : w.UpgradeButtons)
            if (e && e->GetUpgradeCastle()->Name == id) return e.Get();
        return nullptr;
    }
};

TEST_F(HWBuildingInfoTest, ThePriceStripFollowsTheSavedCoins) {
    Tables("Castle,Castle,The keep.,1500,2000,\"1,5\",,\n");
    MakeCastle();
    struct Case {
        int coins;
        const char* price;
        ButtonState state;
        const char* strip;
    };
    // The offered level costs 1500, shown as 1.5K, so the cases sit one coin below the price and
    // exactly on it. The failing case goes first, because a purchase leaves a Castle slot behind.
    for (const Case& c : {Case{1499, "1.5K <sprite=4>", ButtonState::DISABLED, "strip_dark"},
                          Case{1500, "1.5K <sprite=0>", ButtonState::NORMAL, "strip_green"}}) {
        SCOPED_TRACE(c.coins);
        saver.soft = c.coins;
        HWBuildingInfo* w = OpenInfo("Castle");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Text(w->_buyUpgrade->_price), c.price);
        EXPECT_EQ(w->_buyUpgrade->_button->interactable(), c.state == ButtonState::NORMAL);
        EXPECT_EQ(w->_strip->sprite(), c.strip);
        Tap(w->_buyUpgrade.Get());  // a tap that arrives anyway pays only what the wallet holds
        EXPECT_EQ(SlotOf("Castle") != nullptr, c.coins >= 1500);
        // The window is removed and a frame passes, so the next case opens a fresh one with its
        // own coin count.
        Engine::Object::Destroy(&w->gameObject());
        Frame();
    }
}

TEST_F(HWBuildingInfoTest, BuyingKeepsTheSelectionWithItsNextLevel) {
    saver.level = 1;  // the second game level offers the barracks
    saver.soft = 100000;
    Slot("Castle", 0);
    MakeCastle();
    HWBuildingInfo* w = OpenInfo("Castle");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Current()->Name, "Castle");
    // A slot at level 0 is already built, so level 1 is the one on offer.
    EXPECT_EQ(w->Level(), 1);
    EXPECT_EQ(Text(w->_levelText), "<size=42>1</size> <#0000>Castle");
    const int price = w->Current()->upgradeLevel->GetPrice(1);
    Tap(w->_buyUpgrade.Get());
    EXPECT_EQ(SlotOf("Castle")->level, 1);
    EXPECT_EQ(saver.soft, 100000 - price);
    EXPECT_EQ(w->Current()->Name, "Castle");
    // The purchase rebuilt the list and clicked the castle again, now with level 2 on offer.
    EXPECT_EQ(w->Level(), 2);
    // The same frame's second tap (a double tap) buys nothing more; a later one does.
    Tap(w->_buyUpgrade.Get());
    EXPECT_EQ(SlotOf("Castle")->level, 1);
    // Half a second outlasts the 0.25 s guard, so the next tap counts.
    Seconds(0.5f);
    Tap(w->_buyUpgrade.Get());
    EXPECT_EQ(SlotOf("Castle")->level, 2);
}

TEST_F(HWBuildingInfoTest, ABuildingAboveTheCastleIsMarkedButStillBuyable) {
    saver.level = 1;
    saver.soft = 100000;
    Slot("Castle", 1);
    Slot("Barracks", 1);
    MakeCastle();
    HWBuildingInfo* w = OpenInfo("Barracks");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Level(), 2);
    // The castle stands at 1 and the barracks are offered level 2, so the marker shows while the
    // buy button stays normal.
    EXPECT_TRUE(w->_buttonNeedCastle->activeSelf());
    EXPECT_EQ(Entry(*w, "Barracks")->_up->GetComponent<Engine::Image>()->sprite(), "marker_up_off");
    EXPECT_EQ(w->_buyUpgrade->State(), ButtonState::NORMAL);
    Tap(w->_buyUpgrade.Get());
    EXPECT_EQ(SlotOf("Barracks")->level, 2);
    // The castle is never held back: its entry stays lit.
    EXPECT_EQ(Entry(*w, "Castle")->_up->GetComponent<Engine::Image>()->sprite(), "marker_up_on");
    EXPECT_FALSE(w->_buttonNeedCastle->activeSelf() && w->Current()->Name == "Castle");
}

TEST_F(HWBuildingInfoTest, AnUnknownIdSelectsTheFirstEntry) {
    MakeCastle();
    // No offer has this name, so nothing is remembered and the first entry is clicked.
    HWBuildingInfo* w = OpenInfo("Stables");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->UpgradeButtons.empty());
    EXPECT_EQ(w->Current(), w->UpgradeButtons.front()->GetUpgradeCastle());
    EXPECT_TRUE(w->_upgradePanel->activeSelf());
}

TEST_F(HWBuildingInfoTest, WithoutOffersTheDetailIsHidden) {
    Tables("Copper,Copper Mine,,150,200,\"1,4\",,\n");  // map buildings are never offered here
    MakeCastle();
    HWBuildingInfo* w = OpenInfo("Castle");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->UpgradeButtons.empty());
    EXPECT_FALSE(w->_upgradePanel->activeSelf());
    // With no entry to click, nothing becomes current, and the tap below has no offer to buy.
    EXPECT_EQ(w->Current(), nullptr);
    Tap(w->_buyUpgrade.Get());
    EXPECT_TRUE(saver.savedSlots.empty());
}

TEST_F(HWBuildingInfoTest, TheActionButtonOpensTrainingOrTheForge) {
    // Empty templates are enough here, since the test only looks for their clones by name.
    for (const char* t : {"HWInventory", "HWTrainingHeroAndChangeClass"}) {
        rt.RegisterTemplate(t, [](Engine::GameObject&) {});
        host->_windowsPrefabs.emplace_back(t);
    }
    saver.level = 1;
    saver.soft = 100000;
    MakeCastle();
    // These scene entries carry an action text, and that is what makes the training button appear
    // for their buildings.
    for (const char* id : {"Barracks", "Forgery"}) {
        UpgradeCastle& entry = castle->UpgradeCastles.emplace_back();
        entry.Name = id;
        entry.ActionButtonText = "Go";
    }
    HWBuildingInfo* w = OpenInfo("Castle");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->trainingButton->gameObject().activeSelf());  // the castle has no action
    // Called directly because the button is hidden; the castle matches none of the handled names,
    // so no window opens.
    w->ClickTraining();
    EXPECT_EQ(Engine::GameObject::Find("HWTrainingHeroAndChangeClass(Clone)"), nullptr);
    for (const auto& [id, opened] :
         {std::pair{"Barracks", "HWTrainingHeroAndChangeClass(Clone)"}, std::pair{"Forgery", "HWInventory(Clone)"}}) {
        SCOPED_TRACE(id);
        // Selecting the entry first makes it current, and the action button decides by the current
        // building's name.
        Entry(*w, id)->Click();
        EXPECT_TRUE(w->trainingButton->gameObject().activeSelf());
        Tap(w->trainingButton.Get());
        EXPECT_NE(Engine::GameObject::Find(opened), nullptr);
    }
}

}  // namespace
