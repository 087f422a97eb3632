/*
 * Keeps a shared list of enabled cameras and picks the main one from it; size and position are
 * read afresh from the screen and transform on each call.
 */
#include "platform/render/Camera.h"

#include "platform/render/Screen.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

}  // namespace

Camera::~Camera() { Forget(this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        // A listed camera may still be dead or inactive, so it is skipped. A tagged one wins even
        // if enabled later than an untagged one.
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Camera2D Camera::View() const {
    const Vector3 p = transform().position();
    return Camera2D(orthographicSize, pixelWidth(), pixelHeight(), {p.x, p.y});
}

void Camera::OnEnable() {
    // Removing first prevents a double entry.
    Forget(this);
    Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

}  // namespace Engine
