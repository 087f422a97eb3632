/*
 * Hands out the hook record that Engine::SceneHeld supplies for this type.
 */
#include "shell/EquipHints.h"

#include "platform/core/Runtime.h"

EquipHints& EquipHints::Hooks() { return Engine::SceneHeld<EquipHints>(); }
