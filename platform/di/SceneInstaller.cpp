/*
 * Gives an installer the container set by its SceneContext, or logs an error and returns one
 * shared fallback container.
 */
#include "platform/di/SceneInstaller.h"

#include "platform/core/Log.h"
#include "platform/di/DiContainer.h"

namespace Engine {

DiContainer& SceneInstaller::Container() {
    if (container_) return *container_;
    Log::Error("Installer used outside a SceneContext", Name());
    static DiContainer detached("Detached");  // bindings made here reach nothing
    return detached;
}

}  // namespace Engine
