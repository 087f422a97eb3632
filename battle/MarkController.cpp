/*
 * Moves the mark to a new target; the old state is read before the previous mark is cleared, so
 * setting the marked target again unmarks it and runs no hook.
 */
#include "battle/MarkController.h"

#include "battle/HutHooks.h"

void MarkController::Set(IMark* target) {
    if (!target) return;
    const bool wasMarked = target->Mark();
    if (IMark* previous = HutView()) previous->SetMark(false);
    hutView_ = target;
    life_ = dynamic_cast<Engine::Object*>(target);
    target->SetMark(!wasMarked);
    if (!wasMarked) {
        if (HutHooks::Get().showMonsterWindow) HutHooks::Get().showMonsterWindow();
        if (HutHooks::Get().clickFight) HutHooks::Get().clickFight();
    }
}
