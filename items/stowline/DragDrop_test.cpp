#include "items/stowline/DragDropScene.h"

#include <gtest/gtest.h>

namespace Stowline {
namespace {

using Engine::PointerButton;
using Testing::DragDropScene;

TEST(DragAmountTest, RightButtonCarriesHalfToEven) {
    struct Row {
        int slot;
        PointerButton button;
        std::optional<int> carried;
    };
    const Row rows[] = {
        {7, PointerButton::Right, 4}, {5, PointerButton::Right, 2},
        {3, PointerButton::Right, 2}, {1, PointerButton::Right, std::nullopt},
        {1, PointerButton::Left, 1},  {6, PointerButton::Middle, 6},
    };
    for (const Row& r : rows) EXPECT_EQ(ItemDragHandler::DraggedAmount(r.slot, r.button), r.carried) << r.slot;
}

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
    EXPECT_EQ((*chest->GetInventory())[2].item, &potion);
    EXPECT_EQ((*chest->GetInventory())[2].amount, 5);
    Screenshot("stowline_drag_moved.png");
}

TEST_F(DragDropScene, RightButtonDragCarriesHalfAndShowsIt) {
    auto* h = SlotView(bag, 0)->GetComponentInChildren<ItemDragHandler>();
    Engine::PointerEventData e;
    e.button = PointerButton::Right;
    e.position = Centre(SlotView(bag, 0));
    h->OnBeginDrag(e);
    ASSERT_TRUE(drag->activeSelf());
    EXPECT_EQ(drag->GetComponent<DragSlot>()->GetAmount(), 4);
    EXPECT_EQ(drag->GetComponentInChildren<Engine::TextLabel>()->text(), "4");
    e.delta = (Centre(SlotView(bag, 3)) - Centre(SlotView(bag, 0)));
    h->OnDrag(e);
    Screenshot("stowline_drag_right.png");
    e.position = Centre(SlotView(bag, 3));
    h->OnEndDrag(e);
    EXPECT_EQ((*bag->GetInventory())[0].amount, 3);
    EXPECT_EQ((*bag->GetInventory())[3].amount, 4);

    auto* one = SlotView(bag, 2)->GetComponentInChildren<ItemDragHandler>();
    e.position = Centre(SlotView(bag, 2));
    one->OnBeginDrag(e);
    EXPECT_FALSE(drag->activeSelf());
}

TEST_F(DragDropScene, WithoutRegisteredViewsADragChangesNothing) {
    InventoryController::inventoriesUI().clear();
    DragLeft(Centre(SlotView(bag, 0)), Centre(SlotView(chest, 0)));
    EXPECT_EQ((*bag->GetInventory())[0].amount, 7);
    EXPECT_FALSE((*chest->GetInventory())[0]);
    EXPECT_FALSE(drag->activeSelf());
}

TEST_F(DragDropScene, DropOutsideEveryViewDropsIntoTheWorld) {
    auto* behaviour = canvasObject->AddComponent<DefaultDropBehaviour>();
    DragLeft(Centre(SlotView(bag, 0)), {270, 480});  // between the two panels
    EXPECT_FALSE((*bag->GetInventory())[0]);
    ASSERT_NE(behaviour->LastDropped(), nullptr);
    EXPECT_EQ(behaviour->LastDropped()->GetComponent<DroppedItem>()->GetAmount(), 7);
}

TEST_F(DragDropScene, NearestSlotPrefersTheLaterOnATie) {
    const Engine::Vector2 a = Centre(SlotView(bag, 0)), b = Centre(SlotView(bag, 1));
    EXPECT_EQ(bag->NearestSlot((a + b) * 0.5f), 1);
}

}  // namespace
}  // namespace Stowline
