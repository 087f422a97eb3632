#pragma once

#include <string>

namespace Engine {

// What an armature sends its object's components (as the argument of a
// named message): "start" when an animation begins, a frame event by its own
// name, "loopComplete" at the end of each play and "complete" once after the
// last.
struct ArmatureEvent {
    static constexpr const char* Start = "start";
    static constexpr const char* LoopComplete = "loopComplete";
    static constexpr const char* Complete = "complete";

    std::string type;
    std::string animationName;
    std::string armatureName;
};

}  // namespace Engine
