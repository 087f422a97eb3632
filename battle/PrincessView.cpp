/*
 * Starts the celebration, either on request through PlayEnd or by watching the victory controller
 * each frame. The played flag is set before the routine starts and ends that watching.
 */
#include "battle/PrincessView.h"

#include "battle/VictoryController.h"
#include "platform/anim/ArmatureComponent.h"

void PrincessView::PlayEnd() {
    _played = true;
    StartCoroutine(Celebrate());
}

void PrincessView::Update() {
    if (!celebrateOnWin || _played) return;
    const VictoryController* victory = VictoryController::instance.Get();
    if (victory && victory->Ended()) PlayEnd();
}

Engine::Routine PrincessView::Celebrate() {
    Engine::ArmatureComponent* arm = _arm.Get();
    if (!arm) co_return;
    arm->Play(kHappy, 1);
    co_await Engine::WaitForSeconds{arm->animation().Duration(kHappy)};
    // Fetched again because the armature may be gone after the wait.
    if (Engine::ArmatureComponent* again = _arm.Get()) again->Play(kJump, 0);
}
