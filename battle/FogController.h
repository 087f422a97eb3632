#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/ITickable.h"

#include <vector>

// The level's fog: one object moved among preset positions. Built by the
// scene's installer and ticked every frame by the container; SetPosition
// starts a 2 s glide to the chosen position.
class FogController : public Engine::ITickable {
public:
    static constexpr float kMoveRate = 0.5f;

    FogController(Engine::GameObject* fogPoint, std::vector<Engine::Ref<Engine::GameObject>> positions);

    // An index outside the positions is logged and ignored.
    void SetPosition(int index);
    void Tick() override;
    bool Moving() const { return _move; }

private:
    Engine::Ref<Engine::GameObject> _fogPoint;
    std::vector<Engine::Ref<Engine::GameObject>> _positions;
    bool _move = false;
    float _timer = 0;
    Engine::Vector3 _newPos;
};
