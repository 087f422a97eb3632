#pragma once

#include "castle/BusinessManager.h"
#include "meta/MetaWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/UIHandler.h"

// What the meta game's tests share: a quiet log, a 540 x 960 window with no
// input waiting, and a level interface ("UI": canvas and window host with
// the meta windows listed; optionally the business manager begun by the
// host, as in a level scene).
namespace MetaTestUi {

inline void Window() {
    Engine::Log::SetEcho(false);
    Engine::Input::Reset();
    Engine::Screen::SetSize(540, 960);
    Engine::UISystem::SetScreenSize(540, 960);
}

inline UIHandler* LevelUi(bool withBusiness = false) {
    Engine::GameObject* ui = Engine::GameObject::Create("UI");
    Engine::RectTransform::Of(*ui);
    ui->AddComponent<Engine::Canvas>();
    auto* host = ui->AddComponent<UIHandler>();
    AddMetaWindows(*host);
    if (withBusiness) {
        ui->AddComponent<BusinessManager>();
        UIHandler::Hooks().beginBusiness = [](UIHandler& h) -> Engine::Component* {
            auto* b = h.gameObject().GetComponent<BusinessManager>();
            if (b) b->Begin(h);
            return b;
        };
    }
    return host;
}

}  // namespace MetaTestUi
