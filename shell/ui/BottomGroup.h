#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <any>
#include <vector>

// Objects of the bottom HUD that follow UI_BOTTOM_PANEL_SHOW_HIDE: active
// while shown, inactive while hidden.
class BottomGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _buttons;

    void ShowHideButtons(const std::any& payload);
    void Awake() override;
    void OnDestroy() override;
};
