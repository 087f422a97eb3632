#pragma once

#include "castle/BusinessManager.h"
#include "meta/MetaWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/UIHandler.h"

// Tests of the meta game's windows: a level scene's interface root ("UI")
// with its window host and the meta windows' templates, in a 540 x 960
// window with no input pending.
inline UIHandler* MakeMetaTestHost(Engine::Runtime& runtime) {
    Engine::Input::Reset();
    Engine::Screen::SetSize(540, 960);
    Engine::UISystem::SetScreenSize(540, 960);
    RegisterMetaWindows(runtime);
    Engine::GameObject* ui = Engine::GameObject::Create("UI");
    Engine::RectTransform::Of(*ui);
    ui->AddComponent<Engine::Canvas>();
    auto* host = ui->AddComponent<UIHandler>();
    AddMetaWindows(*host);
    return host;
}

// The offline-income component on the host's object, begun by the host when
// it starts, as in a level scene.
inline void AddBusinessManager(UIHandler& host) {
    host.gameObject().AddComponent<BusinessManager>();
    UIHandler::Hooks().beginBusiness = [](UIHandler& h) -> Engine::Component* {
        auto* b = h.gameObject().GetComponent<BusinessManager>();
        if (b) b->Begin(h);
        return b;
    };
}
