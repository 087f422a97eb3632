/*
 * Numbers the types that scenes hold values of, from 0 up, and lists the root objects still alive.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

#include <atomic>

namespace Engine {

int SceneHeldDetail::NextTypeId() {
    static std::atomic<int> next{0};
    return next++;
}

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

}  // namespace Engine
