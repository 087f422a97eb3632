#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Transform;
}

// The spawn slots of a hut: its children, laid out in a row by SetPoints.
class DefendPoint : public Engine::Component {
public:
    // Adds `count` slot children centred on the point (1.5 times wider for 2).
    void SetPoints(int count);
    // Child `index` when there is one, else the point itself.
    Engine::Transform& GetFreeDefendPosition(int index);
    Engine::Transform& GetFreeDefendPosition();
};
