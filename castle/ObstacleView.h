#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "shell/ui/ITapWindow.h"

#include <string>

// An obstacle on a road (a river, a fallen tree) and its saved identity: a
// record of its name in the save means it is gone. A tap on it opens the
// obstacle window while its road shows.
class ObstacleView : public Engine::Component, public ITapWindow {
public:
    std::string Obstacle;
    int FogIndex = 0;
    // Taps are ignored while this road is hidden (none: always allowed).
    Engine::Ref<Engine::GameObject> Road;
    // Shown once the obstacle is gone.
    Engine::Ref<Engine::GameObject> TurnOn;

    // Hides the obstacle (and shows TurnOn) when the save holds its record.
    void RemoveObstacle();
    static bool Cleared(const std::string& name);
    void OpenTapWindow(UIHandler& host, Engine::GameObject& tapped) override;
    void Start() override { RemoveObstacle(); }
};
