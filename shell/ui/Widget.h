#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/ui/IWidget.h"

class UIHandler;

// Base of every window (HW..., made from a template by UIHandler and
// destroyed by itself after its close animation) and panel (HP..., placed in
// the scene and only shown and hidden). A modal widget (_addToStack) is in
// the host's open-window set from Show to Hide. Subclasses call the base
// first; a subclass that overrides Show() re-exposes Show(param) with
// `using Widget::Show;`.
class Widget : public Engine::Component, public IWidget {
public:
    // The scene's window host, found when the widget is created.
    ::UIHandler* UIHandler() const { return _uiHandler.Get(); }
    // The widget's own animator, taken when it is created.
    Engine::Animator* Animator() const { return _animator.Get(); }

    bool _addToStack = false;

    // The creation hook.
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    virtual void Show(const ObjectArrayPtr& param);
    void Hide() override;

    // The five HUD-group events with false, in the opening order.
    static void HideHUD();
    // The five with true, in the closing order.
    static void ShowHUD();

protected:
    // Destroys the widget's object after the length of its animator's current
    // state on layer 0, read now (scaled game time).
    void DestroyAfterClose();

private:
    Engine::Routine DestroyAfter(float seconds);

    Engine::Ref<::UIHandler> _uiHandler;
    Engine::Ref<Engine::Animator> _animator;
};
