/*
 * Routes destroying and toggling by whether the object carries a PoolObject component: with one,
 * the pool acts; without one, the engine call is made directly.
 */
#include "kit/PoolExtensionMethods.h"

#include "kit/PoolObject.h"
#include "kit/TheObjectPool.h"
#include "platform/core/Log.h"

namespace WickerTools {

void PoolExtensionMethods::PoolDestroy(Engine::GameObject* GO) {
    // Null fails this check too, hence the separate null test when the name is logged.
    if (!Engine::IsLive(GO)) {
        Engine::Log::Error(std::string("[ERROR] Custom Destroy on Destroed Game Object ") + (GO ? GO->Name() : "null"));
        return;
    }
    if (auto* pooled = GO->GetComponent<PoolObject>())
        TheObjectPool::PutBack(pooled);
    else
        Engine::Object::Destroy(GO);
}

// Skips the pool check, so even a pooled copy is destroyed, and ignores dead objects silently.
void PoolExtensionMethods::ADestroy(Engine::GameObject* GO) {
    if (Engine::IsLive(GO)) Engine::Object::Destroy(GO);
}

void PoolExtensionMethods::PoolSetActive(Engine::GameObject* GO, bool bActive) {
    if (!Engine::IsLive(GO)) {
        Engine::Log::Error("[ERROR] Custom Destroy on Destroed Game Object");
        return;
    }
    // The copy's own tag tells the pool which group it belongs to.
    if (auto* pooled = GO->GetComponent<PoolObject>())
        TheObjectPool::SetActive(pooled->poolTag, pooled, bActive);
    else
        GO->SetActive(bActive);
}

Engine::GameObject* PoolExtensionMethods::PoolInstantiate(Engine::GameObject*, std::string_view PoolTag,
                                                          Engine::Vector3 Position, float Rotation) {
    return TheObjectPool::Get(PoolTag, Position, Rotation, true);
}

}  // namespace WickerTools
