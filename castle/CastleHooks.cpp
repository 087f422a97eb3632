/*
 * Fetches the hooks held by the scene; Reset assigns through the same reference.
 */
#include "castle/CastleHooks.h"

#include "platform/core/Runtime.h"

CastleHooks& CastleHooks::Get() { return Engine::SceneHeld<CastleHooks>(); }
