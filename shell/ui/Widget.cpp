/*
 * Gives windows and panels their shared behaviour: finding the host and animator, joining and
 * leaving the open-window set, playing the open and close states, and sending the HUD events.
 * Showing and hiding leave the HUD events and the delayed destroy to subclasses.
 */
#include "shell/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

void Widget::Awake() {
    _uiHandler = Engine::Runtime::Current().FindObjectOfType<::UIHandler>();
    _animator = GetComponent<Engine::Animator>();
}

void Widget::Init(const ObjectArrayPtr& /*param*/) {}

// A missing host or animator skips only its own step.
void Widget::Show() {
    if (_addToStack)
        if (auto* host = UIHandler()) host->StackWidget().Add(this);
    if (auto* a = Animator(); a && a->HasController()) a->Play("Open");
}

void Widget::Show(const ObjectArrayPtr& /*param*/) { Show(); }

void Widget::Hide() {
    if (_addToStack)
        if (auto* host = UIHandler()) host->StackWidget().Remove(this);
    if (auto* a = Animator(); a && a->HasController()) a->Play("Close");
}

void Widget::HideHUD() {
    for (HEvent e :
         {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(false));
}

void Widget::ShowHUD() {
    for (HEvent e :
         {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
        Dispatcher::Send(e, std::any(true));
}

// Call this after Hide has started the close state, since the length is read immediately; without
// an animator it is 0. The wait uses real time.
void Widget::DestroyAfterClose() {
    const float length = Animator() ? Animator()->CurrentStateLength(0) : 0.f;
    StartCoroutine(DestroyAfter(length));
}

Engine::Routine Widget::DestroyAfter(float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};  // windows close while the game is paused
    Engine::Object::Destroy(&gameObject());
}
