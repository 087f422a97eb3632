/*
 * Lets a selected item be dragged once it has been held for holdTime. A press in Update starts
 * Hold, which counts the timer down, records the item's place and sets canDrag; from then on
 * Update moves the item with the pointer. LateUpdate ends the drag on release. Before the drag
 * starts, a pointer exit or a release clears isHolding, and Hold stops when it next sees that.
 */
#include "shell/ui/DragHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace NewDrag {
namespace {

bool SelectedIs(const Engine::GameObject& go) {
    auto* es = Engine::EventSystem::current();
    // With no event system nothing counts as selected, so no drag can start.
    return es && es->currentSelectedGameObject() == &go;
}

}  // namespace

void DragHandler::Reset() { isHolding = canDrag = pointerOver = false; }

void DragHandler::PutBack() {
    // The parent comes first because startPos is local to it.
    transform().SetParent(StartParent(), false);
    transform().SetLocalPosition(startPos);
}

void DragHandler::Awake() { canvasGroup = GetComponent<Engine::CanvasGroup>(); }

void DragHandler::Start() { timer = holdTime; }

// Only sets the flag; Update cancels the hold, and only while canDrag is still false, so a drag
// under way survives the pointer leaving the item.
void DragHandler::OnPointerExit(Engine::PointerEventData& /*e*/) { pointerOver = false; }

void DragHandler::Update() {
    using Engine::Input;
    if (Input::GetMouseButtonDown(0) && SelectedIs(gameObject())) {
        Engine::Log::Info("Mouse Button Down", Name());
        scrollRect = customerScrollRect ? customerScrollRect->GetComponent<Engine::ScrollRect>() : nullptr;
        pointerOver = true;
        isHolding = true;
        StartCoroutine(Hold());
    }
    if (Input::GetMouseButton(0) && SelectedIs(gameObject())) {
        if (canDrag) {
            if (auto* rt = GetComponent<Engine::RectTransform>())
                rt->SetWindowPosition(Engine::UISystem::PointerToWindow(Input::mousePosition()));
        } else if (!pointerOver) {
            isHolding = false;
        }
    }
}

void DragHandler::LateUpdate() {
    using Engine::Input;
    if (!Input::GetMouseButtonUp(0) || !SelectedIs(gameObject())) return;
    Engine::Log::Info("Mouse Button Up", Name());
    isHolding = false;
    if (canDrag) {
        itemBeingDragged.Reset();
        isCustomerDragged = false;
        // Taps reach the item again wherever it was dropped.
        if (auto* g = canvasGroup.Get()) g->blocksRaycasts = true;
        // Puts the item back only if it is still under dragParent; one that was given another
        // parent during the drag stays there.
        if (dragParent && transform().parent() == &dragParent->transform()) PutBack();
    }
    canDrag = false;
    // Refilled so that the next press waits the full holdTime again.
    timer = holdTime;
}

Engine::Routine DragHandler::Hold() {
    while (timer > 0) {
        Engine::ScrollRect* scroll = scrollRect.Get();
        if (scroll && scroll->velocity().x >= maxScrollVelocityInDrag) {
            isHolding = false;
            timer = holdTime;
            co_return;
        }
        if (!isHolding) {
            timer = holdTime;
            co_return;
        }
        timer -= Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
    isCustomerDragged = true;
    itemBeingDragged = &gameObject();
    // Position and parent are recorded before the move to dragParent below, since PutBack needs
    // the old ones.
    startPos = transform().localPosition();
    startParent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
    canDrag = true;
    // While dragged, the item lets raycasts through to what lies beneath it; LateUpdate turns
    // blocking on again.
    if (auto* g = canvasGroup.Get()) g->blocksRaycasts = false;
    if (auto* target = dragParent.Get())
        Engine::RectTransform::Of(gameObject()).SetParentKeepingPlace(&target->transform());
}

}  // namespace NewDrag
