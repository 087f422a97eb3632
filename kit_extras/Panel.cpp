/*
 * Lets a show or close begin only when no animation is running, then hands over to the virtual
 * hooks. An override must reach the matching finish hook, or later calls stay ignored.
 */
#include "kit_extras/Panel.h"

namespace WickerTools {

void Panel::InitCloseCallbacksInUIManager(CloseStartCallback onStart, CloseFinishCallback onFinish) {
    PanelCloseStartCallback = std::move(onStart);
    PanelCloseFinishCallback = std::move(onFinish);
}

void Panel::Show() {
    if (IsShowingAnim || IsClosingAnim) return;
    IsShowingAnim = true;
    IsPanelShown = true;
    OnShowStart();
}

void Panel::Close() {
    if (IsShowingAnim || IsClosingAnim) return;
    IsClosingAnim = true;
    OnCloseStart();
}

void Panel::RaiseCloseStart() {
    if (PanelCloseStartCallback) PanelCloseStartCallback(this);
}

void Panel::OnCloseStart() { RaiseCloseStart(); }

void Panel::OnCloseFinish() {
    // The flags change before the callback, so a Show called from inside it is accepted.
    IsClosingAnim = false;
    IsPanelShown = false;
    if (PanelCloseFinishCallback) PanelCloseFinishCallback(this, IsDeleteOnClose());
}

}  // namespace WickerTools
