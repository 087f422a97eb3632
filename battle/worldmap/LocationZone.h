#pragma once

#include "battle/worldmap/LevelPoint.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "shell/ui/FeedbackType.h"

#include <string_view>
#include <vector>

// A group of map points under one picture. Locked, it is grey under its
// banner with its points invisible; it opens in two timed parts (the banner
// rises and fades, then the points drop in). IsCompleted follows its last
// point after StateUpdate.
class LocationZone : public Engine::Component {
public:
    static constexpr float kOpeningSeconds = 1.1f;
    static constexpr float kRevealSeconds = 1.02f;

    int _id = 0;
    FeedbackType _feedbackType = FeedbackType::ZONE_SNOW_MONSTERS;
    Engine::Ref<Engine::GameObject> _banner;
    Engine::Ref<Engine::Image> _art;
    std::vector<Engine::Ref<LevelPoint>> _levelPoints;
    bool IsCompleted = false;
    Engine::Color _colorW = Engine::Color::White();
    Engine::Color _colorG = Engine::Color::White();

    void Init(int id) { _id = id; }
    // "Opened", "Locked", "Opening_part_1" or "Opening_part_2".
    void ChangeState(std::string_view state, int currentPointIndex);
    void ChangeState(int currentLevelNumber);
    void StateUpdate();

private:
    void SetGrey(float amount, Engine::Color tint);
    void SetBanner(bool on, float alpha);
    Engine::Routine Opening();
    Engine::Routine Reveal(int currentPointIndex);
};
