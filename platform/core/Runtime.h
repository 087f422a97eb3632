#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

// The running engine: scenes, objects, the frame loop, time, routines and the
// registries of scenes and templates. One runtime is current at a time (the
// constructor makes it current); the static facades (Time, GameObject::Create,
// Object::Destroy) act on it. Structural changes asked for during a frame
// (destroy, scene load) are applied at the end of the frame.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of unscaledDt seconds: pending starts, fixed steps, update,
    // routines, late update, then end-of-frame work.
    void Step(float unscaledDt);

    // Scenes. Build index is the registration order.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    int SceneBuildIndex(std::string_view name) const;
    // Replaces the active scene at the end of the frame; false for an unknown name.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests); same effect as a frame end.
    bool LoadSceneNow(std::string_view name);
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // True while a scene is being torn down or the app quits: destruction then
    // must have no gameplay effect.
    bool IsUnloading() const { return unloading_; }

    // Templates: registered builders of object trees.
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    std::vector<std::string> TemplateNames() const;
    // The copy's name is the template name + "(Clone)". nullptr (and an error
    // line) for an unknown template.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, Vector3 position, Transform* parent = nullptr);

    // Application notices, to every awake component of an active object, in
    // the order the components woke.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Sends OnApplicationQuit, then tears every scene down.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    bool IsQuitting() const { return quitting_; }

    // Called once per fixed step, after the components' FixedUpdate (physics).
    int AddFixedStepHook(std::function<void()> hook);
    // Called once per frame after LateUpdate (layout, drawing preparation).
    int AddFrameEndHook(std::function<void()> hook);
    void RemoveHook(int id);

    TimeState& time() { return time_; }

    // Every object of the loaded scenes, depth-first, active scene first.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObjectUntil([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return false;
            found = go.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(
            [&](GameObject& go) {
                if (!includeInactive && !go.activeInHierarchy()) return;
                for (auto* c : go.GetComponents<T>()) out.push_back(c);
            },
            true);
        return out;
    }
    void ForEachObjectUntil(const std::function<bool(GameObject&)>& fn);

    size_t LiveComponentCount() const { return lists_[kAwake].items.size() - lists_[kAwake].free; }
    size_t RunningRoutineCount() const;

private:
    // The engine's own objects drive the structural work below.
    friend class GameObject;
    friend class Component;
    friend class Object;
    friend class Transform;

    void AdoptRoot(std::unique_ptr<GameObject> object, Scene& scene);
    void OnComponentAttached(Component& c);
    void OnHierarchyActivation(GameObject& go, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    void QueueDestroy(Object& object, float delay);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void MoveToPersistent(GameObject& object);
    // Takes the object out of its holder (parent or scene root list).
    std::unique_ptr<GameObject> TakeOwnershipOf(GameObject& object);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(Component& owner);

    struct RoutineEntry {
        uint64_t id;
        Component* owner;
        Routine routine;
        bool dead = false;
    };
    struct Delayed {
        double at;
        Ref<Object> target;
    };

    // Component lists in waking order: every awake component, and those whose
    // type has its own FixedUpdate, Update or LateUpdate (the per-step passes
    // skip the empty defaults). A destroyed component leaves a null slot.
    // runs mirrors "active, enabled and started", so a pass reads no
    // component it will not call.
    enum ListId { kAwake, kFixedUpdaters, kUpdaters, kLateUpdaters, kListCount };
    struct Slot {
        Component* component = nullptr;
        bool runs = false;
    };
    struct ComponentList {
        std::vector<Slot> items;
        size_t free = 0;
    };
    void TakeSlots(Component& c);
    void ReleaseSlots(Component& c);
    void MarkRuns(Component& c);
    void CompactLists();
    void RunPass(ListId list, std::string_view hook, void (Component::*fn)());

    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void TickRoutines();
    void EndOfFrame();
    void CompactRoutines();
    void UnloadActive();
    void DestroyAllRoots(Scene& scene);
    void BuildScene(std::string_view name);
    void ForEachAwakeActive(const std::function<void(Component&)>& fn);
    static bool CanRunRoutines(const Component& c);

    TimeState time_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;

    std::array<ComponentList, kListCount> lists_;
    std::vector<Ref<Component>> startQueue_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> awakeQueue_;

    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Delayed> delayedDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::string pendingScene_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    bool tickingRoutines_ = false;

    std::vector<std::pair<int, std::function<void()>>> fixedHooks_, frameEndHooks_;
    int nextHookId_ = 1;

    bool unloading_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    Runtime* previous_ = nullptr;
};

// The active scene's held value of type T: an upward hook table filled while
// that scene is built, empty again once it unloads.
template <class T>
T& SceneHeld() {
    return Runtime::Current().ActiveScene().Held<T>();
}
// The same for a table filled by an object kept across scene loads.
template <class T>
T& KeptHeld() {
    return Runtime::Current().PersistentScene().Held<T>();
}

}  // namespace Engine
