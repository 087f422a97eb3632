/*
 * Shows the level caption while a coroutine swings the battle camera's size and settles it back.
 * Init starts the zoom only if a drag camera with a camera component exists. Hide starts a second
 * coroutine that waits, shows the level panel and destroys the window. The stored size and the
 * zooming flag let OnDestroy put the camera right if the window goes first.
 */
#include "battle/HWStartLevel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/DragCamera.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
}  // namespace

void HWStartLevel::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    // The caption reads "Level 0" when the argument is missing or isn't an int.
    int level = 0;
    if (param && !param->empty())
        if (const int* value = std::any_cast<int>(&(*param)[0])) level = *value;
    if (auto* caption = _levelCaption.Get()) caption->SetText("Level " + std::to_string(level));
    Engine::DragCamera* drag = Engine::Runtime::Current().FindObjectOfType<Engine::DragCamera>();
    Engine::Camera* camera = drag ? drag->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) return;
    _camera = camera;
    StartCoroutine(Zoom(camera->orthographicSize));
}

Engine::Routine HWStartLevel::Zoom(float size) {
    _cameraSize = size;
    _zooming = true;
    Engine::Camera* camera = _camera.Get();
    if (!camera) co_return;
    // For a size of 5 the view jumps to 6, narrows to 4.5 over 1.15 s, then returns to 5 over 0.15
    // s.
    camera->orthographicSize = size + 1;
    for (float elapsed = 0; elapsed < kZoomOutSeconds; elapsed += Engine::Time::DeltaTime()) {
        // The camera may be destroyed between frames, so it is fetched again after each wait.
        if (!(camera = _camera.Get())) co_return;
        camera->orthographicSize = Lerp(size + 1, size - 0.5f, elapsed / kZoomOutSeconds);
        co_await Engine::NextFrame{};
    }
    for (float elapsed = 0; elapsed < kZoomBackSeconds; elapsed += Engine::Time::DeltaTime()) {
        if (!(camera = _camera.Get())) co_return;
        camera->orthographicSize = Lerp(size - 0.5f, size, elapsed / kZoomBackSeconds);
        co_await Engine::NextFrame{};
    }
    // The loop ends before its fraction reaches 1, so the exact size is set here.
    if ((camera = _camera.Get())) camera->orthographicSize = size;
    _zooming = false;
}

void HWStartLevel::Hide() {
    // A second close would start another removal coroutine.
    if (_hiding) return;
    _hiding = true;
    Widget::Hide();
    StartCoroutine(DestroyDelay(kHideSeconds));
}

Engine::Routine HWStartLevel::DestroyDelay(float time) {
    co_await Engine::WaitForSeconds{time};
    if (::UIHandler* host = UIHandler())
        if (Widget* info = host->GetPanelNamed("HPLevelInfo")) info->Show();
    Engine::Object::Destroy(&gameObject());
}

void HWStartLevel::OnDestroy() {
    // Gone before the zoom ended (closed at once): the camera keeps its size.
    if (_zooming)
        if (Engine::Camera* camera = _camera.Get()) camera->orthographicSize = _cameraSize;
}
