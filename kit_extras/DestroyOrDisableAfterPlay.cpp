/*
 * Starts a timer when enabled, cancels it when disabled, and removes the object once it runs out.
 */
#include "kit_extras/DestroyOrDisableAfterPlay.h"

#include "kit/ExtensionMethods.h"
#include "platform/core/GameObject.h"

namespace WickerTools {

void DestroyOrDisableAfterPlay::OnEnable() {
    if (!PS) return;
    // A speed of 0 or less counts as 1, which avoids a division by zero. A duration of 3 at speed
    // 2 with Delay 0.5 waits 2 seconds.
    const float speed = PS->simulationSpeed > 0 ? PS->simulationSpeed : 1;
    m_scheduled = StartCoroutine(AfterPlayRoutine(PS->duration / speed + Delay));
}

void DestroyOrDisableAfterPlay::OnDisable() {
    if (m_scheduled) StopCoroutine(m_scheduled);
    m_scheduled = {};
}

Engine::Routine DestroyOrDisableAfterPlay::AfterPlayRoutine(float wait) {
    co_await Engine::WaitForSeconds{wait};
    // Cleared first, so that an OnDisable caused by hiding the object does not stop the coroutine
    // it is running in.
    m_scheduled = {};
    AfterPlay();
}

void DestroyOrDisableAfterPlay::AfterPlay() {
    if (bDestroy)
        ExtensionMethods::CustomDestroy(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace WickerTools
