#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

namespace Engine {

// A runtime with one canvas in a 540 x 960 window (canvas 1080 x 1920, half
// a pixel per unit), for UI tests. Input and the UI system start from their
// defaults, as every test does (ResetProcessState runs before each).
class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A box at `pos` (anchored position) with the given anchor and pivot.
    GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr,
                    Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent ? parent : &canvasObject->transform());
        RectTransform::Of(*go).Place(anchor, pos, size);
        return go;
    }
    Image* ImageBox(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
        return Box(name, pos, size, parent)->AddComponent<Image>();
    }
    void Frame(float dt = 1.f / 60) { rt.Step(dt); }
    EventSystem& Events() { return *EventSystem::current(); }
    // A tap in window pixels straight through the event system.
    void Tap(Vector2 p) {
        UISystem::LayoutAll();
        Events().ProcessPress(p);
        Events().ProcessRelease(p);
    }
    // Centre of an element's window rect, laid out now.
    static Vector2 Centre(GameObject* go) {
        UISystem::LayoutAll();
        const RectF& r = go->GetComponent<RectTransform>()->WindowRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    Runtime rt;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace Engine
