/*
 * Keeps the tabs in step with one selected type: Awake subscribes to the tabs' clicks, and
 * OnTabClick restyles each tab and switches its group.
 */
#include "shell/ui/TabMenu.h"

void TabMenu::Awake() {
    for (auto& nav : _tabs) {
        Tab* tab = nav.GetTab();
        if (!tab) continue;
        tab->onClick += Engine::Delegate<TabsType>(this, &TabMenu::OnTabClick);
        // Only the matching tab is styled here; the content groups and _param3 keep their authored
        // state until the first click.
        if (tab->Type() == _defaultSelected) {
            tab->UpdateStyle(true);
            _selectedId = static_cast<int>(_defaultSelected);
        }
    }
}

void TabMenu::OnDestroy() {
    for (auto& nav : _tabs)
        if (Tab* tab = nav.GetTab()) tab->onClick -= Engine::Delegate<TabsType>(this, &TabMenu::OnTabClick);
}

void TabMenu::OnTabClick(TabsType type) {
    _selectedId = static_cast<int>(type);
    if (auto* p = _param3.Get()) p->SetActive(type != TabsType::EQUIP);
    for (auto& nav : _tabs) {
        Tab* tab = nav.GetTab();
        if (!tab) continue;
        const bool selected = tab->Type() == type;
        tab->UpdateStyle(selected);
        if (auto* g = nav.Group()) g->SetActive(selected);
    }
}
