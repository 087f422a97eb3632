#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Engine {
class GameObject;
}

// One band of clouds drifting at one speed between two local x positions.
struct CloudLayer {
    std::vector<Engine::Ref<Engine::GameObject>> _clouds;
    float _speed = 0;  // world units per fixed step
    float _startPosX = 0;
    float _endPosX = 0;
};

// Drifts the level's clouds along a direction each fixed step; a cloud that
// reaches its layer's end comes back in at the start.
class CloudAnimation : public Engine::Component {
public:
    Engine::Vector2 _direction{1, 0};
    std::vector<CloudLayer> _cloudLayers;

    void FixedUpdate() override;
};
