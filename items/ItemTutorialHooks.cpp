/*
 * Leaves the storage and lifetime of the hooks to Engine::SceneHeld.
 */
#include "items/ItemTutorialHooks.h"

#include "platform/core/Runtime.h"

ItemTutorialHooks& ItemTutorialHooks::Hooks() { return Engine::SceneHeld<ItemTutorialHooks>(); }
