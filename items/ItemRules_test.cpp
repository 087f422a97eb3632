/*
 * Runs the equipment rules against the small test catalogue, first as direct calls and then
 * through Saver, whose inventory changes reach BetterItemOwned by the installed hook. The fixture
 * sets up the catalogue and the hook and undoes both, since they and Saver::CanMergeItems are
 * shared state that could carry over into later tests.
 */
#include "items/ItemRules.h"

#include "items/ItemHints.h"
#include "items/ItemTestData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/Dispatcher.h"
#include "shell/EquipHints.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <gtest/gtest.h>

namespace {

// Members are built before the constructor body and destroyed after the destructor body, so the
// hook is filled only while the catalogue is installed.
class ItemRulesTest : public ::testing::Test {
protected:
    ItemRulesTest() { ItemRules::Install(); }
    ~ItemRulesTest() override {
        ItemRules::Uninstall();
        Saver::CanMergeItems = false;
    }
    InstalledTestCatalogue installed;
    ItemCatalogue& cat = ItemCatalogue::Shared();
};

TEST_F(ItemRulesTest, TheEquipTestNeedsTheLevelAndTheClass) {
    // Bow2 asks for level 1 but for an Archer, so a hero with an empty rank meets the level and
    // still may not wear it. Sword2 has no class and suits anyone; its grade 7 lies past the last
    // grade.
    const struct {
        const char* item;
        int savedLevel;
        const char* rank;
        bool meetsLevel, canWear;
    } cases[] = {
        {"Armor2|3", 2, "", true, true},    // levelReq 3: shown level 3 may
        {"Armor2|3", 1, "", false, false},  // shown level 2 may not
        {"Bow2|0", 5, "Archer", true, true},   {"Bow2|0", 5, "Warrior", true, false},
        {"Bow2|0", 5, "", true, false},        {"Sword2|0", 0, "Warrior", true, true},
        {"Sword2|0", 0, "Archer", true, true}, {"Plain|0", 9, "", false, false},  // no bonus entry
        {"Sword2|7", 9, "", false, false},     {"Nothing|0", 9, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " level " + std::to_string(c.savedLevel) + " " + c.rank);
        HeroData hero("h", c.savedLevel, "", "", "", c.rank);
        const NameDur parts = Saver::GetNameDur(c.item);
        EXPECT_EQ(ItemRules::MeetsLevel(cat, hero, cat.GetItem(c.item), parts.dur), c.meetsLevel);
        EXPECT_EQ(ItemRules::CanWear(cat, hero, cat.GetItem(c.item), parts.dur), c.canWear);
    }
}

TEST_F(ItemRulesTest, AQualifyingBetterItemInAnySlotSetsTheHint) {
    // An entry must win on value, level and class together. Sword2|6 is worth 11 against the worn
    // 5 but asks for level 6, and a saved level of 4 shows as 5; Armor3|0 is worth 20 against 10
    // but suits Warriors only.
    const struct {
        const char* what;
        std::vector<std::string> inventory;
        HeroData hero;
        bool expected;
    } cases[] = {
        {"better armour, no weapon", {"Armor2|1"}, {"h", 0, "Sword2|6", "Armor2|0", "", ""}, true},
        {"only worse items", {"Armor2|0", "Sword2|0"}, {"h", 9, "Sword2|6", "Armor2|1", "", ""}, false},
        {"other class", {"Armor3|0"}, {"h", 9, "", "Armor2|0", "", "Archer"}, false},
        {"own class", {"Armor3|0"}, {"h", 9, "", "Armor2|0", "", "Warrior"}, true},
        {"level too low", {"Sword2|6"}, {"h", 4, "Sword2|0", "", "", ""}, false},
        {"potion", {"HpPotion|0"}, {"h", 9, "", "", "", ""}, false},
        {"amulet into an empty slot", {"Necklace1|0"}, {"h", 0, "", "", "", ""}, true},
        {"no bonus entry", {"Plain|0"}, {"h", 9, "", "", "", ""}, false},
        {"unknown item", {"Ghost|0"}, {"h", 9, "", "", "", ""}, false},
        {"empty inventory", {}, {"h", 9, "", "", "", ""}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemRules::BetterItemOwned(cat, c.hero, c.inventory), c.expected) << c.what;
}

TEST_F(ItemRulesTest, InventoryChangesRecomputeEveryActiveHeroAndAnnounceIt) {
    Saver s;
    s.heroes = {{"a", 0, "", "Armor2|0", "", ""}, {"b", 0, "", "", "", ""}, {"c", 0, "", "", "", ""}};
    s.heroes[2].consumed = true;
    s.heroes[2].canEquip = true;  // a consumed hero keeps its last hint
    std::vector<const HeroData*> announced;
    auto handler =
        Dispatcher::OneArgHandler([&](const std::any& a) { announced.push_back(std::any_cast<HeroData*>(a)); });
    Dispatcher::OnCanEquiped += handler;
    s.inventoryAdd("Armor2|1");
    EXPECT_TRUE(s.heroes[0].canEquip);
    EXPECT_TRUE(s.heroes[1].canEquip);
    EXPECT_TRUE(s.heroes[2].canEquip);
    // Heroes that are not consumed are announced in list order; the first one gains because 12
    // beats the worn 10.
    EXPECT_EQ(announced, (std::vector<const HeroData*>{&s.heroes[0], &s.heroes[1]}));
    EXPECT_TRUE(s.CanEquip());
    s.inventoryRemove("Armor2|1");
    EXPECT_FALSE(s.heroes[0].canEquip);
    EXPECT_FALSE(s.CanEquip());  // only the consumed hero's stale hint is left
    // The handler writes to the local vector by reference, so it must be gone before the test
    // ends.
    Dispatcher::OnCanEquiped -= handler;

    // Without the item rules (outside level scenes) nobody is told to improve.
    ItemRules::Uninstall();
    s.inventoryAdd("Armor2|1");
    EXPECT_FALSE(s.heroes[0].canEquip);
}

TEST_F(ItemRulesTest, MergeHintFromTheInventoryWithAForge) {
    Saver s;
    s.savedSlots.emplace_back("Forgery", 0);
    // Three equal entries below the top grade make a merge; taking one away leaves two, which is
    // too few.
    for (int i = 0; i < 3; ++i) s.inventoryAdd("Armor2|3");
    EXPECT_TRUE(Saver::CanMergeItems);
    s.inventoryRemove("Armor2|3");
    EXPECT_FALSE(Saver::CanMergeItems);
    // Grade 6 is the last grade, so three of these have nothing to merge into.
    for (int i = 0; i < 3; ++i) s.inventoryAdd("Armor2|6");
    EXPECT_FALSE(Saver::CanMergeItems);
    for (int i = 0; i < 3; ++i) s.inventoryAdd("HpPotion|0");
    EXPECT_FALSE(Saver::CanMergeItems);
}

// Destroying the older ItemHints must leave the hook filled while the newer one lives. There is no
// fixture here, so the test empties the hook itself.
TEST(ItemHintsObject, OnlyTheLatestSceneTakesTheRulesAway) {
    Engine::Runtime rt;
    auto* first = Engine::GameObject::Create("a")->AddComponent<ItemHints>();
    Engine::GameObject::Create("b")->AddComponent<ItemHints>();
    Engine::Object::DestroyImmediate(&first->gameObject());
    EXPECT_TRUE(static_cast<bool>(EquipHints::Hooks().betterItemOwned));
    ItemRules::Uninstall();
}

}  // namespace
