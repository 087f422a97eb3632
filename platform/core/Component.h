#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

class GameObject;
class Transform;
class Collider2D;

// Simple class name of a type: namespaces and template arguments dropped.
std::string_view SimpleTypeName(const std::type_info& type);
template <class T>
std::string_view SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

// Base of every behaviour attached to a GameObject. The runtime calls the
// hooks in engine order: Awake (inside the add, or when the object first
// becomes active), OnEnable, Start (before the first update), FixedUpdate,
// Update, LateUpdate, OnDisable, OnDestroy. Routines started here stop when
// the component is disabled or destroyed.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Simple class name of the most derived type ("Audio", "HWItemInfo").
    std::string_view TypeName() const;

    // Routines owned by this component.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Named message sent to every component of an object (SendMessage).
    virtual void OnMessage(std::string_view /*name*/, const std::any& /*arg*/) {}

    // What a player could observe, for the runner's dump: on-screen rect in
    // window pixels and the plain text shown, when the component has them.
    virtual std::optional<Rect> ScreenRect() const { return std::nullopt; }
    virtual std::optional<std::string> PlainText() const { return std::nullopt; }

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int updateSlot_ = -1;
    int routineCount_ = 0;
};

}  // namespace Engine

// GameObject completes the component API (GetComponent<T> is defined there).
#include "platform/core/GameObject.h"
