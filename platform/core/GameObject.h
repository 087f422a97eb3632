#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;

// A node of the scene: name, tag, active flag, transform and components.
// Created in the current scene (new GameObject via Create), under a parent,
// or by a template; destroyed through Object::Destroy.
class GameObject : public Object {
public:
    // Creates a root object in the runtime's active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Creates an object under parent (keeps the parent's scene).
    static GameObject* Create(std::string name, Transform* parent);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        raw->hooks_ = HookMaskOf<T>();
        Attach(std::move(owned));
        return raw;
    }

    // The first live component that is a T. The answer per type is kept
    // until a component is added or removed, so the per-frame walks ask the
    // type system once per object and type, not once per frame.
    template <class T>
    T* GetComponent() const {
        const void* key = &kTypeKey<T>;
        for (const TypedHandle& h : handles_)
            if (h.key == key) return static_cast<T*>(h.component);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
                found = t;
                break;
            }
        if (caching_) handles_.push_back({key, found, 0, 0});
        return found;
    }
    // Every live component that is a T, in attach order; kept like
    // GetComponent's answer, so valid until a component comes or goes.
    template <class T>
    class TypedList {
    public:
        TypedList(void* const* items, size_t count) : items_(items), count_(count) {}
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        T* operator[](size_t i) const { return static_cast<T*>(items_[i]); }

    private:
        void* const* items_;
        size_t count_;
    };
    template <class T>
    TypedList<T> ComponentsOf() const {
        const void* key = &kListKey<T>;
        for (const TypedHandle& h : handles_)
            if (h.key == key) return {listItems_.data() + h.first, h.count};
        if (!caching_) return {nullptr, 0};
        const size_t first = listItems_.size();
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) listItems_.push_back(t);
        const size_t count = listItems_.size() - first;
        handles_.push_back({key, nullptr, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
        return {listItems_.data() + first, count};
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // Self first, then the subtree depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : transform_.Children())
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }

    const ArenaVector<std::unique_ptr<Component>>& Components() const { return components_; }
    // False when no component ever attached here has this hook of its own.
    bool AnyHas(Component::Hook hook) const { return (hooks_ & hook) != 0; }
    // Moves on whenever a component comes or goes (or dies in place), so a
    // list of this object's components kept elsewhere knows when to rebuild.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

    // Calls OnMessage(name, arg) on every live component of this object.
    void SendMessage(std::string_view name, const std::any& arg = {});

    // Scene queries over the loaded scenes (active scene, then kept objects).
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Called whenever a component comes or goes (or dies in place).
    void ForgetHandles() {
        handles_.clear();
        listItems_.clear();
        ++componentsVersion_;
        transform_.NoteLayoutChange(Transform::kLayoutAll);
    }

    // One address per type, the key of GetComponent's kept answers.
    template <class T>
    static constexpr char kTypeKey = 0;
    template <class T>
    static constexpr char kListKey = 0;
    struct TypedHandle {
        const void* key;
        void* component;  // GetComponent: a T*, or nullptr when there is none
        uint32_t first;   // ComponentsOf: the T*s in listItems_
        uint32_t count;
    };
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : transform_.Children()) child->template CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_{*this};
    // Declared before components_ so it outlives them while they are destroyed.
    mutable ArenaVector<TypedHandle> handles_;
    mutable ArenaVector<void*> listItems_;
    bool caching_ = true;
    uint32_t componentsVersion_ = 0;
    ArenaVector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    uint8_t hooks_ = 0;  // union of the attached components' hooks
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Engine
