#pragma once

#include "items/ItemGroup.h"
#include "items/stowline/Inventory.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Stowline {

// Fills a package inventory with the saved items of one tab's item group:
// one item per saved string, at the string's grade.
class SetFullInventory : public Engine::Component {
public:
    std::vector<ItemGroup*> _itemGroups;
    Engine::Ref<Inventory> _inventory;
    std::vector<Engine::Ref<Engine::Image>> _buttons;
    Engine::Sprite _on, _off;

    void Set(int index);
    // The first tab showing that group; nothing when none does.
    void Set(const ItemGroup* itemGroup);
    void UpdateInventory() { Set(_index); }
    int Index() const { return _index; }

private:
    int _index = 0;
};

}  // namespace Stowline
