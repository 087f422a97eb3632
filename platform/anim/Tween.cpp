/*
 * Runs tweens and sequences of tweens over time. The manager ticks each top-level tween once per
 * frame. Advance uses up the delay and Goto turns a total position into a cycle and a place within
 * it, which Apply then shows. A sequence is itself a tween whose Apply moves its children with
 * Goto, so children are marked nested and the manager leaves them alone. Callbacks may kill, add
 * or release tweens at almost any point, which is why flags are set before callbacks and shared
 * pointers are held across them.
 */
#include "platform/anim/Tween.h"

#include "platform/core/Contain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {
namespace {

// Ticks the tween manager once per frame; its end ends every tween.
class TweenRunner : public Component {
public:
    void Update() override { TweenManager::Tick(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
    void OnDestroy() override { TweenManager::Clear(); }
};

// Tweens added during a tick wait in pending, so active does not grow while it is being walked.
struct ManagerState {
    std::vector<TweenPtr> active;
    std::vector<TweenPtr> pending;
    bool ticking = false;
    Ref<TweenRunner> runner;
};

ManagerState& M() {
    static ManagerState s;
    return s;
}

// Returns false while the runtime is quitting, and Add then drops the tween.
bool EnsureRunner() {
    auto& m = M();
    if (m.runner.IsValid()) return true;
    // Tweens left from a runtime that has ended can never run safely.
    m.active.clear();
    m.pending.clear();
    if (!Runtime::HasCurrent()) return true;  // ticked by hand (tests)
    auto& rt = Runtime::Current();
    if (rt.IsQuitting()) return false;
    GameObject* go = GameObject::Create("[Tweens]");
    Object::DontDestroyOnLoad(go);
    m.runner = go->AddComponent<TweenRunner>();
    return true;
}

}  // namespace

// ---- Tween -----------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1. Zero becomes one play.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // delay_ keeps the full value for Restart and Place, while delayLeft_ is counted down by
    // Advance.
    delay_ = delayLeft_ = std::max(seconds, 0.f);
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    unscaled_ = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const void* target, std::shared_ptr<LifeCell> alive) {
    target_ = target;
    alive_ = std::move(alive);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    const float d = CycleDuration();
    if (!includeLoops) return d;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return d * static_cast<float>(loops_);
}

float Tween::EasedProgress(float cyclePos, bool backward) const {
    const float d = CycleDuration();
    // A cycle without length counts as finished, which also avoids dividing by zero.
    float p = d > 0 ? cyclePos / d : 1.f;
    // Turned round before easing, so the way back retraces the same curve.
    if (backward) p = 1 - p;
    return Evaluate(ease_, p);
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_ || completed_) return;
    if (!delayDone_) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The time beyond the delay is not lost: with 0.02 s left and a step of 0.05 s, the tween
        // starts 0.03 s in.
        dt = -delayLeft_;
        delayDone_ = true;
    }
    Goto(position_ + dt);
}

// pos is the time over all loops. With 1 s cycles, 2.25 is cycle 2 at 0.25 s, which a yoyo plays
// forward because even cycles do.
void Tween::Goto(double pos) {
    if (killed_) return;
    auto keep = shared_from_this();  // callbacks may drop the last owner
    if (!TargetAlive()) {
        // A nested tween is only skipped, and its sequence goes on with the other items.
        if (!nested_) Kill(false);
        return;
    }
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
    }
    const float d = CycleDuration();
    const bool yoyo = loopType_ == LoopType::Yoyo;
    auto backward = [yoyo](int c) { return yoyo && c % 2 == 1; };
    pos = std::max(pos, 0.0);
    int cycle = 0;
    float cpos = 0;
    bool atEnd = false;
    if (d <= 0) {
        atEnd = true;
    } else {
        const double total = loops_ < 0 ? std::numeric_limits<double>::infinity() : double(d) * loops_;
        if (pos >= total) {
            pos = total;
            // The end belongs to the last cycle at full length. Plain division would give the
            // start of a cycle that does not exist and snap the value back.
            cycle = loops_ - 1;
            cpos = d;
            atEnd = true;
        } else {
            cycle = static_cast<int>(std::floor(pos / d));
            cpos = static_cast<float>(pos - double(cycle) * d);
        }
    }
    // Moving back lowers the cycle count without any callbacks.
    if (cycle < cycle_) {
        cycle_ = cycle;
        completed_ = false;
    }
    if (!atEnd || pos < position_) completed_ = false;
    // Each cycle jumped over is still shown at its end, so its callbacks fire in order even in one
    // long step.
    while (cycle_ < cycle) {
        Apply(d, backward(cycle_));
        if (killed_) return;
        if (onStepComplete_) onStepComplete_();
        ++cycle_;
        if (loopType_ == LoopType::Restart) RewindCycle();
    }
    Apply(cpos, backward(cycle));
    position_ = pos;
    if (atEnd && !completed_) {
        completed_ = true;
        if (onStepComplete_) onStepComplete_();
        // The step callback just before may have killed the tween.
        if (onComplete_ && !killed_) onComplete_();
        if (autoKill_ && !nested_) Kill(false);
    }
}

void Tween::Complete() {
    if (killed_ || completed_) return;
    delayDone_ = true;
    if (loops_ >= 0) {
        Goto(Duration(true));
        return;
    }
    auto keep = shared_from_this();
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
    }
    // An endless tween has no final position, so it finishes at the end of the cycle it is in.
    Apply(CycleDuration(), loopType_ == LoopType::Yoyo && cycle_ % 2 == 1);
    completed_ = true;
    if (onComplete_) onComplete_();
    if (autoKill_ && !nested_) Kill(false);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    auto keep = shared_from_this();
    if (complete) Complete();
    // Complete may already have killed the tween through auto kill. Checking again keeps onKill_
    // from running twice.
    if (killed_) return;
    killed_ = true;
    playing_ = false;
    if (onKill_) onKill_();
}

void Tween::Restart() {
    if (killed_) return;
    if (startupDone_) RewindCycle();
    position_ = 0;
    cycle_ = 0;
    completed_ = false;
    delayLeft_ = delay_;
    // A nested tween has no delay to wait for, since Place has added it to the item's start.
    delayDone_ = nested_;
    playing_ = true;
}

// ---- Sequence --------------------------------------------------------------

SequencePtr Sequence::Make() {
    SequencePtr s(new Sequence());
    TweenManager::Add(s);
    return s;
}

void Sequence::Place(float at, TweenPtr tween) {
    if (!tween) return;
    tween->nested_ = true;
    tween->delayDone_ = true;
    const float start = std::max(at, 0.f) + tween->delay_;
    float len = tween->Duration(true);
    // An endless child would make the sequence endless, so it counts as one cycle.
    if (!std::isfinite(len)) len = tween->CycleDuration();
    items_.push_back({start, start + len, std::move(tween), nullptr, false});
    duration_ = std::max(duration_, start + len);
    // Kept without the delay, so a joined tween lines up with the same point and adds its own
    // delay.
    lastPlaced_ = std::max(at, 0.f);
    order_.clear();
}

Sequence& Sequence::Append(TweenPtr tween) {
    Place(duration_, std::move(tween));
    return *this;
}
Sequence& Sequence::Join(TweenPtr tween) {
    const float at = lastPlaced_;
    Place(at, std::move(tween));
    return *this;
}
Sequence& Sequence::Insert(float at, TweenPtr tween) {
    Place(at, std::move(tween));
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(seconds, 0.f);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    seconds = std::max(seconds, 0.f);
    // Every item moves by the same amount, so the sorted order stays valid.
    for (auto& it : items_) {
        it.start += seconds;
        it.end += seconds;
    }
    duration_ += seconds;
    lastPlaced_ += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration_, std::move(fn)); }
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(at, 0.f);
    items_.push_back({at, at, nullptr, std::move(fn), false});
    duration_ = std::max(duration_, at);
    order_.clear();
    return *this;
}

const std::vector<size_t>& Sequence::Order() {
    if (order_.size() != items_.size()) {
        order_.resize(items_.size());
        std::iota(order_.begin(), order_.end(), size_t{0});
        // Stable, so items with equal start times run in the order they were added.
        std::stable_sort(order_.begin(), order_.end(),
                         [this](size_t a, size_t b) { return items_[a].start < items_[b].start; });
    }
    return order_;
}

void Sequence::Apply(float cyclePos, bool backward) { MoveTo(backward ? duration_ - cyclePos : cyclePos, true); }

void Sequence::MoveTo(float to, bool fireCallbacks) {
    const float from = fresh_ ? 0.f : applied_;
    fresh_ = false;
    applied_ = to;
    // Copied because adding an item clears order_ during the walk.
    const auto order = Order();  // a callback may add items
    if (to >= from) {
        for (size_t idx : order) {
            if (idx >= items_.size() || killed_) return;
            Item& it = items_[idx];
            if (it.start > to) break;
            if (it.tween) {
                // Items that ended within this step are included and clamped to their full length,
                // so a long step does not leave them halfway.
                if (it.end >= from) it.tween->Goto(std::clamp(to - it.start, 0.f, it.end - it.start));
            } else if (!it.fired) {
                it.fired = true;
                if (fireCallbacks && it.callback) it.callback();
            }
        }
    } else {
        // Backward the latest items go first, so where two share a value the earlier one has the
        // last word.
        for (auto r = order.rbegin(); r != order.rend(); ++r) {
            if (*r >= items_.size() || killed_) return;
            Item& it = items_[*r];
            if (it.start > from) continue;
            if (it.tween) {
                if (it.end >= to) it.tween->Goto(std::clamp(to - it.start, 0.f, it.end - it.start));
            } else if (it.start > to) {
                // Going back past a callback does not call it, but arms it for the next forward
                // pass.
                it.fired = false;
            }
        }
    }
}

void Sequence::RewindCycle() {
    if (!fresh_) MoveTo(0, false);
    // MoveTo re-arms only callbacks after time 0, so those at 0 are reset here.
    for (auto& it : items_) it.fired = false;
    fresh_ = true;
}

// ---- TweenManager ----------------------------------------------------------

void TweenManager::Add(const TweenPtr& tween) {
    if (!tween || !EnsureRunner()) return;
    auto& m = M();
    (m.ticking ? m.pending : m.active).push_back(tween);
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
    auto& m = M();
    // A callback that ticks the manager again would advance tweens twice.
    if (m.ticking) return;
    m.ticking = true;
    const size_t n = m.active.size();
    // The size is checked again each time because a callback may call Clear. The copied pointer
    // keeps the current tween alive in that case.
    for (size_t i = 0; i < n && i < m.active.size(); ++i) {
        TweenPtr t = m.active[i];
        if (t->killed_ || t->nested_) continue;
        Contain("tween", {}, [&] { t->Advance(t->unscaled_ ? unscaledDeltaTime : deltaTime); });
    }
    m.ticking = false;
    // Tweens placed in a sequence since they were added leave the list here, and the sequence
    // keeps them.
    std::erase_if(m.active, [](const TweenPtr& t) { return t->killed_ || t->nested_; });
    for (auto& t : m.pending) m.active.push_back(std::move(t));
    m.pending.clear();
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    auto& m = M();
    // Collected first, because Kill runs callbacks that may add tweens and change the lists being
    // walked.
    std::vector<TweenPtr> hits;
    for (auto* list : {&m.active, &m.pending})
        for (auto& t : *list)
            if (!t->killed_ && !t->nested_ && t->target_ == target) hits.push_back(t);
    for (auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

int TweenManager::KillAll(bool complete) {
    auto& m = M();
    std::vector<TweenPtr> hits;
    for (auto* list : {&m.active, &m.pending})
        for (auto& t : *list)
            if (!t->killed_ && !t->nested_) hits.push_back(t);
    for (auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

int TweenManager::ActiveCount() {
    auto& m = M();
    int n = 0;
    for (auto* list : {&m.active, &m.pending})
        for (auto& t : *list)
            if (!t->killed_ && !t->nested_) ++n;
    return n;
}

bool TweenManager::IsTweening(const void* target) {
    auto& m = M();
    for (auto* list : {&m.active, &m.pending})
        for (auto& t : *list)
            if (!t->killed_ && !t->nested_ && t->target_ == target && !t->completed_) return true;
    return false;
}

// Lets go of the tweens without killing them, so no kill callbacks run.
void TweenManager::Clear() {
    auto& m = M();
    m.active.clear();
    m.pending.clear();
}

}  // namespace Engine
