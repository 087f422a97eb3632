/*
 * Reset empties every hook by assigning a fresh set over the held one.
 */
#include "battle/HutHooks.h"

#include "platform/core/Runtime.h"

HutHooks& HutHooks::Get() { return Engine::SceneHeld<HutHooks>(); }

void HutHooks::Reset() { Get() = HutHooks{}; }
