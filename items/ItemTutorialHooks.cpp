#include "items/ItemTutorialHooks.h"

ItemTutorialHooks& ItemTutorialHooks::Hooks() {
    static ItemTutorialHooks hooks;
    return hooks;
}
