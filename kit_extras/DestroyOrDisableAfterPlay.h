#pragma once

#include "platform/core/Component.h"

#include <optional>

namespace WickerTools {

// What DestroyOrDisableAfterPlay reads of its particle effect: how long one
// play lasts and how fast it is simulated.
struct ParticlePlayback {
    float duration = 1;
    float simulationSpeed = 1;
};

// Removes a particle effect once it has played: destroyed (pool-aware) or hidden.
class DestroyOrDisableAfterPlay : public Engine::Component {
public:
    std::optional<ParticlePlayback> PS;
    bool bDestroy = false;
    float Delay = 0;

    void OnEnable() override;
    void OnDisable() override;
    void AfterPlay();

private:
    Engine::Routine AfterPlayRoutine(float wait);
    Engine::RoutineHandle m_scheduled;
};

}  // namespace WickerTools
