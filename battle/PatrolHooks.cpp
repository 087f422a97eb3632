/*
 * Holds the one shared set of patrol hooks, empty until filled.
 */
#include "battle/PatrolHooks.h"

PatrolHooks& PatrolHooks::Get() {
    static PatrolHooks hooks;
    return hooks;
}

void PatrolHooks::Reset() { Get() = PatrolHooks{}; }
