#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Engine {
class ArmatureComponent;
}

// The princess by the castle: idles until the level is won, then jumps for
// joy (one "happy", then "jump" in a loop).
class PrincessView : public Engine::Component {
public:
    static constexpr const char* kHappy = "happy";
    static constexpr const char* kJump = "jump";

    Engine::Ref<Engine::ArmatureComponent> _arm;
    // Celebrates by itself once the level's end has begun.
    bool celebrateOnWin = false;

    void PlayEnd();
    void Update() override;

private:
    Engine::Routine Celebrate();
    bool _played = false;
};
