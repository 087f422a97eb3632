#include "battle/HutHooks.h"

HutHooks& HutHooks::Get() {
    static HutHooks hooks;
    return hooks;
}

void HutHooks::Reset() { Get() = HutHooks{}; }
