/*
 * Builds a small, fully wired inventory screen and gives tests the means to drive it. The
 * constructor makes the handler, both views and the drag picture, then lays out and paints them.
 * DragLeft feeds pointer events into the event system, the drag components act on the inventories,
 * and the handler's OnChange leads back to Repaint. Controller state is shared beyond one scene,
 * so it is reset at both ends of the scene's life.
 */
#pragma once

#include "items/stowline/DefaultDropBehaviour.h"
#include "items/stowline/DragSlot.h"
#include "items/stowline/DroppedItem.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "items/stowline/ItemDragHandler.h"
#include "items/stowline/ItemDropHandler.h"
#include "items/stowline/StowlineTestData.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"
#include "tests/support/UiTestScene.h"

#include <cstdlib>
#include <string>

namespace Stowline::Testing {

// Two inventory views (a bag above, a chest below) of four slots each on one
// canvas in a 540 x 960 window, with a shared drag picture and the canvas's
// drop handler. Views repaint on every package change.
class DragDropScene : public Engine::UiTestScene {
protected:
    DragDropScene() {
        // Must come before MakeView, which registers inventories and views with the controller.
        InventoryController::ResetState();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        Engine::Log::SetEcho(false);
        handler = canvasObject->AddComponent<InventoryHandler>();
        canvasObject->AddComponent<ItemDropHandler>();
        sword.sprite = "item_Sword2_3";
        potion.sprite = "item_HpPotion_0";
        sword.hasDurability = potion.hasDurability = false;
        ImageBox("Background", {0, 0}, {1080, 1920})->SetColor(Engine::Color::FromRgba8(40, 34, 30));
        bag = MakeView("Bag", 420, {Slot(&sword, 7), Slot(&potion, 5), Slot(&potion, 1), Slot()});
        chest = MakeView("Chest", -420, {Slot(), Slot(&sword, 2), Slot(), Slot()});
        drag = Box("Drag", {0, 0}, {200, 200});  // drawn above both views
        drag->AddComponent<Engine::Image>();
        drag->AddComponent<DragSlot>();
        Label(drag, "DragAmount");
        // Both views point at one picture, so a drag from either of them shows the same object.
        bag->dragObj = chest->dragObj = Engine::Ref<Engine::GameObject>(drag);
        // Subscribed after both views exist, because Repaint dereferences bag and chest without a
        // check.
        handler->OnChange += [this](InventoryHandler*, const InventoryHandler::EventArgs&) { Repaint(); };
        Engine::UISystem::LayoutAll();
        drag->SetActive(false);
        Repaint();
    }
    ~DragDropScene() override { InventoryController::ResetState(); }

    Engine::TextLabel* Label(Engine::GameObject* parent, const std::string& name) {
        auto* t = Box(name, {60, -60}, {120, 80}, &parent->transform())->AddComponent<Engine::TextLabel>();
        t->SetFontSize(56);
        return t;
    }
    // Builds panel, title, inventory and slot views, and returns the view; y is the panel's offset
    // from the canvas centre. The number of slot views follows from the number of slots passed in.
    InventoryUI* MakeView(const std::string& name, float y, std::vector<Slot> slots) {
        Engine::GameObject* panel = Box(name, {0, y}, {960, 520});
        panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromRgba8(90, 70, 50));
        auto* title = Box(name + "Title", {0, 200}, {900, 90}, &panel->transform())->AddComponent<Engine::TextLabel>();
        title->SetText(name);
        title->SetFontSize(64);
        // The inventory passes straight into owned. The raw pointer stays good when that vector
        // grows, since just the unique_ptr moves and not the object.
        auto* inv = std::make_unique<Inventory>().release();
        owned.emplace_back(inv);
        inv->SetName(name);
        inv->SetAuthored(std::move(slots));
        // Copies the authored slots into the working ones, so it has to follow SetAuthored and
        // precede the loop, which would otherwise see no slots. The name must be set too, because
        // it becomes the key when none is authored.
        inv->OnEnable();
        auto* view = panel->AddComponent<InventoryUI>();
        view->SetInventory(inv);
        view->DontDropItemRect = Engine::Ref<Engine::GameObject>(panel);
        view->togglableObject = Engine::Ref<Engine::GameObject>(panel);
        view->canvas = Engine::Ref<Engine::Canvas>(canvas);
        for (int i = 0; i < inv->SlotAmount(); ++i) {
            // Four slots land at x = -330, -110, 110 and 330. With a width of 200 and a step of
            // 220 there is a gap of 20 between neighbours.
            Engine::GameObject* slot =
                Box(std::to_string(i), {-330.f + 220.f * static_cast<float>(i), -60}, {200, 200}, &panel->transform());
            slot->AddComponent<Engine::Image>()->SetSprite("item_back_1");
            Engine::GameObject* icon = Box("Icon", {0, 0}, {180, 180}, &slot->transform());
            icon->AddComponent<Engine::Image>();
            auto* dragHandler = icon->AddComponent<ItemDragHandler>();
            dragHandler->invUI = Engine::Ref<InventoryUI>(view);
            dragHandler->canvas = Engine::Ref<Engine::Canvas>(canvas);
            Label(slot, "Amount");
            // The position in view->slots must equal the inventory index, so the slot views are
            // appended in loop order.
            view->slots.emplace_back(slot);
        }
        view->RegisterAsDropTarget();
        return view;
    }
    void Repaint() {
        bag->Refresh();
        chest->Refresh();
    }
    Engine::GameObject* SlotView(InventoryUI* view, int i) { return view->slots[static_cast<size_t>(i)].Get(); }
    // A left-button drag in window pixels through the event system.
    void DragLeft(Engine::Vector2 from, Engine::Vector2 to) {
        // Brings the rectangles up to date before the press is matched against them.
        Engine::UISystem::LayoutAll();
        Events().ProcessPress(from);
        // A stop halfway gives the drag two moves before the release: from (100, 100) to (300,
        // 500) it passes (200, 300).
        Events().ProcessMove(from + (to - from) * 0.5f);
        Events().ProcessMove(to);
        Events().ProcessRelease(to);
    }
    void Screenshot(const char* file) {
        const char* dir = std::getenv("WICKER_ITEMS_PNG_DIR");
        // Without the environment variable the helper does nothing, so ordinary runs need no
        // renderer and write no picture.
        if (!dir) return;
        Engine::RenderConfig cfg;
        cfg.width = 540;
        cfg.height = 960;
        auto surface = Engine::SdlSurfaceRenderer::Create(cfg);
        // A failed assertion returns from this helper alone; the calling test is marked failed but
        // runs on.
        ASSERT_TRUE(surface);
        Engine::UISystem::LayoutAll();
        surface->BeginFrame(Engine::Color::Black());
        Engine::UISystem::DrawAll(*surface);
        surface->EndFrame();
        surface->SavePNG(std::string(dir) + "/" + file);
    }

    // The slots hold pointers to these two items, so tests can compare addresses, and a change to
    // an item shows in each slot that holds it.
    Item sword = MakeItem("Sword2");
    Item potion = MakeItem("HpPotion");
    InventoryHandler* handler = nullptr;
    Engine::GameObject* drag = nullptr;
    std::vector<std::unique_ptr<Inventory>> owned;
    InventoryUI* bag = nullptr;
    InventoryUI* chest = nullptr;
};

}  // namespace Stowline::Testing
