#pragma once

#include "platform/core/Ref.h"
#include "platform/di/SceneInstaller.h"
#include "platform/ui/TextLabel.h"

#include <vector>

namespace Engine {
class GameObject;
}

// The level scene's installer: the per-scene services of every subsystem and
// the routes of the two spawn signals, hero requests to the factory and tax
// requests to its tax-worker spawn.
class UpdateCoinsSignalInstaller : public Engine::SceneInstaller {
public:
    Engine::Ref<Engine::TextLabel> heroCounter;
    Engine::Ref<Engine::TextLabel> picksCounter;
    Engine::Ref<Engine::GameObject> fogPoint;
    std::vector<Engine::Ref<Engine::GameObject>> fogPositions;
    Engine::Ref<Engine::GameObject> heroButton;

    void InstallBindings() override;
};
