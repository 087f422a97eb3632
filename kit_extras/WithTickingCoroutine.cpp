/*
 * Calls TickRoutine from a coroutine that ToggleTickCoroutine starts and stops; a set handle means
 * that it runs.
 */
#include "kit_extras/WithTickingCoroutine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace WickerTools {

void WithTickingCoroutine::ToggleTickCoroutine(bool run, float initialDelay) {
    // A negative delay keeps the stored one. The value is stored even when run is false or the
    // start is refused.
    if (initialDelay >= 0) InitialDelayTimeInSec = initialDelay;
    if (run) {
        if (TickCoroutineHandle) {
            Engine::Log::Error("Coroutine is already running!", gameObject().Name());
            return;
        }
        // Copied at the start, so a later change of TickDeltaTimeInSec takes effect with the next
        // start.
        TickDelta = TickDeltaTimeInSec;
        bTickCoroutineIsRunning = true;
        TickCoroutineHandle = StartCoroutine(Ticking());
        return;
    }
    if (!IsAlive() || !TickCoroutineHandle) return;
    bTickCoroutineIsRunning = false;
    StopCoroutine(TickCoroutineHandle);
    TickCoroutineHandle = {};
}

void WithTickingCoroutine::OnDisable() {
    bTickCoroutineIsRunning = false;
    TickCoroutineHandle = {};
}

Engine::Routine WithTickingCoroutine::Ticking() {
    co_await Engine::WaitForSeconds{InitialDelayTimeInSec};
    while (bTickCoroutineIsRunning) {
        TickRoutine();
        co_await Engine::WaitForSeconds{TickDelta};
    }
    TickCoroutineHandle = {};
}

}  // namespace WickerTools
