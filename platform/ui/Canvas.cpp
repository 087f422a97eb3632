/*
 * Computes the window-to-canvas scale and keeps a canvas registered with the UI system while it is
 * enabled. Waking asks for a rect transform and an event system. Enabling forgets the last layout,
 * so the next layout pass reports a change even at the same scale.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(UISystem::ScreenWidth());
    const float h = static_cast<float>(UISystem::ScreenHeight());
    // A missing size gives 1, which keeps the logarithms finite and the division in CanvasSize
    // defined.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    const float lw = std::log2(w / referenceResolution.x);
    const float lh = std::log2(h / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms lets opposite ratios cancel: half the reference width and twice its
    // height at match 0.5 give -1 + 2 * 0.5 = 0, a factor of 1.
    return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::CanvasSize() const {
    const float k = ScaleFactor();
    return {static_cast<float>(UISystem::ScreenWidth()) / k, static_cast<float>(UISystem::ScreenHeight()) / k};
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    EventSystem::Ensure();
}

void Canvas::OnEnable() {
    static int next = 0;
    // The counter is shared by all canvases, so one that is enabled again gets a higher serial
    // than before.
    serial_ = ++next;
    laidOut_ = false;
    UISystem::Register(this);
}

bool Canvas::TakeLayoutScale(float k, float windowHeight, Vector2 size) {
    const float now[4] = {k, windowHeight, size.x, size.y};
    const bool changed = !laidOut_ || std::memcmp(now, laidOutScale_, sizeof now) != 0;
    std::memcpy(laidOutScale_, now, sizeof now);
    laidOut_ = true;
    return changed;
}

void Canvas::OnDisable() { UISystem::Unregister(this); }

}  // namespace Engine
