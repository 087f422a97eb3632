/*
 * Creates instances of templates one frame after the request and hands the result to a callback.
 * Spawn wraps the parent in a Ref and starts SpawnRoutine on one shared component, which Instance
 * creates on first use.
 */
#include "kit_extras/AssetSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace WickerTools {

namespace {
Engine::Ref<AssetSpawner> s_instance;
}

AssetSpawner& AssetSpawner::Instance() {
    if (!s_instance) {
        Engine::GameObject* go = Engine::GameObject::Create("AssetSpawner");
        Engine::Object::DontDestroyOnLoad(go);
        s_instance.Reset(go->AddComponent<AssetSpawner>());
    }
    return *s_instance;
}

void AssetSpawner::Spawn(std::string address, Engine::Transform* parent, std::optional<Engine::Vector3> position,
                         Done done) {
    Engine::Ref<Engine::GameObject> parentRef(parent ? &parent->gameObject() : nullptr);
    Instance().StartCoroutine(
        SpawnRoutine(std::move(address), parentRef, parent != nullptr, position, std::move(done)));
}

// Parameters are taken by value because the coroutine frame must own them across the wait;
// references could dangle.
Engine::Routine AssetSpawner::SpawnRoutine(std::string address, Engine::Ref<Engine::GameObject> parent, bool hadParent,
                                           std::optional<Engine::Vector3> position, Done done) {
    co_await Engine::NextFrame{};
    Engine::GameObject* made = nullptr;
    auto& rt = Engine::Runtime::Current();
    // The Ref reads as empty once its object is destroyed, so hadParent tells a lost parent
    // (nothing is made) from none given (made without one).
    if ((!hadParent || parent) && rt.HasTemplate(address)) {
        Engine::Transform* under = parent ? &parent->transform() : nullptr;
        made = position ? rt.Instantiate(address, *position, under) : rt.Instantiate(address, under);
    }
    if (done) done(made);
}

}  // namespace WickerTools
