/*
 * Exercises the rebuild window through real taps on its buy button and then reads the results from
 * the saver, the ruin's sprite and the window's texts. The cases cover the free rebuild during the
 * tutorial, the tax office that comes with the copper mine, and a paid upgrade at the edge of the
 * balance.
 */
#include "castle/HWReBildingInfo.h"

#include "battle/UnitInfo.h"
#include "castle/CastleWindowsFixture.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class HWReBildingInfoTest : public CastleWindowsFixture {
protected:
    // The ruin and its plate are made anew for each test. The mines quest needs an entry here,
    // since MinesQuest reads the front of the list.
    HWReBildingInfoTest() {
        ruin = MakeCopperRuin(&label);
        saver.questSaverData.emplace_back(QuestType::GoldMines, 3);
    }
    // Init takes the plate at index 0 and the ruin at index 1, both as Ref values, so raw pointers
    // are wrapped first.
    HWReBildingInfo* OpenRebuild() {
        return Open<HWReBildingInfo>(
            "HWReBildingInfo", {std::any(Engine::Ref<UnitInfo>(label)), std::any(Engine::Ref<RebuildView>(ruin))});
    }
    int MinesQuest() const { return saver.questSaverData.front().Value(); }

    RebuildView* ruin = nullptr;
    UnitInfo* label = nullptr;
};

TEST_F(HWReBildingInfoTest, UntilTheTutorialRecordsItsStepARebuildIsFree) {
    MakeCastle();
    // An empty optional tells "hook never called" apart from "called with false".
    std::optional<bool> rebuildClick;
    CastleHooks::Get().tutorRebuildClick = [&](bool isMine) { rebuildClick = isMine; };
    HWReBildingInfo* w = OpenRebuild();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->_buyUpgrade->_button->interactable());
    EXPECT_EQ(Text(w->_buyUpgrade->_price), "");
    EXPECT_EQ(Text(w->_name), "Rebuild to Copper Mine");
    EXPECT_EQ(Text(w->_levelText), "Lvl. 1");
    Tap(w->_buyUpgrade.Get());
    ASSERT_NE(SlotOf("Copper"), nullptr);
    EXPECT_EQ(SlotOf("Copper")->level, 0);
    EXPECT_EQ(saver.rebuilded, std::vector<std::string>{"Copper"});
    EXPECT_EQ(MinesQuest(), 1);
    EXPECT_EQ(rebuildClick, std::optional<bool>(true));
    EXPECT_EQ(ruin->GetComponent<Engine::SpriteRenderer>()->sprite, "buildings/Copper");
    EXPECT_TRUE(w->IsClosing());
    Tap(w->_buyUpgrade.Get());  // a second tap while it closes
    EXPECT_EQ(SlotOf("Copper")->level, 0);
    // Closing takes time: the window still answers IsClosing right after the tap and is gone
    // within a second.
    Seconds(1);
    EXPECT_EQ(Find<HWReBildingInfo>(), nullptr);
}

TEST_F(HWReBildingInfoTest, TheCopperMineOpensTheTaxOfficeOnTheSecondLevelOnly) {
    MakeCastle();
    for (const auto& [level, tax] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(level);
        saver.level = level;
        // Each pass must be a first build. A Copper slot left from the pass before would make
        // _level 1 and the tax condition would fail for that reason alone.
        saver.savedSlots.clear();
        saver.rebuilded.clear();
        HWReBildingInfo* w = OpenRebuild();
        ASSERT_NE(w, nullptr);
        Tap(w->_buyUpgrade.Get());
        EXPECT_EQ(SlotOf("Tax") != nullptr, tax);
        Seconds(1);
    }
}

TEST_F(HWReBildingInfoTest, ARebuiltMineIsUpgradedAtTheNextLevelsPrice) {
    // Ends the free phase, so the real price applies.
    saver.rebuildClick = true;
    // A slot at level 0 makes the next level index 1, hence GetPrice(1) and "Lvl. 2" below.
    Slot("Copper", 0);
    saver.rebuilded.push_back("Copper");
    MakeCastle();
    const int price = castle->Get("Copper")->upgradeLevel->GetPrice(1);
    // One coin short is the closest balance that must be refused; the exact price, set later, must
    // pass and leave 0.
    saver.soft = price - 1;
    HWReBildingInfo* w = OpenRebuild();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w->_levelText), "Lvl. 2");
    EXPECT_EQ(Text(w->_nameFullHeader), "Copper Mine");
    EXPECT_TRUE(w->_nameFullHeader->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(w->_name->transform().parent()->gameObject().activeSelf());
    EXPECT_THAT(Text(w->_buyUpgrade->_label), ::testing::HasSubstr(">Upgrade<"));
    EXPECT_FALSE(w->_buyUpgrade->_button->interactable());
    Tap(w->_buyUpgrade.Get());  // too few coins: nothing changes, the window stays
    EXPECT_EQ(SlotOf("Copper")->level, 0);
    EXPECT_FALSE(w->IsClosing());
    // The window stays open and Init doesn't run again, so this also shows that the click judges
    // the current balance, not the one it was drawn with.
    saver.soft = price;
    Tap(w->_buyUpgrade.Get());
    EXPECT_EQ(SlotOf("Copper")->level, 1);
    EXPECT_EQ(saver.soft, 0);
    EXPECT_EQ(MinesQuest(), 0);  // counted once, at the rebuild
}

}  // namespace
