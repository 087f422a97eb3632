#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorEventDef {
    float time = 0;      // seconds into the state
    std::string method;  // message sent to the animator's object
    std::optional<int> intArg;
};

struct AnimatorStateDef {
    std::string name;
    float length = 0;  // seconds of one play
    bool loop = false;
    std::string next;  // state entered when a non-looping play ends; empty stays
    std::vector<AnimatorEventDef> events;
};

// Moves from `from` ("*" = any state) to `to` when a trigger is set or a bool
// holds the given value.
struct AnimatorTransitionDef {
    std::string from;
    std::string to;
    bool isTrigger = true;
    std::string param;
    bool boolValue = true;
};

// The authored states of an animator: names, lengths, events and transitions.
// Loaded once per name from data/animators/<name>.csv and shared by every
// animator that uses it. The first state listed is the entry state.
//
// CSV columns: kind,state,length,loop,next,param,method,arg
//   state   - state, length (s), loop (0/1), next
//   trigger - state (from, * = any), next (to), param (trigger name)
//   bool    - state (from), next (to), param (bool name), arg (1 or 0)
//   event   - state, length (time into the state, s), method, arg (int, optional)
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;

    const AnimatorStateDef* Find(std::string_view state) const;

    // The controller of that name: registered, else loaded from data/; nullptr
    // (and one error line per name) when there is none.
    static std::shared_ptr<const AnimatorController> Get(std::string_view name);
    // Adds or replaces a controller built in code.
    static void Register(std::shared_ptr<const AnimatorController> controller);
    // True the first time a missing state of that controller is reported, so
    // it is logged once.
    static bool FirstMissingState(std::string_view controller, std::string_view state);
    // Forgets every registered and loaded controller and every logged miss.
    static void ClearRegistry();
    // Parses the CSV text; bad rows are logged with file and line and skipped.
    static std::shared_ptr<AnimatorController> Parse(std::string_view name, std::string_view csv,
                                                     std::string_view file = {});
};

}  // namespace Engine
