#pragma once

#include "items/ItemCatalogue.h"
#include "items/ItemWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A level scene's item windows in a 540 x 960 window: a window host listing
// them, the item objects and a save record of the test's own. Taps go
// through the engine's input like a player's.
class ItemWindowsFixture : public ::testing::Test {
protected:
    ItemWindowsFixture() {
        Engine::Input::Reset();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        Game::Data::saver = &save;
        RegisterItemTemplates(rt);
        AddItemSceneObjects();
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        AddItemWindows(*host);
        Frame();
    }
    ~ItemWindowsFixture() override {
        Game::Data::saver = nullptr;
        Saver::CanMergeItems = false;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    template <class T>
    T* Open(const std::string& name, ObjectArray args) {
        Engine::GameObject* go = host->CreateWindowNamed(name, std::make_shared<ObjectArray>(std::move(args)));
        Frame();
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Tap(const Engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = target->GetComponent<Engine::RectTransform>()->WindowRect();
        const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FeedPointerDown(c);
        Engine::Input::FeedPointerUp(c);
        Frame();
    }
    // Saves a PNG of the frame when the variable names a folder.
    void Screenshot(const char* file) { EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_ITEMS_PNG_DIR", file)); }

    Saver save;
    Engine::Runtime rt;
    UIHandler* host = nullptr;
};
