#pragma once

#include "platform/di/ITickable.h"

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine

// Asks for one tax worker a frame while the counter has room and some mine
// point is on the map; the level's installer routes the request to the hero
// factory, which places the worker under the counter.
class SpawnTaxWorker : public Engine::ITickable {
public:
    explicit SpawnTaxWorker(Engine::SignalBus& signalBus) : _signalBus(signalBus) {}
    explicit SpawnTaxWorker(Engine::DiContainer& container);
    void Tick() override;

private:
    Engine::SignalBus& _signalBus;
};
