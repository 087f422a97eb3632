#include "battle/CameraScaler.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

float CameraScaler::SizeFor(float aspect) const {
    if (aspect >= kTabletAspect) return _tabletSize;
    if (aspect <= kWideAspect) return _wideSize;
    return _normalSize;
}

void CameraScaler::Awake() {
    instance = this;
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->orthographicSize =
            SizeFor(static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height()));
}

void CameraScaler::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void CameraScaler::cameraClamp() {
    auto* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    const float bottom = camera->ScreenToWorld({0, 0}).y;
    Engine::Vector3 at = transform().position();
    at.y = kBottomEdgeY - bottom + at.y;
    transform().SetPosition(at);
}
