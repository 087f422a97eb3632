#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

// The mana mill's display: mirrors the mill's fill every frame (the running
// mark while it fills, the collect mark once ready, the mana ready as text;
// both marks hidden while nothing fills), and a tap collects.
class CastleManaView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _coinGenerator;
    Engine::Ref<Engine::GameObject> _timer, _coin;
    Engine::Ref<Engine::TextLabel> _coinAccumulated;

    void Update() override;
    void Get();
};
