#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {

// A runtime with a main camera of size 5 at the origin over a 540 x 960
// screen (96 pixels per unit) and the layers Ground, Default, Units, for the
// world drawing tests.
class WorldTestScene : public ::testing::Test {
protected:
    WorldTestScene() {
        Screen::SetSize(540, 960);
        SortingLayers::Set({"Ground", "Default", "Units"});
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
    }
    ~WorldTestScene() override { SortingLayers::Set({}); }

    SpriteRenderer* Sprite(const std::string& name, Vector2 at, std::string layer = "Default", int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = name;
        sr->SetSortingLayerName(std::move(layer));
        sr->sortingOrder = order;
        return sr;
    }

    Runtime rt;
    Camera* camera = nullptr;
};

}  // namespace Engine
