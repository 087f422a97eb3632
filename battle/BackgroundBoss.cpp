/*
 * Plays the backdrop's opening once if an armature is assigned.
 */
#include "battle/BackgroundBoss.h"

#include "platform/anim/ArmatureComponent.h"

void BackgroundBoss::Init() {
    if (Engine::ArmatureComponent* armature = _armature.Get()) armature->Play(kOpening, 1);
}
