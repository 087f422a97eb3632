#pragma once

#include "items/stowline/InventoryHandler.h"
#include "items/stowline/SetFullInventory.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <vector>

namespace Stowline {

// The older merge panel: uses of items in the tab inventory put copies into
// three furnace places; three copies of one item at one grade (not 4 or 6)
// merge into the next grade for 1000 coins. Pays through the forge's wallet
// seam and writes the saved item strings.
class ItemMergeInfo : public Engine::Component {
public:
    static constexpr int kPrice = 1000;

    std::array<Engine::Ref<Engine::Image>, 3> _positions;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::TextLabel> _caption, _price;
    Engine::Ref<SetFullInventory> _inv;
    Engine::Ref<Inventory> _inventoryAll, _inventoryHero;
    Engine::Ref<Engine::GameObject> _fire, _light;
    Engine::Ref<Engine::Animator> _furnance;
    Engine::Ref<Engine::Image> _itemImage;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Show();
    void Hide() { gameObject().SetActive(false); }
    void Merge();
    int CopiesInFurnace() const { return _heroTargetSlot; }

private:
    void Use(InventoryHandler* sender, const InventoryHandler::UseItemEventArgs& e);
    void Add(const InventoryHandler::UseItemEventArgs& e);
    void SetPlace(int place, bool shown);
    static int Coins();

    int _heroTargetSlot = 0;
    std::array<bool, 3> _inFurnance{};
    std::array<bool, 20> _selected{};
    Item* _item = nullptr;
    int _dur = 0;
    Engine::Ref<InventoryHandler> subscribed_;
};

}  // namespace Stowline
