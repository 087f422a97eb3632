#pragma once

#include "platform/core/ObjectArena.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class GameObject;

namespace SceneHeldDetail {
int NextTypeId();
template <class T>
int TypeId() {
    static const int id = NextTypeId();
    return id;
}
}  // namespace SceneHeldDetail

// A loaded scene: its name, build index and root objects in creation order.
// The runtime owns the active scene and the persistent scene of objects kept
// across loads.
//
// A scene also holds one value of each type asked of it (Held<T>): made empty
// on first use, destroyed with the scene after its objects. The game's upward
// hook tables live here, so a table filled while a scene is built is empty
// again once that scene unloads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

    template <class T>
    T& Held() {
        const auto id = static_cast<size_t>(SceneHeldDetail::TypeId<T>());
        if (held_.size() <= id) held_.resize(id + 1);
        if (!held_[id]) held_[id] = std::make_shared<T>();
        return *static_cast<T*>(held_[id].get());
    }
    // The held value of that type, or nullptr while none was asked for.
    template <class T>
    T* FindHeld() const {
        const auto id = static_cast<size_t>(SceneHeldDetail::TypeId<T>());
        return id < held_.size() ? static_cast<T*>(held_[id].get()) : nullptr;
    }
    // Drops every held value (a reused scene, tests).
    void ClearHeld() { held_.clear(); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;

    std::string name_;
    int buildIndex_;
    // Before roots_: objects destroyed with the scene may still read them.
    std::vector<std::shared_ptr<void>> held_;
    ArenaVector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
