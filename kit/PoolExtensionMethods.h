#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <string_view>

namespace WickerTools {

// One way for the game to get rid of or toggle an object: pooled copies go
// through their pool, every other object is handled directly.
class PoolExtensionMethods {
public:
    // A pooled copy returns to its pool; any other live object is destroyed.
    static void PoolDestroy(Engine::GameObject* GO);
    // Destroys a live object. There is no asset system whose instances need
    // releasing first, so this is a plain destroy.
    static void ADestroy(Engine::GameObject* GO);
    static void PoolSetActive(Engine::GameObject* GO, bool bActive);
    // A copy from the pool of PoolTag, moved to the position and rotation; GO is not used.
    static Engine::GameObject* PoolInstantiate(Engine::GameObject* GO, std::string_view PoolTag,
                                               Engine::Vector3 Position, float Rotation);
};

}  // namespace WickerTools
