/*
 * Drives the hero panel through the event bus and the inventory controller, then compares its
 * labels, its worn slots and the saved records. The fixture spawns heroes through the scene's
 * factory, and a click event or a direct ShowUnitInfo call puts one on the panel. Moves between a
 * separate bag and the panel's own inventory must then reach the save for as long as the panel is
 * shown.
 */
#include "heroes/ShowInfo.h"

#include "heroes/HeroTestScene.h"
#include "heroes/ShowInfoBuilder.h"
#include "heroes/UnitInfoParamStatic.h"
#include "items/ItemCatalogue.h"
#include "items/stowline/Inventory.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryHandler.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/EventManager.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using IC = Stowline::InventoryController;

// The hero panel over the hero factory, with the item catalogue's bonuses,
// the string bus and the item package's handler, in a 540 x 960 window.
class ShowInfoTest : public HeroTestScene {
protected:
    ShowInfoTest() {
        // The controller's state is static, so it is reset before the panel is built and again in
        // the destructor; otherwise one test's leftovers could reach the next.
        IC::ResetState();
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        factory->_bonusProvider = &ItemCatalogue::Shared().BonusProvider();
        Engine::GameObject::Create("Events")->AddComponent<EventManager>();
        Engine::GameObject::Create("Items")->AddComponent<Stowline::InventoryHandler>();
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        // The factory and the panel get the same provider, so the hero's damage and the bonus
        // printed beside it come from the same item data.
        panel = BuildShowInfo(*ui, factory->_bonusProvider);
        panel->OnItemMoved += [this] { ++moved; };
        rt.Step(1.f / 60);  // its start hides it
    }
    ~ShowInfoTest() override { IC::ResetState(); }

    HeroView* Spawn(const std::string& name, const std::string& weapon = {}) {
        // The record has to exist before the factory call, which looks the hero up by name. The
        // new unit is then read back as the last child of the field.
        Add(name).weapon = weapon;
        factory->Spawn(name);
        return Unit(field->transform().childCount() - 1);
    }
    void Tap(Engine::GameObject* obj) { EventManager::TriggerEvent("UserClick", obj, ""); }
    bool Shown() const { return panel->gameObject().activeSelf(); }
    // A bag of four slots for moving items onto and off the hero.
    Stowline::Inventory* Bag(std::vector<Stowline::Slot> slots) {
        // The fixture owns a single bag: another call frees the one returned before, so a test
        // must not keep the old pointer.
        bag = std::make_unique<Stowline::Inventory>();
        bag->SetName("Bag");
        bag->SetAuthored(std::move(slots), 7);
        bag->OnEnable();
        return bag.get();
    }
    Stowline::Item* Item(const char* name) { return ItemCatalogue::Shared().AllItems().GetItemWithItemName(name); }

    ShowInfo* panel = nullptr;
    std::unique_ptr<Stowline::Inventory> bag;
    int moved = 0;
};

TEST_F(ShowInfoTest, ATapOnAHeroShowsItsRecordWithTheItemBonusAndEmptyGroundHidesIt) {
    HeroView* hero = Spawn("hero1", "Sword2|3");
    ASSERT_FALSE(Shown());
    Tap(&hero->gameObject());
    ASSERT_TRUE(Shown());
    EXPECT_EQ(panel->unitName->text(), panel->_names[0]);
    EXPECT_EQ(panel->classText->text(), "<#ECEE40>Adventurer");
    EXPECT_EQ(panel->lvlText->text(), "1");
    EXPECT_EQ(panel->xpText->text(), "XP: 0/100");
    // Grade 3 of the sword adds 12 attack, shown apart on the green background.
    EXPECT_EQ(panel->attr1->text(), std::to_string(hero->Damage() - 12) + " <#50DD57>+12");
    EXPECT_EQ(panel->attr1Back->sprite(), panel->_green);
    // No armor is worn, so the health text has no bonus part and its background stays dark, unlike
    // the attack above.
    EXPECT_EQ(panel->attr2->text(), std::to_string(hero->MaxHp()));
    EXPECT_EQ(panel->attr2Back->sprite(), panel->_dark);
    EXPECT_FALSE(panel->placeHolders[0]->activeSelf());
    EXPECT_TRUE(panel->placeHolders[1]->activeSelf());
    const Stowline::Slot& worn = (*panel->_inventory.Get())[0];
    ASSERT_NE(worn.item, nullptr);
    EXPECT_EQ(worn.SaveString(), "Sword2|3");
    EXPECT_TRUE(UnitInfoParamStatic::IsHero);
    EXPECT_NE(panel->Figure(), nullptr);
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_BATTLE_PNG_DIR", "hero_panel.png"));

    Tap(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(UnitInfoParamStatic::IsHero);
}

TEST_F(ShowInfoTest, LateRosterPlacesUseTheLastNameAndFigureTenAndAStrangerHidesThePanel) {
    HeroView* last = nullptr;
    // Eleven records take positions 0 to 10. Position 10 would give head 11, but HeadIndex stops
    // at 10, the figure checked below.
    for (int i = 0; i < 11; ++i) last = Spawn("hero" + std::to_string(i));
    panel->ShowUnitInfo(*last);
    EXPECT_EQ(panel->unitName->text(), panel->_names.back());
    EXPECT_EQ(panel->unitDesc->text(), panel->_stories.back());
    EXPECT_EQ(last->ArmatureName(), factory->GetArmatureName(saver.heroes[10], 10));

    // Renames the unit and leaves the record alone, so the lookup by name fails while the save
    // still holds eleven heroes.
    last->UnitName = "nobody";  // no roster record
    panel->ShowUnitInfo(*last);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(UnitInfoParamStatic::IsHero);
}

TEST_F(ShowInfoTest, MovesOntoAndOffTheShownHeroChangeItsRecordAndTheSavedInventoryOnly) {
    HeroView* hero = Spawn("hero1", "Sword2|3");
    // The saved list starts with the string that matches the bag's first slot, so putting the
    // armor on has an entry to remove.
    saver.inventory = {"Armor2|2"};
    Stowline::Inventory* stash = Bag({Stowline::Slot::WithDurability(Item("Armor2"), 1, 2), Stowline::Slot()});
    Stowline::Inventory* own = panel->_inventory.Get();
    panel->ShowUnitInfo(*hero);

    IC::SwapItemsThruInventoriesInSlots(stash, own, 0, 1);  // put on
    EXPECT_EQ(saver.heroes[0].armor, "Armor2|2");
    EXPECT_TRUE(saver.inventory.empty());
    // Slot 0 of the hero holds the weapon and slot 1 of the bag is free, so the sword leaves the
    // record and enters the saved list.
    IC::SwapItemsThruInventoriesInSlots(own, stash, 0, 1);  // taken off
    EXPECT_EQ(saver.heroes[0].weapon, "");
    EXPECT_EQ(saver.inventory, std::vector<std::string>{"Sword2|3"});
    EXPECT_EQ(moved, 2);
    EXPECT_TRUE(panel->placeHolders[0]->activeSelf());

    // Hidden, the panel no longer follows the package's moves.
    Tap(nullptr);
    // The bag's slot 0 has been empty since the first move, so this takes the armor off the hidden
    // panel's inventory; the record keeps it and the move count stays at 2.
    IC::SwapItemsThruInventoriesInSlots(own, stash, 1, 0);
    EXPECT_EQ(saver.heroes[0].armor, "Armor2|2");
    EXPECT_EQ(moved, 2);
}

}  // namespace
