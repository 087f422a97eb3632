#pragma once

#include "items/InventoryTab.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

// Unused record of the category bar.
struct InventoryTabNavigation {
    Engine::Ref<InventoryTab> _tab;
    InventoryTab* Tab() const { return _tab.Get(); }
};

// The item-category bar of the inventory. Tab type i selects item group i,
// so _itemGroups follows the order of InventoryTabsType; a click reports the
// selected group through onSelectCategory.
class InventoryTabMenu : public Engine::Component {
public:
    Engine::Event<Stowline::ItemGroup*> onSelectCategory;
    std::vector<Engine::Ref<InventoryTab>> _tabs;
    std::vector<Stowline::ItemGroup*> _itemGroups;
    InventoryTabsType _defaultSelected = InventoryTabsType::MAIN;

    const std::vector<Engine::Ref<InventoryTab>>& Tabs() const { return _tabs; }
    int SelectedId() const { return _selectedId; }
    // The group of the selected tab; nullptr when the authored list is short.
    Stowline::ItemGroup* current() const;

    void SetItemGroup(Stowline::ItemGroup* group);
    void OnTabClick(InventoryTabsType type);

    void Awake() override;
    void OnDestroy() override;

private:
    int _selectedId = 0;
};
