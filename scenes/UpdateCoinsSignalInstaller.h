#pragma once

#include "platform/core/Ref.h"
#include "platform/di/SceneInstaller.h"
#include "platform/ui/TextLabel.h"
#include "shell/AudioManager.h"

#include <vector>

namespace Engine {
class GameObject;
}

// The level scene's installer: the per-scene services of every subsystem and
// the routes of the two spawn signals: hero requests to the factory and then
// to the sound director's wave start, tax requests to the factory's tax spawn.
class UpdateCoinsSignalInstaller : public Engine::SceneInstaller {
public:
    Engine::Ref<AudioManager> audioManager;
    Engine::Ref<Engine::TextLabel> heroCounter;
    Engine::Ref<Engine::TextLabel> picksCounter;
    Engine::Ref<Engine::GameObject> fogPoint;
    std::vector<Engine::Ref<Engine::GameObject>> fogPositions;
    Engine::Ref<Engine::GameObject> heroButton;

    void InstallBindings() override;
};
