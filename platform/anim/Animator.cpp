/*
 * Plays one state of a shared controller at a time and turns elapsed time into messages. Update
 * hands frame time to Advance, which tries one transition, then moves time_ through the current
 * state, sends the events it passes and carries spare time into the state named by next. Enter is
 * the one place that starts a state, and it sets freshState_ so that an event at the exact
 * starting time still fires. state_ points into the vector owned by controller_, so the two must
 * change together.
 */
#include "platform/anim/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Animator::SetController(std::string_view controllerName) {
    SetController(AnimatorController::Get(controllerName));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The assignment above may have freed the old controller, so the pointer into its states has
    // to go too. Triggers and bools stay set across the switch.
    state_ = nullptr;
    time_ = 0;
    if (controller_ && !controller_->states.empty()) Enter(&controller_->states.front(), 0);
}

void Animator::Awake() {
    // Testing state_ keeps a state that was already entered, for example by Play, from being
    // restarted here.
    if (controller_ && !state_ && !controller_->states.empty()) Enter(&controller_->states.front(), 0);
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    if (!controller_) return;
    const AnimatorStateDef* s = controller_->Find(state);
    if (!s) {
        if (AnimatorController::FirstMissingState(controller_->name, state))
            Log::Warning("Animator state not found: " + std::string(state), gameObject().Name());
        return;
    }
    // A value of 0.5 in a 0.4 s state starts at 0.2 s; events before that point are skipped, one
    // at exactly 0.2 s fires.
    Enter(s, std::clamp(normalizedTime, 0.f, 1.f) * s->length);
}

// Triggers form a set, so setting one twice before it is used leaves a single pending trigger.
void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }
void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}
void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::CurrentStateLength(int /*layer*/) const { return state_ ? state_->length : 0.f; }
std::string_view Animator::CurrentStateName() const { return state_ ? std::string_view(state_->name) : ""; }
float Animator::NormalizedTime() const {
    // Also avoids dividing by a zero length: such a state counts as finished.
    if (!state_ || state_->length <= 0) return 1.f;
    return time_ / state_->length;
}

std::vector<std::string> Animator::ClipNames() const {
    std::vector<std::string> out;
    if (controller_)
        for (auto& s : controller_->states) out.push_back(s.name);
    return out;
}

void Animator::Enter(const AnimatorStateDef* state, float time) {
    state_ = state;
    time_ = time;
    freshState_ = true;
}

// Tries transitions in authored order and takes the first that applies. A trigger is used up when
// it matches, while a bool is only read; a bool that was never set reads as false, so it satisfies
// a transition that waits for false.
bool Animator::TakeTransition() {
    if (!controller_ || !state_) return false;
    for (auto& t : controller_->transitions) {
        if (t.from != "*" && t.from != state_->name) continue;
        // Skipped before the trigger is looked up, so that trigger stays pending.
        if (t.from == "*" && t.to == state_->name) continue;
        bool go = false;
        if (t.isTrigger) {
            if (auto it = triggers_.find(t.param); it != triggers_.end()) {
                triggers_.erase(it);
                go = true;
            }
        } else {
            go = GetBool(t.param) == t.boolValue;
        }
        if (go) {
            if (const auto* to = controller_->Find(t.to)) {
                Enter(to, 0);
                return true;
            }
        }
    }
    return false;
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    // Copy: a handler may switch states or controllers.
    auto events = state_->events;
    auto keep = controller_;
    for (auto& e : events) {
        // The start is normally excluded because the previous step already covered it; otherwise
        // an event at 0.2 would fire twice when one step ends and the next begins there.
        const bool hit = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!hit) continue;
        if (e.intArg)
            gameObject().SendMessage(e.method, *e.intArg);
        else
            gameObject().SendMessage(e.method);
    }
}

void Animator::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Advance(float dt) {
    if (!controller_ || !state_) return;
    // Runs before time moves, so a newly entered state receives the whole of dt.
    TakeTransition();
    dt *= speed;
    // Bounded so an authored cycle of zero-length states cannot spin.
    for (int guard = 0; guard < 16 && state_; ++guard) {
        const AnimatorStateDef* s = state_;
        const float from = time_;
        const bool includeFrom = freshState_;
        freshState_ = false;
        float to = from + dt;
        if (s->loop && s->length > 0) {
            float cur = from;
            bool incl = includeFrom;
            // Each pass plays out one loop. With length 1, time 0.9 and dt 0.3 it fires events in
            // (0.9, 1], then those in [0, 0.2], and time_ ends at 0.2.
            while (to > s->length) {
                FireEvents(cur, s->length, incl);
                if (state_ != s) return;
                to -= s->length;
                cur = 0;
                incl = true;
            }
            FireEvents(cur, to, incl);
            if (state_ == s) time_ = to;
            return;
        }
        const float end = std::min(to, s->length);
        FireEvents(from, end, includeFrom);
        // A handler moved to another state, whose own time_ must not be overwritten.
        if (state_ != s) return;
        time_ = end;
        if (to < s->length || s->next.empty()) return;
        const auto* next = controller_->Find(s->next);
        if (!next) return;
        // Time left over goes to the next state: from 0.3 with dt 0.3 in a 0.5 s state, 0.1 s
        // remains. It is already scaled by speed.
        dt = to - s->length;
        Enter(next, 0);
    }
}

}  // namespace Engine
