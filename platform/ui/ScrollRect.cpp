/*
 * Moves a content rectangle inside a viewport in response to drags, leftover velocity and
 * normalised positions. Bounds supplies the geometry in canvas units, and moves go through
 * MoveContent, which lays the content out again at once so that the next Bounds call sees its new
 * place. Dragging builds up a velocity that LateUpdate spends after release, before it clamps.
 * Position requests made before both rectangles are laid out are ignored.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

// A scale factor of 2 gives 0.5 canvas units per pixel. Without a canvas or a positive factor the
// result is 1, which avoids a division by zero.
float ScrollRect::CanvasPerPixel() const {
    auto* vp = viewport();
    Canvas* c = vp ? vp->RootCanvas() : nullptr;
    const float k = c ? c->ScaleFactor() : 1.f;
    return k > 0 ? 1.f / k : 1.f;
}

// On false the outputs are left unset, so callers must not read them.
bool ScrollRect::Bounds(float& cMin, float& cLen, float& vMin, float& vLen, int axis) const {
    auto* c = content_.Get();
    auto* v = viewport();
    if (!c || !v || !c->LaidOut() || !v->LaidOut()) return false;
    const RectF& cr = c->CanvasRect();
    const RectF& vr = v->CanvasRect();
    cMin = axis == 0 ? cr.x : cr.y;
    cLen = axis == 0 ? cr.w : cr.h;
    vMin = axis == 0 ? vr.x : vr.y;
    vLen = axis == 0 ? vr.w : vr.h;
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float cMin, cLen, vMin, vLen;
        if (!Bounds(cMin, cLen, vMin, vLen, axis)) continue;
        const float range = cLen - vLen;
        // Content 300 long starting at -50 in a view 100 long starting at 0 gives 50 / 200 = 0.25.
        // Content that fits has no range to divide by and reports an end instead.
        float n = range > 0 ? (vMin - cMin) / range : (vMin > cMin ? 1.f : 0.f);
        (axis == 0 ? out.x : out.y) = n;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    float cMin, cLen, vMin, vLen;
    if (!Bounds(cMin, cLen, vMin, vLen, 0)) return;
    // Solves the normalizedPosition formula for the content edge: 0.25 of a range of 200 puts it
    // 50 before the view's edge.
    const float want = vMin - value * (cLen - vLen);
    MoveContent({want - cMin, 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    float cMin, cLen, vMin, vLen;
    if (!Bounds(cMin, cLen, vMin, vLen, 1)) return;
    const float want = vMin - value * (cLen - vLen);
    MoveContent({0, want - cMin});
}

void ScrollRect::MoveContent(Vector2 d) {
    auto* c = content_.Get();
    if (!c || (d.x == 0 && d.y == 0)) return;
    // The delta is in canvas units but the anchored position is in the parent's, hence the
    // division; an axis scaled to zero does not move.
    const Vector2 s = c->ParentFrame().scale;
    const Vector2 local{s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
    c->SetAnchoredPosition(c->anchoredPosition() + local);
    c->Relayout();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
    if (movementType != MovementType::Clamped) return;
    Vector2 fix{};
    for (int axis = 0; axis < 2; ++axis) {
        float cMin, cLen, vMin, vLen;
        if (!Bounds(cMin, cLen, vMin, vLen, axis)) return;
        float d = 0;
        if (cLen <= vLen) {
            // Content smaller than the view: keep its top (y) or left (x) edge.
            d = axis == 0 ? vMin - cMin : (vMin + vLen) - (cMin + cLen);
        } else if (cMin > vMin) {
            d = vMin - cMin;
        } else if (cMin + cLen < vMin + vLen) {
            d = (vMin + vLen) - (cMin + cLen);
        }
        // Stopping only the axis that met its edge lets the other one go on gliding.
        if (d != 0) {
            (axis == 0 ? fix.x : fix.y) = d;
            (axis == 0 ? velocity_.x : velocity_.y) = 0;
        }
    }
    MoveContent(fix);
}

void ScrollRect::LateUpdate() {
    if (!content_.IsValid()) return;
    const float dt = Time::UnscaledDeltaTime();
    if (!dragging_ && inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        Vector2 step{horizontal ? velocity_.x * dt : 0, vertical ? velocity_.y * dt : 0};
        MoveContent(step);
        // The power of dt makes the decay independent of the frame rate: at 0.135, a speed of 1000
        // is about 135 after one second.
        const float f = std::pow(decelerationRate, dt);
        velocity_ = velocity_ * f;
        // Decay alone would only creep towards zero, so speeds below one unit per second are cut
        // off.
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    } else if (!inertia && !dragging_) {
        velocity_ = {};
    }
    Clamp();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& /*e*/) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    const float k = CanvasPerPixel();
    // Window y grows down, canvas y grows up.
    Vector2 d{horizontal ? e.delta.x * k : 0, vertical ? -e.delta.y * k : 0};
    MoveContent(d);
    const float dt = Time::UnscaledDeltaTime();
    // Averaging with the previous velocity evens out jerky samples: from rest, 10 units in 0.02 s
    // is 500 per second and stores 250.
    if (dt > 0) velocity_ = velocity_ * 0.5f + (d / dt) * 0.5f;
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) { dragging_ = false; }

}  // namespace Engine
