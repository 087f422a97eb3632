/*
 * Checks the hero card against a scene with a roster: the cases spawn heroes, open the card and
 * compare its labels, sprites and markers with the saver's state. Records and inventory are mostly
 * edited directly in saver, so a refresh such as ShowUnitInfo, Equip or UpdateButtons has to run
 * before the change can be seen. The cases cover the choice of hero, the recommended items, the
 * class change, the level-up panel and the inventory opened from each slot.
 */
#include "heroes/HWUnitInfo.h"

#include "heroes/HeroController.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/HeroWindows.h"
#include "heroes/HeroWindowsTestScene.h"
#include "heroes/UnitInfoParamStatic.h"
#include "heroes/UnitUpgrade.h"
#include "items/HWInventory.h"
#include "items/ItemCatalogue.h"
#include "items/ItemCell.h"
#include "items/ItemWindows.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace {

using HWUnitInfoTest = HeroWindowsTestScene;

TEST_F(HWUnitInfoTest, ShowsTheHeroWithItsItemShareAndCanBeScreenshot) {
    HeroView* plain = Spawn("hero1");
    HeroView* armoured = Spawn("hero2");
    // Written straight into the second record, before that hero is shown, so the refresh in
    // ShowUnitInfo has to pick it up.
    saver.heroes[1].armor = "Armor2|3";  // +30 hit points
    HWUnitInfo* card = Open(plain);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(card->_unitName), HWUnitInfo::Names()[0]);
    EXPECT_EQ(Text(card->_unitClass), "<#EDD243>Adventurer");
    EXPECT_EQ(Text(card->_unitHp), std::to_string(plain->MaxHp()));
    EXPECT_EQ(card->_hpBoard->sprite(), card->_dark);
    EXPECT_TRUE(UnitInfoParamStatic::IsHero);

    card->ShowUnitInfo(*armoured);
    // 100 of its own and 30 from the armour; the label has to split the two again.
    EXPECT_EQ(armoured->MaxHp(), 130);
    EXPECT_EQ(Text(card->_unitHp), "100 <#50DD57>+30");
    EXPECT_EQ(card->_hpBoard->sprite(), card->_green);
    EXPECT_EQ(Text(card->_unitName), HWUnitInfo::Names()[1]);
    ASSERT_NE(card->Preview(), nullptr);
    // The hero is no archer, so the scale is not doubled.
    EXPECT_EQ(card->Preview()->transform().localScale().x, card->previewScale);
    // Positions have to be computed before the picture is taken.
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "hero_card.png"));

    card->Hide();
    EXPECT_FALSE(UnitInfoParamStatic::IsHero);
    // Opened without a hero, the next card shows the one last shown.
    for (int i = 0; i < 120; ++i) rt.Step(1.f / 60);
    // The 120 steps of 1/60 s make two seconds, time for the hidden card to finish closing before
    // the next opens.
    HWUnitInfo* again = Open(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Shown(), armoured);
}

// Also depends on the static _hv being empty here, although other cases set it.
TEST_F(HWUnitInfoTest, WithNoHeroOnTheFieldTheCardDoesNotOpen) {
    EXPECT_EQ(Open(nullptr), nullptr);
    EXPECT_FALSE(UnitInfoParamStatic::IsHero);
}

TEST_F(HWUnitInfoTest, LateRosterPlacesShowTheLastName) {
    HeroView* last = nullptr;
    // The twelfth hero has roster place 11, beyond the ten names, and min(11, 9) gives the last.
    for (int i = 0; i < 12; ++i) last = Spawn("hero" + std::to_string(i));
    HWUnitInfo* card = Open(last);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(card->_unitName), HWUnitInfo::Names()[9]);
}

TEST_F(HWUnitInfoTest, RecommendsTheFirstBestItemTheHeroMayWearAndEquipsThemAll) {
    // Level 1 counts as 2 against an item's minimum level.
    HeroView* hero = Spawn("hero1", "", 1);
    saver.heroes[0].weapon = "Sword2|0";
    // Sword3 is for warriors; Sword2|6 needs level 6; of the two equal armours the first is taken.
    saver.inventory = {"Sword3|0", "Sword2|6", "Sword2|1", "Armor2|1", "Armor2|1", "Necklace1|0"};
    HWUnitInfo* card = Open(hero);
    ASSERT_NE(card, nullptr);
    // Follows the order of _buttons, not that of the inventory.
    EXPECT_EQ(card->Recommended(), (std::vector<std::string>{"Armor2|1", "Sword2|1", "Necklace1|0"}));
    EXPECT_FALSE(card->_allEquiped->activeSelf());
    EXPECT_TRUE(card->_btnAuto->interactable());
    // Markers show on the empty slots that have a recommendation.
    EXPECT_TRUE(card->_buttons[0].button->transform().GetChild(1)->gameObject().activeSelf());
    // The weapon slot has a recommendation too, but Sword2|0 is worn there, so its marker stays
    // off.
    EXPECT_FALSE(card->_buttons[1].button->transform().GetChild(1)->gameObject().activeSelf());

    card->Equip();
    EXPECT_EQ(saver.heroes[0].weapon, "Sword2|1");
    EXPECT_EQ(saver.heroes[0].armor, "Armor2|1");
    EXPECT_EQ(saver.heroes[0].amulet, "Necklace1|0");
    // One Armor2|1 of the two is used up, Sword2|1 and the necklace leave, and the old Sword2|0
    // comes back at the end.
    EXPECT_EQ(saver.inventory, (std::vector<std::string>{"Sword3|0", "Sword2|6", "Armor2|1", "Sword2|0"}));
    // The armour left over only equals the worn one, and the two swords are still barred by class
    // and level, so nothing is offered.
    EXPECT_TRUE(card->Recommended().empty());
    EXPECT_TRUE(card->_allEquiped->activeSelf());
    EXPECT_FALSE(card->_btnAuto->interactable());
    for (const auto& slot : card->_buttons)
        EXPECT_FALSE(slot.button->transform().GetChild(1)->gameObject().activeSelf());
}

TEST_F(HWUnitInfoTest, ClassChangeNeedsTheArchery) {
    // The rank plays no part in the refusal: a Warrior is turned away until the slot exists.
    HWUnitInfo* card = Open(Spawn("hero1", "Warrior"));
    ASSERT_NE(card, nullptr);
    card->ClassChange();
    EXPECT_FALSE(card->IsClosing());
    EXPECT_TRUE(card->_cantChangeClassHint->activeSelf());
    saver.savedSlots.emplace_back("Archer", 0);
    card->ClassChange();
    EXPECT_TRUE(card->IsClosing());
}

// The level table 100/200/300 gives four levels; the fixture's class table has two rows.
TEST_F(HWUnitInfoTest, LevelUpTakesManaAndATenthInCoinsOrSpendsNothing) {
    // The first entry is the price at level 0: 1500 mana and a tenth of it, 150 coins. After the
    // level-up the next one applies, and a tenth of 1234 is 123.4.
    LevelUpData::SetExpList({1500, 1234, 300, 400});
    HeroView* hero = Spawn("hero1");
    HWUnitInfo* card = Open(hero);
    ASSERT_NE(card, nullptr);
    UnitUpgrade* up = card->_unitUpgrade.Get();
    saver.xp = 1500;
    // One coin short, while the mana is exactly enough, so the coins alone must stop the purchase.
    saver.soft = 149;
    up->UpdateButtons();
    EXPECT_EQ(up->_btnUpgrade->_price->text(),
              "1.5K</color><sprite=\"icons_currency\" index=10> <#FF6457>150<sprite=\"icons_currency\" index=4>");
    EXPECT_FALSE(up->_up->activeSelf());
    up->Upgrade();  // short: no shop in this scene, nothing spent
    EXPECT_EQ(saver.xp, 1500);
    EXPECT_EQ(saver.soft, 149);
    EXPECT_EQ(hero->Lvl(), 0);
    EXPECT_EQ(tutorClicks, 1);
    // With the shop placed, a short purchase opens it at the mana goods.
    recorded::HPShop& shop = PlaceShop();
    up->Upgrade();
    ASSERT_EQ(shop.shown.size(), 1u);
    ASSERT_EQ(shop.shown[0].size(), 1u);
    EXPECT_EQ(std::any_cast<CategoryShopType>(shop.shown[0][0]), CategoryShopType::MANA);
    EXPECT_EQ(saver.soft, 149);

    // Exactly the price, which has to be accepted and leave both at 0.
    saver.soft = 150;
    up->UpdateButtons();
    EXPECT_TRUE(up->_up->activeSelf());
    const int hpBefore = hero->MaxHp();
    int refreshed = 0;
    // Joins the handlers the card added in Awake and counts how often a purchase raises the event.
    up->onUpgrade += [&refreshed] { ++refreshed; };
    up->Upgrade();
    EXPECT_EQ(saver.xp, 0);
    EXPECT_EQ(saver.soft, 0);
    EXPECT_EQ(hero->Lvl(), 1);
    EXPECT_EQ(saver.heroes[0].xp, 0);
    EXPECT_GT(hero->MaxHp(), hpBefore);
    EXPECT_EQ(refreshed, 1);
    // Lvl() counts from 0 and the label from 1.
    EXPECT_EQ(Text(up->_unitLevel), "2");
    EXPECT_EQ(Text(up->_nMaxLevel), "Max level: <color=#F7B600>2/30</color>");
    // A coin price is truncated.
    EXPECT_EQ(up->NeedCoins(), 123);
}

TEST_F(HWUnitInfoTest, TierAndTheLastLevel) {
    std::vector<int> table(30, 10);
    LevelUpData::SetExpList(table);
    struct Case {
        int level, tier;
    };
    // 8 and 9 lie on either side of a tier step, shown as levels 9 and 10; 29 is the last level of
    // a table of 30.
    for (const Case c : {Case{8, 1}, Case{9, 2}, Case{29, 4}}) {
        SCOPED_TRACE(c.level);
        // A name of its own for each case, since the card finds the record by name.
        HeroView* hero = Spawn("hero" + std::to_string(c.level), "", c.level);
        HWUnitInfo* card = Open(hero);
        ASSERT_NE(card, nullptr);
        UnitUpgrade* up = card->_unitUpgrade.Get();
        EXPECT_EQ(up->_tier->value(), static_cast<float>(c.tier));
        if (c.level == 29) {
            EXPECT_EQ(Text(up->_upgradePrice), "Upgraded");
            EXPECT_EQ(Text(up->_hpUpgrade[0]), Text(up->_hpUpgrade[1]));
            // Plenty for a price of 10 mana, so it is the last level and not a lack of funds that
            // stops the purchase.
            saver.xp = saver.soft = 1000;
            up->Upgrade();
            EXPECT_EQ(saver.xp, 1000);
            EXPECT_EQ(hero->Lvl(), 29);
        }
        card->Hide();
    }
}

// Each equipment slot opens the inventory on what that slot takes, the amulet
// slot (both amulet kinds, not one of the inventory's tabs) included.
TEST_F(HWUnitInfoTest, EachSlotOpensTheInventoryOnWhatItTakes) {
    HeroView* hero = Spawn("hero1", "", 1);
    saver.inventory = {"Armor2|1", "Sword2|0", "Necklace1|0", "Necklace2|1"};
    HWUnitInfo* card = Open(hero);
    ASSERT_NE(card, nullptr);
    const Engine::Ref<HWUnitInfo> keep(card);
    // The inventory holds one armour, one sword and two necklaces; the 2 shows that both are
    // listed together.
    const int expected[] = {1, 1, 2};  // armour, weapon, amulet
    for (int i = 0; i < 3; ++i) {
        // Goes through the click handler Init added, so the link from button to slot is tested as
        // well.
        card->_buttons[static_cast<size_t>(i)].button->onClick.Invoke();
        rt.Step(1.f / 60);
        HWInventory* inventory = host->gameObject().GetComponentInChildren<HWInventory>();
        ASSERT_NE(inventory, nullptr) << "slot " << i;
        int filled = 0;
        Engine::Transform& grid = inventory->_parent->transform();
        // Counts active children that are item cells, leaving out anything else in the grid.
        for (int c = 0; c < grid.childCount(); ++c)
            if (grid.GetChild(c)->gameObject().activeSelf() && grid.GetChild(c)->gameObject().GetComponent<ItemCell>())
                ++filled;
        EXPECT_EQ(filled, expected[i]) << "slot " << i;
        inventory->Hide();
        // Lets the inventory close, so that the search for the next slot doesn't find the old
        // window.
        Seconds(0.5f);
        // The card underneath must survive the inventory opening and closing, or the next round
        // would use a dead pointer.
        ASSERT_TRUE(keep.IsValid());
    }
}

}  // namespace
