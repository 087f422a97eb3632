#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Turns the engine's pointer input into UI events, once per frame in its
// update: press, release and click on the top-most element under the
// pointer (handlers found up the hierarchy), enter and exit as the pointer
// moves, drags past a small threshold (begin, drag, end, drop), and the
// selected object. A press and release on no element is handed to the world
// tap handler of UISystem. One lives on a kept object, made with the first
// canvas.
class EventSystem : public Component {
public:
    static EventSystem* current();
    // The current event system, made when there is none.
    static EventSystem* Ensure();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);
    // True when the pointer was over a UI element at the last event.
    bool IsPointerOverGameObject() const { return overUI_; }
    const PointerEventData& pointer() const { return data_; }
    // The UI elements under the pointer when the press of this frame began,
    // top-most first, as they stood before any handler ran (a click can close
    // them in the same frame). Null when this event system has not read a
    // press this frame yet.
    const std::vector<Ref<GameObject>>* PressHitsThisFrame() const;

    float pixelDragThreshold = 10;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The steps Update takes, in window pixels; scripted input and tests may
    // call them directly.
    void ProcessPress(Vector2 windowPoint);
    void ProcessMove(Vector2 windowPoint);
    void ProcessRelease(Vector2 windowPoint);

private:
    void UpdateHover(GameObject* target);

    PointerEventData data_;
    Ref<GameObject> selected_;
    bool pressed_ = false;
    bool pressOnUI_ = false;
    bool overUI_ = false;
    std::vector<Ref<GameObject>> pressHits_;
    int64_t pressFrame_ = -1;
};

}  // namespace Engine
