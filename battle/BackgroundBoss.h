#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class ArmatureComponent;
}

// The boss backdrop of a boss level: a template created under the boss's art
// slot by the level layout, whose armature plays its opening once.
class BackgroundBoss : public Engine::Component {
public:
    static constexpr const char* kOpening = "animation0";

    Engine::Ref<Engine::ArmatureComponent> _armature;

    void Init();
};
