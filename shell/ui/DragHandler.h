#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"

namespace NewDrag {

// An item that is dragged after being held for holdTime: it then leaves its
// parent for dragParent, follows the pointer and stops catching taps; on
// release it goes back where it was unless a Slot took it. Slots see the
// release in their update, the handler in its late update, so a drop over a
// slot lands. Scrolling its list faster than maxScrollVelocityInDrag (to the
// right) cancels the hold.
class DragHandler : public Engine::Component, public Engine::IPointerExitHandler {
public:
    static inline Engine::Ref<Engine::GameObject> itemBeingDragged;
    static inline bool isCustomerDragged = false;

    Engine::Ref<Engine::GameObject> customerScrollRect;
    Engine::Ref<Engine::GameObject> dragParent;
    float holdTime = 0.5f;
    float maxScrollVelocityInDrag = 100;

    Engine::Transform* StartParent() const { return startParent.Get() ? &startParent->transform() : nullptr; }
    Engine::Vector3 StartPos() const { return startPos; }
    bool IsHolding() const { return isHolding; }
    bool CanDrag() const { return canDrag; }
    float Timer() const { return timer; }

    void Reset();
    // Back under the start parent at the start position.
    void PutBack();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerExit(Engine::PointerEventData& e) override;

private:
    Engine::Routine Hold();

    Engine::Ref<Engine::GameObject> startParent;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    float timer = 0;
    bool isHolding = false;
    bool canDrag = false;
    bool pointerOver = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Vector3 startPos{};
};

}  // namespace NewDrag
