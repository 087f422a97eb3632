/*
 * Opens a countdown after a click; a further click while it is open runs the event and resets both
 * count and countdown, so a third quick click begins a new pair.
 */
#include "kit_extras/ClickListener.h"

#include "platform/core/Time.h"

namespace WickerTools {

void DoubleClickListener::Update() {
    if (ClickDelayRemained > 0) ClickDelayRemained -= Engine::Time::DeltaTime();
}

void DoubleClickListener::Click() {
    ++ClickCount;
    if (ClickCount > 1 && ClickDelayRemained > 0) {
        EventDoubleClick();
        ClickDelayRemained = -1;
        ClickCount = 0;
        return;
    }
    ClickDelayRemained = ClickDelay;
}

}  // namespace WickerTools
