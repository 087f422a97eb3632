#pragma once

#include "platform/core/Ref.h"
#include "platform/di/ITickable.h"

#include <string>
#include <vector>

namespace Engine {
class DiContainer;
class GameObject;
}  // namespace Engine
class CastleView;
class CoinsController;

// Ticked every frame by the level scene's container: every 15th tick it finds
// which offered building levels the coin wallet can pay (each building up to
// the castle's level; the castle itself always), publishes them for the HUD
// marks and tells the bonus store to raise or lower the coin bonuses' chance.
class CastleButton : public Engine::ITickable {
public:
    CastleButton(CoinsController* coinsController, CastleView* castleView);
    // The wallet and the castle model from the container.
    explicit CastleButton(Engine::DiContainer& container);

    // At least one offer was affordable at the last check.
    static inline bool HasMoney = false;
    // Ids of the buildings affordable at the last check.
    static inline std::vector<std::string> canBuild;

    void Tick() override;
    // Opens the building window on the castle.
    void Click();
    void Build(Engine::GameObject*) {}

private:
    void Check();

    CoinsController* _coinsController = nullptr;
    Engine::Ref<CastleView> _castleView;
    bool _castleSlotFound = false;
    int _ticks = 0;
};
