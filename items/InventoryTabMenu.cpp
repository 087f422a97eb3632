/*
 * Keeps one index as the selection and pushes it to the tabs. A click and a call to SetItemGroup
 * both end in OnTabClick, which updates the index and the tab flags before listeners receive the
 * group.
 */
#include "items/InventoryTabMenu.h"

#include "platform/core/Log.h"

Stowline::ItemGroup* InventoryTabMenu::current() const {
    // A tab type can lie past a short list: with two groups, type 5 gives nullptr.
    if (_selectedId < 0 || _selectedId >= static_cast<int>(_itemGroups.size())) return nullptr;
    return _itemGroups[static_cast<size_t>(_selectedId)];
}

void InventoryTabMenu::Awake() {
    for (auto& r : _tabs) {
        InventoryTab* tab = r.Get();
        if (!tab) continue;
        tab->onClick += Engine::Delegate<InventoryTabsType>(this, &InventoryTabMenu::OnTabClick);
        if (tab->Type() == _defaultSelected) {
            tab->SetSelected(true);
            _selectedId = static_cast<int>(_defaultSelected);
        }
    }
}

void InventoryTabMenu::OnDestroy() {
    // Takes back what Awake added, so a tab that outlives the menu cannot call into a destroyed
    // object.
    for (auto& r : _tabs)
        if (InventoryTab* tab = r.Get())
            tab->onClick -= Engine::Delegate<InventoryTabsType>(this, &InventoryTabMenu::OnTabClick);
}

void InventoryTabMenu::OnTabClick(InventoryTabsType type) {
    _selectedId = static_cast<int>(type);
    for (auto& r : _tabs)
        if (InventoryTab* tab = r.Get()) tab->SetSelected(tab->Type() == type);
    Engine::Log::Error(ToString(type), Name());
    onSelectCategory.Invoke(current());
}

void InventoryTabMenu::SetItemGroup(Stowline::ItemGroup* group) {
    for (size_t i = 0; i < _itemGroups.size(); ++i)
        if (_itemGroups[i] == group) {
            _selectedId = static_cast<int>(i);
            OnTabClick(static_cast<InventoryTabsType>(i));
            return;
        }
}
