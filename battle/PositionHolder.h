#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {
class GameObject;
}

// One ring of fighting slots: each slot object is held by at most one unit.
// Enabling the holder sizes the occupancy to the slot list and frees every
// slot; a hidden slot is never handed out, and with no free shown slot the
// default point comes back and nothing is taken.
class PositionHolder : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _slots;
    Engine::Vector3 _defPos{0, -2.5f, 0};

    void OnEnable() override;

    const std::vector<Engine::Ref<Engine::GameObject>>& Slots() const { return _slots; }
    bool HasFreePosition() const;
    Engine::Vector3 GetFreePosition(Engine::GameObject* unit);
    void Free(const Engine::GameObject* unit);

private:
    std::vector<Engine::Ref<Engine::GameObject>> _heroes;
};
