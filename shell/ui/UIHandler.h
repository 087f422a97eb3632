#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "shell/ui/Widget.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// The open-window set: each modal widget at most once, in the order shown.
// Widgets destroyed without hiding no longer count.
class WidgetSet {
public:
    bool Add(Widget* w);
    bool Remove(Widget* w);
    bool Contains(const Widget* w) const;
    int Count() const;
    std::vector<Widget*> Items() const;

private:
    std::vector<Engine::Ref<Widget>> items_;
};

// The scene's window host, one per level scene. It opens windows from the
// window templates by class name (CreateWindow<T>), finds the placed panels
// by exact class (GetPanel<T>), keeps the open-window set, shows and hides
// the HUD groups on the hub's events and turns world taps ("UserClick") into
// information windows. A tapped unit opens its own window (ITapWindow, a
// virtual the monster and hero views override); the building openers are
// hooks of the level scene (Hooks()), called after it in that order.
class UIHandler : public Engine::Component {
public:
    std::vector<Engine::Ref<Widget>> _panels;
    // Template names in search order; each contains its window's class name.
    std::vector<std::string> _windowsPrefabs;
    Engine::Ref<Engine::GameObject> _rightGroup, _rightBottomGroup;
    Engine::Ref<Engine::GameObject> _offersPanel;
    Engine::Ref<Engine::GameObject> _leftGroup;
    bool IsShowPanelQuests = false;
    bool IsShowPanelShop = false;
    int _dailyBonusDay = 1;

    WidgetSet& StackWidget() { return _stackWidget; }
    const WidgetSet& StackWidget() const { return _stackWidget; }
    // The offline-income component of the host's object, taken at start.
    Engine::Component* BusinessManager() const { return _businessManager.Get(); }

    // Opens the first window template whose name contains T's class name:
    // a copy under the host, then Init(param) and Show(). None when no
    // template matches (nothing logged).
    template <class T>
    Engine::GameObject* CreateWindow(const ObjectArrayPtr& param);
    // The form without arguments: logs the class name at error level, then
    // shows a copy of every matching template, without Init.
    template <class T>
    void CreateWindow();
    // The same by class name, for windows whose type lives above the shell.
    Engine::GameObject* CreateWindowNamed(std::string_view className, const ObjectArrayPtr& param);
    void CreateWindowNamed(std::string_view className);

    // The placed panel whose class is exactly T.
    template <class T>
    T* GetPanel() const {
        return GetWidget<T>(_panels);
    }
    Widget* GetPanelNamed(std::string_view className) const;
    template <class T>
    static T* GetWidget(const std::vector<Engine::Ref<Widget>>& widgets) {
        for (auto& w : widgets)
            if (Widget* p = w.Get(); p && typeid(*p) == typeid(T)) return static_cast<T*>(p);
        return nullptr;
    }

    void ShowTrainingAndChangeClass();

    // Hub handlers.
    void ShowHideLeftGroup(const std::any& payload);
    void ShowHideRightGroup(const std::any& payload);
    void ShowHideOffersPanel(const std::any& payload);
    void OnPauseMenu(const std::any& payload);
    void ShowInventory();
    // String-bus handlers of "UserClick", in subscription order. The first
    // asks the tapped unit (ITapWindow) to open its window.
    void ShowUnitInfo(Engine::GameObject* obj, const std::string& param);
    void ShowRebuildInfo(Engine::GameObject* obj, const std::string& param);
    void ShowBuildInfo(Engine::GameObject* obj, const std::string& param);

    // Openers installed by the subsystems that own the windows and the
    // tapped types; an empty one opens nothing. The two building openers are
    // left empty until the castle's building windows fill them.
    struct HookSet {
        std::function<void(UIHandler&, Engine::GameObject*)> showRebuildInfo, showBuildInfo;
        // Start step 1: reset the hero units' dead and selected counters.
        std::function<void()> resetHeroCounters;
        // Start step 2: the host object's offline-income component, begun.
        std::function<Engine::Component*(UIHandler&)> beginBusiness;
        // Developer keys C, I and O.
        std::function<void(UIHandler&)> devBonusChest, devFeedback, devVictory;
    };
    static HookSet& Hooks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::GameObject* Copy(const std::string& templateName);
    template <class T>
    static IWidget* WidgetOf(Engine::GameObject& go) {
        return go.GetComponent<T>();
    }
    static IWidget* WidgetNamed(Engine::GameObject& go, std::string_view className);
    static void SetGroupAlpha(Engine::GameObject* group, float alpha);

    WidgetSet _stackWidget;
    Engine::Ref<Engine::Component> _businessManager;
};

template <class T>
Engine::GameObject* UIHandler::CreateWindow(const ObjectArrayPtr& param) {
    const std::string_view name = Engine::SimpleTypeName<T>();
    for (const std::string& prefab : _windowsPrefabs) {
        if (prefab.find(name) == std::string::npos) continue;
        Engine::GameObject* copy = Copy(prefab);
        if (!copy) return nullptr;
        if (IWidget* w = WidgetOf<T>(*copy)) {
            w->Init(param);
            w->Show();
        } else {
            Engine::Log::Error("Window template " + prefab + " has no " + std::string(name), Name());
        }
        return copy;
    }
    return nullptr;
}

template <class T>
void UIHandler::CreateWindow() {
    const std::string_view name = Engine::SimpleTypeName<T>();
    Engine::Log::Error(name, Name());
    for (const std::string& prefab : _windowsPrefabs) {
        if (prefab.find(name) == std::string::npos) continue;
        if (Engine::GameObject* copy = Copy(prefab))
            if (IWidget* w = WidgetOf<T>(*copy)) w->Show();
    }
}
