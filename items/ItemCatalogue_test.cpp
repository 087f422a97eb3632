/*
 * Tests the parsing of the four item tables in two ways. The first test feeds Parse small
 * in-memory tables with one fault per bad row and checks both what survives and which line each
 * complaint names. The second loads the real tables and cross-checks them with the sprite
 * catalogue, the bonus table and the potion rule, so a new item with a missing picture or bonus
 * row fails here.
 */
#include "items/ItemCatalogue.h"

#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemRules.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ItemCatalogue, BadRowsAreReportedWithTheirLineAndSkipped) {
    Engine::LogCapture log;
    ItemCatalogue::Sources s;
    s.groups = "strId,id\nAll,0\n,1\nAll2,0\n";
    s.items =
        "itemName,id,sprite,groups\n"
        "Sword2,1,sword,All;Nowhere\n"
        "Sword2,2,sword,All\n"
        "Bad|3,3,sword,All\n";
    s.images = "itemName,imageName,sprite,durability\nGhost,g,g,0\nSword2,s,s,x\n";
    // Only the last row counts: the others have three values instead of seven, an unknown bonus
    // type and an unknown item.
    s.bonuses =
        "itemName,heroBonusType,value,levelReq\n"
        "Sword2,Weapon,1;2;3,1;1;1;1;1;1;1\n"
        "Sword2,Magic,1;2;3;4;5;6;7,1;1;1;1;1;1;1\n"
        "Ghost,Weapon,1;2;3;4;5;6;7,1;1;1;1;1;1;1\n"
        "Sword2,Weapon,1;2;3;4;5;6;7,1;1;1;1;1;1;1\n";
    auto cat = ItemCatalogue::Parse(s, "t");
    EXPECT_EQ(cat->Groups().size(), 1u);
    EXPECT_EQ(cat->Items().size(), 1u);
    EXPECT_TRUE(cat->Items()[0]->durabilityImages().empty());
    EXPECT_EQ(cat->BonusProvider().itemsList.size(), 1u);
    for (const char* where : {"t/item_groups.csv:3", "t/item_groups.csv:4", "t/items.csv:2", "t/items.csv:3",
                              "t/items.csv:4", "t/item_images.csv:2", "t/item_images.csv:3", "t/item_bonuses.csv:2",
                              "t/item_bonuses.csv:3", "t/item_bonuses.csv:4"})
        EXPECT_EQ(log.CountContaining(where), 1) << where;

    auto empty = ItemCatalogue::Parse({}, "none");
    EXPECT_TRUE(empty->AllItems().itemsList.empty());
    EXPECT_EQ(empty->GetItem("Sword2|0"), nullptr);
}

// The shipped content: every item the game hands out, seven distinct
// pictures per item, bonuses for everything that can be worn, the tab groups
// and the grade backgrounds, all in the sprite catalogue.
TEST(ItemCatalogue, TheAuthoredContentIsComplete) {
    Engine::LogCapture log;
    auto load = [](const char* f) { return Engine::Resources::LoadText(f).value_or(""); };
    auto cat = ItemCatalogue::Parse({load(ItemCatalogue::kItemsFile), load(ItemCatalogue::kImagesFile),
                                     load(ItemCatalogue::kBonusesFile), load(ItemCatalogue::kGroupsFile)},
                                    "data/items");
    // The message is built only when the check fails, so the first entry is read only if there is
    // one.
    EXPECT_EQ(log.Entries().size(), 0u) << log.Entries()[0].text;
    Engine::SpriteCatalogue sprites;
    ASSERT_TRUE(sprites.LoadFile(Engine::Resources::Find("sprites/sprites.csv")->string()));

    for (const char* name :
         {"Sword2", "Sword3", "Bow2", "Armor2", "Armor3", "Necklace1", "Necklace2", "HpPotion", "AttackPotion"})
        EXPECT_NE(cat->GetItem(name), nullptr) << name;
    for (int tab = 0; tab <= 6; ++tab) EXPECT_NE(cat->Group(tab), nullptr) << tab;
    EXPECT_EQ(cat->AllItems().itemsList.size(), cat->Items().size());

    // One set for all items and grades, so a picture shared by two items fails as well as one
    // repeated within an item.
    std::set<std::string> pictures;
    for (const auto& item : cat->Items()) {
        SCOPED_TRACE(item->itemName);
        for (int g = 0; g <= 6; ++g) {
            const std::string picture = InventoryUI::GetNearestSprite(item.get(), g);
            EXPECT_TRUE(sprites.Contains(picture)) << picture;
            EXPECT_TRUE(pictures.insert(picture).second) << picture;
        }
        // Checked both ways: wearables need a bonus entry and potions must have none.
        const bool wearable = !ItemRules::IsPotion(item->itemName);
        EXPECT_EQ(cat->BonusProvider().Get(item.get()) != nullptr, wearable);
    }
    for (const ItemBonus& b : cat->BonusProvider().itemsList)
        for (int level : b.levelReq) EXPECT_GE(level, 1) << b.item->itemName;
    for (const auto& back : ItemBackSpriteProvider::AuthoredBacks()) EXPECT_TRUE(sprites.Contains(back)) << back;
}

}  // namespace
