/*
 * Restarts the toast on each Show: the old countdown is dropped, text and element are refreshed,
 * and a new routine waits out the delay before it calls Hide.
 */
#include "kit_extras/UIPopupMessage.h"

#include "kit/Locale.h"
#include "kit_extras/UIShowHideElement.h"
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"

namespace WickerTools {

void UIPopupMessage::Show(const std::string& sid, float a_delayBeforeHide) {
    if (HideDelayCroutineHandle) StopCoroutine(HideDelayCroutineHandle);
    HideDelayCroutineHandle = {};
    if (Engine::TextLabel* label = Description.Get()) label->SetText(Locale::GetText(sid));
    if (UIShowHideElement* she = SHE.Get()) she->Show(true);
    // A delay of zero or less starts no routine: the toast begins to hide at once.
    if (a_delayBeforeHide <= 0) {
        Hide();
        return;
    }
    HideDelayCroutineHandle = StartCoroutine(HideCountdown(a_delayBeforeHide));
}

Engine::Routine UIPopupMessage::HideCountdown(float delay) {
    float left = delay;
    for (;;) {
        left -= Engine::Time::UnscaledDeltaTime();
        if (left <= 0) break;
        co_await Engine::NextFrame{};
    }
    // Cleared before Hide, which would otherwise stop the very routine that is running this code.
    HideDelayCroutineHandle = {};
    Hide();
}

void UIPopupMessage::Hide() {
    if (HideDelayCroutineHandle) StopCoroutine(HideDelayCroutineHandle);
    HideDelayCroutineHandle = {};
    if (UIShowHideElement* she = SHE.Get()) she->Hide(false);
}

}  // namespace WickerTools
