#pragma once

#include "battle/AiFeature.h"
#include "platform/core/Ref.h"

class EffectControl;

// A lone unit moves (1 + speedUpAmount) times as fast: told by the alone
// detector, it adds a constant "Speed" modifier and removes it again.
class AloneSpeedUp : public AiFeature {
public:
    float speedUpAmount = 2;
    Engine::Ref<EffectControl> effectControl;

    void Start() override;
    void OnMessage(std::string_view name, const std::any& arg) override;
    void OnTriggerAloneStart();
    void OnTriggerAloneEnd();
};
