#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <any>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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
    // Hooks a component's type may leave at the empty default. AddComponent
    // records which ones the type overrides, so the per-step passes and the
    // trigger delivery skip the rest; a type the check cannot read gets all.
    enum Hook : uint8_t {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kTriggerEnterHook = 8,
        kTriggerStayHook = 16,
        kTriggerExitHook = 32,
        kAllHooks = 63,
    };

    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    bool HasHook(Hook hook) const { return (hooks_ & hook) != 0; }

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
    uint8_t hooks_ = kAllHooks;
    std::array<int, 4> listSlots_{-1, -1, -1, -1};  // index in each of the runtime's component lists
    int routineCount_ = 0;
};

// The hooks T overrides, as Component::Hook bits. A name whose address the
// check cannot take (not public, overloaded) counts as overridden.
template <class T>
constexpr uint8_t HookMaskOf() {
    using Step = void (Component::*)();
    using Touch = void (Component::*)(Collider2D&);
    unsigned mask = 0;
    if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Step>; }) mask |= Component::kFixedUpdateHook;
    if (!requires { requires std::is_same_v<decltype(&T::Update), Step>; }) mask |= Component::kUpdateHook;
    if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Step>; }) mask |= Component::kLateUpdateHook;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), Touch>; })
        mask |= Component::kTriggerEnterHook;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay2D), Touch>; })
        mask |= Component::kTriggerStayHook;
    if (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit2D), Touch>; })
        mask |= Component::kTriggerExitHook;
    return static_cast<uint8_t>(mask);
}

}  // namespace Engine

// GameObject completes the component API (GetComponent<T> is defined there).
#include "platform/core/GameObject.h"
