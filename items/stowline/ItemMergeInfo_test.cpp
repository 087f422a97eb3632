/*
 * Drives the merge panel through real inventories inside a UI test scene and checks what the
 * player and the save would see. The fixture fills a save, builds a 20-slot grid and three furnace
 * places around one ItemMergeInfo, then opens the panel. Each test uses grid slots through
 * InventoryController, lets a frame pass and reads the copy count, button, labels, coins and saved
 * strings. The save and the global saver pointer have to be in place before the panel opens,
 * because the grid is filled from them.
 */
#include "items/stowline/ItemMergeInfo.h"

#include "items/ItemCatalogue.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "items/stowline/SetFullInventory.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/ui/UISystem.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Stowline {
namespace {

// The older merge panel over the shipped items: a 20-slot grid of the
// saved items, three furnace places, the merge button with its price.
class MergeWindowScene : public Engine::UiTestScene {
protected:
    MergeWindowScene() {
        // The controller is called statically, so its state would carry over from one test to the
        // next. It is reset here and again in the destructor.
        InventoryController::ResetState();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        // The global pointer refers to a member of this fixture, so the destructor has to clear it
        // before the member goes away.
        Game::Data::saver = &save;
        // Exactly the price of one merge: a paid merge must leave 0, and one coin less must block
        // it.
        save.soft = 1000;
        // Saved order decides the slot numbers used by the tests. Slots 0, 1 and 3 hold the three
        // matching copies, while slots 2 and 4 hold the grades 4 and 6 that the furnace refuses.
        save.inventory = {"Sword2|2", "Sword2|2", "Sword2|4", "Sword2|2", "Armor2|6"};
        canvasObject->AddComponent<InventoryHandler>();
        ImageBox("Background", {0, 0}, {1080, 1920})->SetColor(Engine::Color::FromRgba8(40, 34, 30));
        panel = Box("ItemMergeInfo", {0, 0}, {1000, 1800});
        panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromRgba8(90, 70, 50));
        all = MakeInventory("All", 20);
        hero = MakeInventory("Furnace", 3);
        auto* fill = panel->AddComponent<SetFullInventory>();
        // One tab over the whole catalogue, so no saved item is left out for belonging to another
        // group.
        fill->_itemGroups = {&ItemCatalogue::Shared().AllItems()};
        fill->_inventory = Engine::Ref<Inventory>(all);
        grid = panel->AddComponent<InventoryUI>();
        grid->SetInventory(all);
        for (int i = 0; i < 20; ++i) {
            // Five columns, 180 units apart, filled row by row. Slot 7 is column 2 of row 1, so x
            // = -360 + 360 = 0 and y = -100 - 180 = -280.
            const float x = -360.f + 180.f * static_cast<float>(i % 5), y = -100.f - 180.f * static_cast<float>(i / 5);
            grid->slots.emplace_back(SlotView(std::to_string(i), {x, y}));
        }
        merge = panel->AddComponent<ItemMergeInfo>();
        merge->_inv = Engine::Ref<SetFullInventory>(fill);
        merge->_inventoryAll = Engine::Ref<Inventory>(all);
        merge->_inventoryHero = Engine::Ref<Inventory>(hero);
        furnace = panel->AddComponent<InventoryUI>();
        furnace->SetInventory(hero);
        for (int i = 0; i < 3; ++i) {
            // Each place serves two owners: the furnace view gets the object as a slot, and the
            // merge panel gets the same object's Image as its position.
            Engine::GameObject* place =
                SlotView("Place" + std::to_string(i), {-240.f + 240.f * static_cast<float>(i), 560});
            furnace->slots.emplace_back(place);
            merge->_positions[static_cast<size_t>(i)] =
                Engine::Ref<Engine::Image>(place->GetComponent<Engine::Image>());
        }
        auto* caption = Box("Caption", {0, 800}, {900, 100}, &panel->transform())->AddComponent<Engine::TextLabel>();
        caption->SetText("Merge three copies");
        caption->SetFontSize(64);
        merge->_caption = Engine::Ref<Engine::TextLabel>(caption);
        fireObject = Box("Fire", {0, 380}, {140, 140}, &panel->transform());
        fireObject->AddComponent<Engine::Image>()->SetSprite("icons_currency/4");
        merge->_fire = Engine::Ref<Engine::GameObject>(fireObject);
        Engine::GameObject* button = Box("MergeButton", {0, -820}, {520, 140}, &panel->transform());
        button->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromRgba8(60, 140, 60));
        merge->_button = Engine::Ref<Engine::Button>(button->AddComponent<Engine::Button>());
        auto* price = Box("Price", {0, 0}, {500, 120}, &button->transform())->AddComponent<Engine::TextLabel>();
        price->SetFontSize(64);
        merge->_price = Engine::Ref<Engine::TextLabel>(price);
        Frame();  // Start hides the panel
        // Show has to follow the first frame, or Start would hide the panel again.
        merge->Show();
        Frame();
        Repaint();
    }
    ~MergeWindowScene() override {
        Game::Data::saver = nullptr;
        InventoryController::ResetState();
    }

    // The unique_ptr keeps the inventory at a fixed address while the owned vector grows, so the
    // raw pointers handed out stay valid. No game object carries the inventory, so OnEnable is
    // called by hand, after the slots are authored.
    Inventory* MakeInventory(const std::string& name, int n) {
        owned.push_back(std::make_unique<Inventory>());
        Inventory* inv = owned.back().get();
        inv->SetName(name);
        inv->SetAuthored(std::vector<Slot>(static_cast<size_t>(n)));
        inv->OnEnable();
        return inv;
    }
    Engine::GameObject* SlotView(const std::string& name, Engine::Vector2 pos) {
        Engine::GameObject* slot = Box(name, pos, {160, 160}, &panel->transform());
        slot->AddComponent<Engine::Image>()->SetSprite("item_back_1");
        Box("Icon", {0, 0}, {150, 150}, &slot->transform())->AddComponent<Engine::Image>();
        return slot;
    }
    void Repaint() {
        grid->Refresh();
        furnace->Refresh();
    }
    // Takes the route of a real use: the controller reports it, the panel reacts, and the views
    // are repainted after the frame so that a screenshot shows the new contents.
    void Use(int slot) {
        InventoryController::UseItemInSlot(all, slot);
        Frame();
        Repaint();
    }
    // Counts occupied slots, not amounts. The const Slot reference picks the HasItem overload that
    // only reads.
    int Filled(const Inventory* inv) const {
        return static_cast<int>(
            std::count_if(inv->slots.begin(), inv->slots.end(), [](const Slot& s) { return s.HasItem(); }));
    }
    // Does nothing unless the output directory is set in the environment, so ordinary runs need no
    // renderer. The surface has the same 540 by 960 size as the screen set in the constructor. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    void Screenshot(const char* file) {
        const char* dir = std::getenv("WICKER_ITEMS_PNG_DIR");
        if (!dir) return;
        Engine::RenderConfig cfg;
        cfg.width = 540;
        cfg.height = 960;
        auto surface = Engine::SdlSurfaceRenderer::Create(cfg);
        ASSERT_TRUE(surface);
        Engine::UISystem::LayoutAll();
        surface->BeginFrame(Engine::Color::Black());
        Engine::UISystem::DrawAll(*surface);
        surface->EndFrame();
        surface->SavePNG(std::string(dir) + "/" + file);
    }

    Saver save;
    std::vector<std::unique_ptr<Inventory>> owned;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* fireObject = nullptr;
    Inventory* all = nullptr;
    Inventory* hero = nullptr;
    InventoryUI* grid = nullptr;
    InventoryUI* furnace = nullptr;
    ItemMergeInfo* merge = nullptr;
};

TEST_F(MergeWindowScene, OpensWithTheSavedItemsAndAnEmptyFurnace) {
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Filled(all), 5);
    EXPECT_EQ(Filled(hero), 0);
    EXPECT_FALSE(merge->_button->interactable());
    // The sprite tag is 4 while no merge is possible and becomes 0 once three copies are in.
    EXPECT_EQ(merge->_price->text(), "1000 <sprite=4>");
}

TEST_F(MergeWindowScene, RefusesGradesFourAndSixAndOtherCopies) {
    Use(2);  // Sword2|4
    Use(4);  // Armor2|6
    EXPECT_EQ(merge->CopiesInFurnace(), 0);
    Use(0);
    // If a repeated slot counted, one sword could stand in for all three copies.
    Use(0);  // the same slot twice
    EXPECT_EQ(merge->CopiesInFurnace(), 1);
    EXPECT_EQ((*hero)[0].SaveString(), "Sword2|2");
}

TEST_F(MergeWindowScene, MergesThreeCopiesForAThousandCoins) {
    Use(0);
    Use(1);
    // Slot 3, not 2: slot 2 holds the same sword at grade 4.
    Use(3);
    ASSERT_EQ(merge->CopiesInFurnace(), 3);
    EXPECT_TRUE(merge->_button->interactable());
    EXPECT_EQ(merge->_price->text(), "1000 <sprite=0>");
    EXPECT_TRUE(fireObject->activeSelf());
    Screenshot("stowline_merge_ready.png");

    merge->Merge();
    Frame();
    Repaint();
    EXPECT_EQ(save.soft, 0);
    // All three grade 2 strings must leave the save and a single grade 3 string must appear. The
    // grade 4 sword plays no part.
    EXPECT_EQ(std::count(save.inventory.begin(), save.inventory.end(), "Sword2|2"), 0);
    EXPECT_EQ(std::count(save.inventory.begin(), save.inventory.end(), "Sword2|3"), 1);
    EXPECT_EQ(merge->_caption->text(), "New Iron Sword!");
    EXPECT_EQ(Filled(hero), 0);
    // The count has to drop with the places, so that the next merge starts from nothing.
    EXPECT_EQ(merge->CopiesInFurnace(), 0);
    Screenshot("stowline_merge_done.png");
}

TEST_F(MergeWindowScene, TooFewCoinsKeepsTheButtonOff) {
    // Lowered after the panel has opened, so the button must follow the balance at the time the
    // copies go in.
    save.soft = 999;
    Use(0);
    Use(1);
    Use(3);
    EXPECT_FALSE(merge->_button->interactable());
    // Called directly, past the disabled button, to show that Merge itself refuses when the coins
    // fall short.
    merge->Merge();
    EXPECT_EQ(save.soft, 999);
}

}  // namespace
}  // namespace Stowline
