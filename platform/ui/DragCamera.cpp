/*
 * Turns a pointer press, its moves and its release into camera positions. Update records the press
 * point and the camera position at that moment, and Move works out each new position from those
 * two, not from the previous frame, so pulling against a limit and coming back leaves no offset.
 * Clamp has the last word on each move and on a changed upper limit.
 */
#include "platform/ui/DragCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace Engine {

void DragCamera::SetUpperLimit(Vector2 limit) {
    upperLimit = limit;
    Clamp();
}

void DragCamera::Clamp() {
    Transform& t = transform();
    Vector3 p = t.position();
    // With crossed limits the lower one wins: limits 5 and 2 give 5, where std::clamp would be
    // undefined.
    auto clamp = [](float v, float lo, float hi) { return std::max(lo, std::min(v, std::max(lo, hi))); };
    p.x = clamp(p.x, lowerLimit.x, upperLimit.x);
    p.y = clamp(p.y, lowerLimit.y, upperLimit.y);
    t.SetPosition(p);
}

void DragCamera::Move(Vector2 window) {
    const Vector2 delta = window - pressWindow_;
    if (!dragged_ && delta.Magnitude() <= dragThreshold) return;
    dragged_ = true;
    const Camera* camera = GetComponent<Camera>();
    const float ppu = camera ? camera->PixelsPerUnit() : 0.f;
    // Without a usable scale the gesture still counts as dragged, but the camera stays.
    if (ppu <= 0.f) return;
    // The world under the finger follows it: window y grows downwards.
    transform().SetPosition({pressCamera_.x - delta.x / ppu, pressCamera_.y + delta.y / ppu, pressCamera_.z});
    Clamp();
}

void DragCamera::Update() {
    if (Input::GetMouseButtonDown()) {
        const Vector2 press = UISystem::PointerToWindow(Input::pressPosition());
        pressed_ = !UISystem::IsPointerOverUI(press);
        dragged_ = false;
        pressWindow_ = press;
        pressCamera_ = transform().position();
    }
    if (!pressed_) return;
    // A press and release read in the same frame both take effect, so a quick flick still pans by
    // its full length.
    if (Input::GetMouseButtonUp()) {
        Move(UISystem::PointerToWindow(Input::releasePosition()));
        pressed_ = false;
    } else {
        Move(UISystem::PointerToWindow(Input::mousePosition()));
    }
}

}  // namespace Engine
