#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// State-machine animator stand-in: plays the authored states of its
// controller by name, advances them by frame time, follows trigger and bool
// transitions and sends each state's animation events to the components of
// its object as named messages (OnMessage, with the int argument when one is
// authored). Without a controller it plays nothing and every state lasts 0.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::string_view controllerName) { SetController(controllerName); }

    void SetController(std::string_view controllerName);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool HasController() const { return controller_ != nullptr; }
    const AnimatorController* controller() const { return controller_.get(); }

    // Enters a state from its start (or at normalizedTime of its length). An
    // unknown state is reported once and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Length in seconds of the current state on layer 0; 0 without a state.
    float CurrentStateLength(int layer = 0) const;
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const { return state_ && state_->name == state; }
    float StateTime() const { return time_; }
    float NormalizedTime() const;
    std::vector<std::string> ClipNames() const;

    float speed = 1;
    bool unscaledTime = false;

    void Awake() override;
    void Update() override;
    // Advances by dt seconds (Update uses the frame time).
    void Advance(float dt);

private:
    void Enter(const AnimatorStateDef* state, float time);
    bool TakeTransition();
    void FireEvents(float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorStateDef* state_ = nullptr;
    float time_ = 0;
    bool freshState_ = false;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace Engine
