#pragma once

#include "platform/di/ITickable.h"

#include <optional>
#include <string>

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine

// Keeps the field filled: while the hero counter has a free slot, each tick
// fires one spawn request naming the next saved hero that is not consumed,
// or nobody (a recruit) once the roster is used up.
class SpawnHero : public Engine::ITickable {
public:
    explicit SpawnHero(Engine::SignalBus& signalBus) : _signalBus(signalBus) {}
    explicit SpawnHero(Engine::DiContainer& container);
    void Tick() override;
    std::optional<std::string> GetName();

private:
    Engine::SignalBus& _signalBus;
    int _spawnIndex = 0;
};
