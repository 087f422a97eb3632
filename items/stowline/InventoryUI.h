#pragma once

#include "items/InventoryUI.h"
#include "items/stowline/CraftItemData.h"
#include "items/stowline/Inventory.h"
#include "items/stowline/Recipe.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

#include <optional>
#include <vector>

namespace Engine {
class Canvas;
}

namespace Stowline {

class Item;

// The view of one inventory: its slot views (each named by its slot number),
// the drag picture and the drag state that the drag and drop handlers share.
// Registered in InventoryController::inventoriesUI while enabled as a drop
// target (RegisterAsDropTarget).
class InventoryUI : public Engine::Component {
public:
    bool generateUIFromSlotPrefab = false;
    Engine::Ref<Engine::GameObject> generatedUIParent;
    Engine::Ref<Engine::GameObject> slotPrefab;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::GameObject> DontDropItemRect;
    std::vector<Engine::Ref<Engine::GameObject>> slots;
    bool showAmount = true;
    Engine::Ref<Engine::GameObject> dragObj;
    bool hideDragObj = false;
    bool useOnClick = false;
    Engine::Color outlineColor;
    float outlineSize = 0;
    bool hideInventory = false;
    int toggleKey = 0;
    Engine::Ref<Engine::GameObject> togglableObject;
    bool dropOnCloseCrafting = false;
    Engine::Vector3 dropPos, randomFactor;
    Engine::Ref<Inventory> inv;
    bool isCraftInventory = false;
    GridSize gridSize;
    bool allowsPatternCrafting = false;
    std::vector<int> productSlotsIndex;
    bool isDraging = false;
    std::optional<int> dragSlotNumber;
    bool shouldSwap = false;
    std::vector<Item*> pattern;
    std::vector<int> amount;

    Inventory* SetInventory(Inventory* _inv);
    Inventory* GetInventory() const { return inv.Get(); }

    // The slot view nearest to a window point (the later one on a tie); -1 with none.
    int NearestSlot(Engine::Vector2 windowPoint) const;
    static Engine::Vector2 Centre(Engine::GameObject& go);
    // Shows each slot's picture and amount on its slot view (the view's
    // first image and text below it).
    void Refresh();

    // Bindings a slot or button may attach (the view attaches none itself):
    // use slot i when useOnClick is set; craft from `pattern` and `amount`
    // with pattern recipes allowed; the same only when the products would
    // equal `expected` one by one.
    void UseSlotOnClick(int i);
    CraftItemData CraftFromGrid();
    CraftItemData CraftExpecting(const std::vector<Item*>& expected);

    // Adds this view to the drop targets of drag and drop.
    void RegisterAsDropTarget();
    void OnDisable() override;

    static Engine::Sprite GetNearestSprite(const Item* item, int durability) {
        return ::InventoryUI::GetNearestSprite(item, durability);
    }
    // The picture of the item held in that slot; "" for an empty or unknown slot.
    static Engine::Sprite GetNearestSprite(const Inventory* inv, int durability, int slot);

private:
    bool hasGenerated = false;
};

}  // namespace Stowline
