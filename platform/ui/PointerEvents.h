#pragma once

#include "platform/core/Contain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// The one pointer's state as the event system hands it to handlers.
// Positions are window pixels (y down); delta is the move since the last
// event. The object fields name who received the press, the drag and the
// hover.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    PointerButton button = PointerButton::Left;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;
    Ref<GameObject> pointerCurrentRaycast;  // top-most UI object under the pointer
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;

    void Use() { used = true; }
};

// Handler interfaces: a component that implements one receives that event
// when it is active and enabled and its object (or the nearest ancestor with
// such a handler) is the target.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;

protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;

protected:
    ~IPointerClickHandler() = default;
};
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;

protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;

protected:
    ~IPointerExitHandler() = default;
};
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;

protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;

protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;

protected:
    ~IEndDragHandler() = default;
};
class IDropHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;

protected:
    ~IDropHandler() = default;
};
// Selection notices: the event system's selected object changed to or from
// this one.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~ISelectHandler() = default;
};
class IDeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~IDeselectHandler() = default;
};

// Finding and calling handlers on an object and its ancestors.
namespace ExecuteEvents {

template <class I>
bool HasHandler(const GameObject& go) {
    for (auto& c : go.Components())
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The object itself or its nearest ancestor that has a handler of I.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls fn on every handler of I on the object; false when it has none.
template <class I, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->IsAlive()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : go->Components())
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            Contain(*c, SimpleTypeName<I>(), [&] { fn(*dynamic_cast<I*>(c)); });
    return !handlers.empty();
}

// Execute on the nearest object up the hierarchy that has a handler; that object.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, fn);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace Engine
