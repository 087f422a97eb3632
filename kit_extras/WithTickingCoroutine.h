#pragma once

#include "platform/core/Component.h"

namespace WickerTools {

// Base of components that do periodic work: after an initial delay, TickRoutine
// runs every TickDeltaTimeInSec seconds of scaled time until ticking is
// turned off. The handle is cleared whenever the routine ends.
class WithTickingCoroutine : public Engine::Component {
public:
    float InitialDelayTimeInSec = 0;
    float TickDeltaTimeInSec = 1;

    // A delay of 0 or more replaces InitialDelayTimeInSec.
    void ToggleTickCoroutine(bool run, float initialDelay);
    bool IsTicking() const { return static_cast<bool>(TickCoroutineHandle); }

    void OnDisable() override;

protected:
    virtual void TickRoutine() {}

private:
    Engine::Routine Ticking();

    Engine::RoutineHandle TickCoroutineHandle;
    float TickDelta = 1;
    bool bTickCoroutineIsRunning = false;
};

}  // namespace WickerTools
