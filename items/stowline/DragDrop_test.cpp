/*
 * Tests dragging from the amount rule up to the finished move. The first test calls DraggedAmount
 * directly; the others use a scene with two wired views, send pointer events through DragLeft or
 * call a drag handler themselves, and then read the inventories and the drag picture. Every scene
 * test starts from the same content: bag slots 0 to 2 hold 7 swords, 5 potions and 1 potion, chest
 * slot 1 holds 2 swords, and the other slots are empty.
 */
#include "items/stowline/DefaultDropBehaviour.h"
#include "items/stowline/DragSlot.h"
#include "items/stowline/DroppedItem.h"
#include "items/stowline/DurabilityBarModifier.h"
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
    // The order matters: controller state is cleared before anything registers, both views exist
    // before OnChange can call Repaint, and the drag picture is hidden once the layout has run.
    DragDropScene() {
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
        bag->dragObj = chest->dragObj = Engine::Ref<Engine::GameObject>(drag);
        handler->OnChange += [this](InventoryHandler*, const InventoryHandler::EventArgs&) { Repaint(); };
        Engine::UISystem::LayoutAll();
        drag->SetActive(false);
        Repaint();
    }
    // The controller's lists outlive the scene, so they are cleared here to keep its inventories
    // and views out of the next test.
    ~DragDropScene() override { InventoryController::ResetState(); }

    Engine::TextLabel* Label(Engine::GameObject* parent, const std::string& name) {
        auto* t = Box(name, {60, -60}, {120, 80}, &parent->transform())->AddComponent<Engine::TextLabel>();
        t->SetFontSize(56);
        return t;
    }
    // Creates one panel with its own inventory. The scene's owned list keeps the inventory alive,
    // while the view is handed a plain pointer to it.
    InventoryUI* MakeView(const std::string& name, float y, std::vector<Slot> slots) {
        Engine::GameObject* panel = Box(name, {0, y}, {960, 520});
        panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromRgba8(90, 70, 50));
        auto* title = Box(name + "Title", {0, 200}, {900, 90}, &panel->transform())->AddComponent<Engine::TextLabel>();
        title->SetText(name);
        title->SetFontSize(64);
        auto* inv = std::make_unique<Inventory>().release();
        owned.emplace_back(inv);
        inv->SetName(name);
        inv->SetAuthored(std::move(slots));
        // Until this call the working slots are empty and SlotAmount is 0, so the loop below would
        // build no slot views.
        inv->OnEnable();
        auto* view = panel->AddComponent<InventoryUI>();
        view->SetInventory(inv);
        view->DontDropItemRect = Engine::Ref<Engine::GameObject>(panel);
        view->togglableObject = Engine::Ref<Engine::GameObject>(panel);
        view->canvas = Engine::Ref<Engine::Canvas>(canvas);
        for (int i = 0; i < inv->SlotAmount(); ++i) {
            Engine::GameObject* slot =
                Box(std::to_string(i), {-330.f + 220.f * static_cast<float>(i), -60}, {200, 200}, &panel->transform());
            slot->AddComponent<Engine::Image>()->SetSprite("item_back_1");
            Engine::GameObject* icon = Box("Icon", {0, 0}, {180, 180}, &slot->transform());
            icon->AddComponent<Engine::Image>();
            auto* dragHandler = icon->AddComponent<ItemDragHandler>();
            dragHandler->invUI = Engine::Ref<InventoryUI>(view);
            dragHandler->canvas = Engine::Ref<Engine::Canvas>(canvas);
            Label(slot, "Amount");
            // Index i here has to match slot i of the inventory, as SlotView and the tests rely on
            // it.
            view->slots.emplace_back(slot);
        }
        // Makes the view a candidate for drops; a test below clears that list to show what happens
        // without it.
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
        Engine::UISystem::LayoutAll();
        Events().ProcessPress(from);
        // The halfway point makes the pointer travel in two moves, so that a drag is under way
        // before the target is reached.
        Events().ProcessMove(from + (to - from) * 0.5f);
        Events().ProcessMove(to);
        Events().ProcessRelease(to);
    }
    void Screenshot(const char* file) {
        const char* dir = std::getenv("WICKER_ITEMS_PNG_DIR");
        // Pictures are written just when the variable names a directory; the tests' checks don't
        // depend on them.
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

    Item sword = MakeItem("Sword2");
    Item potion = MakeItem("HpPotion");
    InventoryHandler* handler = nullptr;
    Engine::GameObject* drag = nullptr;
    std::vector<std::unique_ptr<Inventory>> owned;
    InventoryUI* bag = nullptr;
    InventoryUI* chest = nullptr;
};

}  // namespace Stowline::Testing

namespace Stowline {
namespace {

using Engine::PointerButton;
using Testing::DragDropScene;

// The right button carries half the stack, with a tie rounded to the even number: 7 gives 3.5 and
// so 4, 5 gives 2.5 and so 2, 3 gives 1.5 and so 2. For 1 the half is 0.5, which rounds to 0 and
// is reported as no amount at all. The left and middle buttons carry the full stack.
TEST(DragAmountTest, RightButtonCarriesHalfToEven) {
    struct Row {
        int slot;
        PointerButton button;
        // An empty optional stands for a drag that doesn't start, as opposed to one that carries
        // 0.
        std::optional<int> carried;
    };
    const Row rows[] = {
        {7, PointerButton::Right, 4}, {5, PointerButton::Right, 2},
        {3, PointerButton::Right, 2}, {1, PointerButton::Right, std::nullopt},
        {1, PointerButton::Left, 1},  {6, PointerButton::Middle, 6},
    };
    for (const Row& r : rows) EXPECT_EQ(ItemDragHandler::DraggedAmount(r.slot, r.button), r.carried) << r.slot;
}

// Slot 3 is empty, so the whole stack of 7 lands there and slot 0 tests false; the picture must be
// hidden again after the release.
TEST_F(DragDropScene, DragInsideTheBagMovesTheStack) {
    Screenshot("stowline_drag_scene.png");
    DragLeft(Centre(SlotView(bag, 0)), Centre(SlotView(bag, 3)));
    EXPECT_FALSE((*bag->GetInventory())[0]);
    EXPECT_EQ((*bag->GetInventory())[3].amount, 7);
    EXPECT_FALSE(drag->activeSelf());
}

TEST_F(DragDropScene, DragOntoTheChestMovesBetweenInventories) {
    DragLeft(Centre(SlotView(bag, 1)), Centre(SlotView(chest, 2)));
    EXPECT_FALSE((*bag->GetInventory())[1]);
    // Comparing addresses shows that the slot refers to the same item object, not just an equal
    // one.
    EXPECT_EQ((*chest->GetInventory())[2].item, &potion);
    EXPECT_EQ((*chest->GetInventory())[2].amount, 5);
    Screenshot("stowline_drag_moved.png");
}

// Calls the drag handler directly, because DragLeft covers the left button alone. Of the 7 swords
// 4 are carried and 3 stay behind, and both the DragSlot and the label have to show the 4.
TEST_F(DragDropScene, RightButtonDragCarriesHalfAndShowsIt) {
    auto* h = SlotView(bag, 0)->GetComponentInChildren<ItemDragHandler>();
    Engine::PointerEventData e;
    e.button = PointerButton::Right;
    e.position = Centre(SlotView(bag, 0));
    h->OnBeginDrag(e);
    ASSERT_TRUE(drag->activeSelf());
    EXPECT_EQ(drag->GetComponent<DragSlot>()->GetAmount(), 4);
    EXPECT_EQ(drag->GetComponentInChildren<Engine::TextLabel>()->text(), "4");
    // One delta spans the whole way from slot 0 to slot 3, in place of many small moves.
    e.delta = (Centre(SlotView(bag, 3)) - Centre(SlotView(bag, 0)));
    h->OnDrag(e);
    Screenshot("stowline_drag_right.png");
    e.position = Centre(SlotView(bag, 3));
    h->OnEndDrag(e);
    EXPECT_EQ((*bag->GetInventory())[0].amount, 3);
    EXPECT_EQ((*bag->GetInventory())[3].amount, 4);

    // Half of a single potion rounds to 0, so no drag begins. The check also needs the previous
    // drag to have hidden the picture, since both share it.
    auto* one = SlotView(bag, 2)->GetComponentInChildren<ItemDragHandler>();
    e.position = Centre(SlotView(bag, 2));
    one->OnBeginDrag(e);
    EXPECT_FALSE(drag->activeSelf());
}

TEST_F(DragDropScene, WithoutRegisteredViewsADragChangesNothing) {
    // With no view registered the release finds no target, and the test expects the full 7 to stay
    // in the source slot.
    InventoryController::inventoriesUI().clear();
    DragLeft(Centre(SlotView(bag, 0)), Centre(SlotView(chest, 0)));
    EXPECT_EQ((*bag->GetInventory())[0].amount, 7);
    EXPECT_FALSE((*chest->GetInventory())[0]);
    EXPECT_FALSE(drag->activeSelf());
}

TEST_F(DragDropScene, DropOutsideEveryViewDropsIntoTheWorld) {
    // Added after the scene has made its handler, because a drop behaviour subscribes to the
    // handler that is current when it is enabled.
    auto* behaviour = canvasObject->AddComponent<DefaultDropBehaviour>();
    // This is the window's centre. The bag's lower edge lies at 420 - 260 = 160 above the canvas
    // centre and the chest's upper edge 160 below it, so the point touches neither panel.
    DragLeft(Centre(SlotView(bag, 0)), {270, 480});  // between the two panels
    EXPECT_FALSE((*bag->GetInventory())[0]);
    ASSERT_NE(behaviour->LastDropped(), nullptr);
    EXPECT_EQ(behaviour->LastDropped()->GetComponent<DroppedItem>()->GetAmount(), 7);
}

TEST_F(DragDropScene, DurabilityBarsFollowTheirSlots) {
    auto* bars = bag->gameObject().AddComponent<DurabilityBarModifier>();
    // The target is checked after one frame has run, before any bar entry exists.
    Frame();
    ASSERT_EQ(bars->GetTarget(), bag);
    sword.hasDurability = true;
    // The fill of 0.5 expected below is 3 divided by the item's maximum, which therefore has to be
    // 6.
    Slot::SetDurability(bag->GetInventory()->At(0), 3, false);
    Engine::GameObject* swordBar = Box("Bar0", {0, 0}, {10, 10}, &bag->gameObject().transform());
    swordBar->AddComponent<Engine::Image>();
    Engine::GameObject* emptyBar = Box("Bar3", {0, 0}, {10, 10}, &bag->gameObject().transform());
    // The entry for the empty slot 3 comes first on purpose of the check: its removal shifts the
    // sword's entry to the front, and that one must still be handled in the same frame.
    bars->gos = {{3, Engine::Ref<Engine::GameObject>(emptyBar)}, {0, Engine::Ref<Engine::GameObject>(swordBar)}};
    Frame();
    ASSERT_EQ(bars->gos.size(), 1u);  // the empty slot's bar is gone
    EXPECT_EQ(bars->gos[0].first, 0);
    EXPECT_FLOAT_EQ(swordBar->GetComponent<Engine::Image>()->material()->GetFloat("_FillAmount"), 0.5f);
    // The slot view is 200 high and percentageY starts at 10, so the bar is 200 * 10 / 100 = 20
    // high.
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*swordBar).Size().y, 20.f);  // 10 % of the slot
}

// The midpoint is equally far from slots 0 and 1, and the expected answer is the higher index.
TEST_F(DragDropScene, NearestSlotPrefersTheLaterOnATie) {
    const Engine::Vector2 a = Centre(SlotView(bag, 0)), b = Centre(SlotView(bag, 1));
    EXPECT_EQ(bag->NearestSlot((a + b) * 0.5f), 1);
}

}  // namespace
}  // namespace Stowline
