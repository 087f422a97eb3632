/*
 * Reads the pointer once per update and turns it into handler calls on game objects. Update lays
 * the UI out, then passes on the press and either the release or a move to the Process methods,
 * which share one PointerEventData. The press stores the objects that may be clicked or dragged, a
 * move starts and feeds the drag, and the release settles click or drop and clears them. Handlers
 * can destroy objects or change the UI, so stored objects are held as references and looked up
 * again between steps.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace Engine {
namespace {
Ref<EventSystem> g_current;

int64_t FrameNow() { return Runtime::HasCurrent() ? Time::FrameCount() : -1; }
}  // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

EventSystem* EventSystem::Ensure() {
    if (auto* es = current()) return es;
    // Nothing is made without a runtime or during quitting, so callers can get null.
    if (!Runtime::HasCurrent() || Runtime::Current().IsQuitting()) return nullptr;
    GameObject* go = GameObject::Create("EventSystem");
    Object::DontDestroyOnLoad(go);
    return go->AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    // The first one to wake is current; later ones stay idle, as Update returns early for them.
    if (!g_current.IsValid()) g_current = this;
}

void EventSystem::OnDestroy() {
    if (g_current.Get() == this) g_current.Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Set before the calls, so both handlers already see the new selection.
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

const std::vector<Ref<GameObject>>* EventSystem::PressHitsThisFrame() const {
    return pressFrame_ >= 0 && pressFrame_ == FrameNow() ? &pressHits_ : nullptr;
}

void EventSystem::Update() {
    if (g_current.Get() != this) return;
    UISystem::LayoutAll();
    if (Input::GetMouseButtonDown(0)) ProcessPress(UISystem::PointerToWindow(Input::pressPosition()));
    // A press and release in one frame are handled in that order; ProcessRelease does its own move
    // first.
    if (Input::GetMouseButtonUp(0))
        ProcessRelease(UISystem::PointerToWindow(Input::releasePosition()));
    else
        ProcessMove(UISystem::PointerToWindow(Input::mousePosition()));
}

void EventSystem::UpdateHover(GameObject* target) {
    GameObject* old = data_.pointerEnter.Get();
    if (old == target) return;
    // Exit from the old target up to (not including) the common ancestor,
    // enter from the new target up to it.
    auto chain = [](GameObject* g) {
        std::vector<GameObject*> v;
        for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) v.push_back(&t->gameObject());
        return v;
    };
    const auto oldChain = chain(old);
    const auto newChain = chain(target);
    GameObject* common = nullptr;
    // Moving between two buttons of one panel makes the panel the common ancestor, so only the
    // buttons get exit and enter.
    for (GameObject* g : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) {
            common = g;
            break;
        }
    for (GameObject* g : oldChain) {
        if (g == common) break;
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        std::erase_if(data_.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || !r.IsValid(); });
    }
    data_.pointerEnter = target;
    std::vector<GameObject*> entering;
    for (GameObject* g : newChain) {
        if (g == common) break;
        entering.push_back(g);
    }
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        GameObject* g = *it;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        data_.hovered.emplace_back(g);
    }
}

void EventSystem::ProcessPress(Vector2 p) {
    data_.position = p;
    data_.pressPosition = p;
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    data_.used = false;
    const auto hits = UISystem::RaycastAll(p);
    pressHits_.clear();
    // Copied as references before the handlers of this press run, because one of them may close or
    // destroy what was under the pointer.
    for (const RaycastResult& r : hits) pressHits_.emplace_back(r.gameObject);
    pressFrame_ = FrameNow();
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    data_.pointerCurrentRaycast = hit;
    overUI_ = hit != nullptr;
    pressOnUI_ = overUI_;
    pressed_ = true;
    UpdateHover(hit);

    // Done before the pointer-down call, so an object that selects itself there is not cleared
    // again. A press that leads up to the selected object keeps the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Without a pointer-down handler the nearest click handler is kept, so plain click targets
    // still get their click on release.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    data_.rawPointerPress = hit;
    ++data_.clickCount;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data_.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessMove(Vector2 p) {
    const bool moved = p.x != data_.position.x || p.y != data_.position.y;
    data_.delta = moved ? p - data_.position : Vector2{};
    data_.position = p;
    // A held pointer goes on even when still: a drag that has switched the threshold off can begin
    // before it moves.
    if (!moved && !pressed_) return;
    if (moved) {
        GameObject* hit = UISystem::TopHit(p);
        data_.pointerCurrentRaycast = hit;
        overUI_ = hit != nullptr;
        UpdateHover(hit);
    }
    GameObject* drag = data_.pointerDrag.Get();
    if (!pressed_ || !drag) return;
    if (!data_.dragging) {
        // The distance runs from the press, not from the last point. At the default threshold an
        // offset of (6, 7) is about 9.2 and waits, while (6, 8) is 10 and starts the drag.
        if (data_.useDragThreshold && Vector2::Distance(data_.pressPosition, p) < pixelDragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // A drag on a parent takes the press away from the button under it, which gets its up
        // event but no click. When one object has both roles the press stays, and a release over
        // it can still click.
        if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.Reset();
            data_.rawPointerPress.Reset();
        }
    }
    if (moved)
        if (GameObject* d = data_.pointerDrag.Get())
            ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::ProcessRelease(Vector2 p) {
    if (!pressed_) {
        ProcessMove(p);
        return;
    }
    // A jump past the threshold in the release frame thus becomes a drag before the click is
    // decided.
    ProcessMove(p);
    pressed_ = false;
    GameObject* hit = UISystem::TopHit(p);
    data_.pointerCurrentRaycast = hit;
    overUI_ = hit != nullptr;
    if (GameObject* press = data_.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read again after the up handler, which may have destroyed it.
    GameObject* press = data_.pointerPress.Get();
    // The release must resolve to the object that took the press, so sliding off a button before
    // letting go cancels the click.
    if (press && press == upHandler && data_.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    } else if (data_.dragging && data_.pointerDrag.IsValid()) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data_); });
    }
    if (data_.dragging)
        if (GameObject* d = data_.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.eligibleForClick = false;
    data_.dragging = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerDrag.Reset();
    data_.clickCount = 0;
    // Both ends must be off the UI. No distance is tested here; the handler gets both points and
    // can judge for itself.
    if (!pressOnUI_ && !hit)
        if (const auto& world = UISystem::GetWorldTapHandler()) world(data_.pressPosition, p);
    pressOnUI_ = false;
}

}  // namespace Engine
