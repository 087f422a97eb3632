#include "castle/CastleHooks.h"

CastleHooks& CastleHooks::Get() {
    static CastleHooks hooks;
    return hooks;
}
