#pragma once

#include "battle/PositionHolder.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Spawner;

// The fighting slots of one hut (or the boss, or the tax office): melee
// heroes take the melee ring, all others the ranged ring. No slot is handed
// out while the obstacle in front is shown or to a hero the hut does not
// want. `round` walks the tax workers through the ranged ring.
class PositionProvider : public Engine::Component {
public:
    Engine::Ref<PositionHolder> _melePositionHolder;
    Engine::Ref<PositionHolder> _rangePositionHolder;
    Engine::Ref<Spawner> _spawner;
    Engine::Ref<Engine::GameObject> _obstacle;
    int round = 0;

    PositionHolder* MelePositionHolder() const { return _melePositionHolder.Get(); }
    PositionHolder* RangePositionHolder() const { return _rangePositionHolder.Get(); }

    bool Need(const Engine::GameObject* unit) const;
    Engine::Vector3 GetPosition(Engine::GameObject* unit);
    Engine::Vector3 GetPositionRound();
    void Free(const Engine::GameObject* unit);

    // The hut here has been emptied (a ruin).
    bool HoldsEmptiedHut() const;

private:
    PositionHolder* HolderFor(const Engine::GameObject* unit) const;
};
