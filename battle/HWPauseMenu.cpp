/*
 * Hides the HUD and the level panel while the pause window is up and restores both when it closes.
 * Awake subscribes to the pause event, whose false value leads to Hide, the same path a direct
 * close takes.
 */
#include "battle/HWPauseMenu.h"

#include "platform/core/Log.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"

void HWPauseMenu::Awake() {
    Widget::Awake();
    Dispatcher::OnPauseMenu += Dispatcher::OneArgHandler(this, &HWPauseMenu::OnPauseMenu);
}

// Removes the same object and method pair that Awake added, so the dispatcher doesn't call into a
// destroyed window.
void HWPauseMenu::OnDestroy() { Dispatcher::OnPauseMenu -= Dispatcher::OneArgHandler(this, &HWPauseMenu::OnPauseMenu); }

void HWPauseMenu::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    Engine::Log::Info("PauseMenuShow");
}

void HWPauseMenu::Show() {
    Widget::Show();
    SendHud(false);
    SetLevelInfo(false);
}

// Only a bool false closes the window. True, or a value of another type, is ignored.
void HWPauseMenu::OnPauseMenu(const std::any& value) {
    if (const bool* open = std::any_cast<bool>(&value); open && !*open) Hide();
}

void HWPauseMenu::Hide() {
    // A second UI_PAUSE_MENU false finds the window already closing.
    if (_hidden) return;
    _hidden = true;
    Widget::Hide();
    SendHud(true);
    SetLevelInfo(true);
    DestroyAfterClose();
}

void HWPauseMenu::SendHud(bool show) {
    for (HEvent e :
         {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
        Dispatcher::Send(e, std::any(show));
}

void HWPauseMenu::SetLevelInfo(bool show) {
    ::UIHandler* host = UIHandler();
    // The panel is looked up by name on each call, and without a host or such a panel this step is
    // skipped.
    Widget* info = host ? host->GetPanelNamed("HPLevelInfo") : nullptr;
    if (!info) return;
    if (show)
        info->Show();
    else
        info->Hide();
}
