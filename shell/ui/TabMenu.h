#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "shell/ui/Tab.h"

#include <vector>

// A tab and the content shown while it is selected.
struct TabNavigation {
    Engine::Ref<Tab> _tab;
    Engine::Ref<Engine::GameObject> _group;
    Tab* GetTab() const { return _tab.Get(); }
    Engine::GameObject* Group() const { return _group.Get(); }
};

// The two-tab bar: a click selects a tab, shows its content and hides the
// others'; _param3 shows on every tab but EQUIP.
class TabMenu : public Engine::Component {
public:
    std::vector<TabNavigation> _tabs;
    TabsType _defaultSelected = TabsType::LEVEL_UP;
    Engine::Ref<Engine::GameObject> _param3;

    int SelectedId() const { return _selectedId; }
    void OnTabClick(TabsType type);

    void Awake() override;
    void OnDestroy() override;

private:
    int _selectedId = 0;
};
