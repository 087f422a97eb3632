#pragma once

#include "platform/anim/Easing.h"
#include "platform/core/Ref.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

enum class LoopType { Restart, Yoyo };

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

// One running animation over time: a value tween or a sequence of them. The
// tween manager owns every top-level tween until it completes (auto-kill) or
// is killed; callers keep the shared pointer only to chain settings or to kill
// it. Start values are taken when the tween first plays (after its delay), so
// tweens queued in a sequence start from where the previous one left off. A
// tween whose target object was destroyed is killed without completing.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // loops < 0 repeats without end; 0 and 1 both play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // True: advance by unscaled time (runs while the time scale is 0).
    Tween& SetUpdate(bool ignoreTimeScale);
    // False: the tween stays alive, paused at its end, after completing.
    Tween& SetAutoKill(bool autoKill);
    // Identity for kill-by-target; the cell makes the tween end when its object dies.
    Tween& SetTarget(const void* target, std::shared_ptr<LifeCell> alive = nullptr);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Ends the tween; with complete, first jumps to its end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the current cycle for endless loops) and fires OnComplete.
    void Complete();
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    // Back to the start values, delay included, and playing.
    void Restart();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsNested() const { return nested_; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return static_cast<float>(position_); }
    int CompletedLoops() const { return cycle_; }
    const void* Target() const { return target_; }
    bool IgnoresTimeScale() const { return unscaled_; }
    Ease GetEase() const { return ease_; }

    // Moves the tween on by dt seconds of its own clock (the manager's tick).
    void Advance(float dt);
    // Jumps to a position in seconds from the start (delay excluded).
    void Goto(double position);

protected:
    Tween() = default;
    virtual float CycleDuration() const = 0;
    // Takes the start values; runs once, when the tween first plays.
    virtual void Startup() {}
    // Shows the state at cyclePos seconds into one cycle, played forwards or
    // (second half of a yoyo loop) backwards.
    virtual void Apply(float cyclePos, bool backward) = 0;
    // A restart loop begins its next cycle.
    virtual void RewindCycle() {}
    virtual bool TargetAlive() const { return !alive_ || alive_->alive; }

    float EasedProgress(float cyclePos, bool backward) const;

private:
    friend class Sequence;
    friend class TweenManager;

    Ease ease_ = Ease::Default;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0;
    float delayLeft_ = 0;
    bool unscaled_ = false;
    bool autoKill_ = true;
    const void* target_ = nullptr;
    std::shared_ptr<LifeCell> alive_;
    std::function<void()> onComplete_, onStepComplete_, onKill_;

    double position_ = 0;
    int cycle_ = 0;
    bool startupDone_ = false;
    bool delayDone_ = false;
    bool playing_ = true;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
};

// A timeline of tweens and callbacks. Append places an item after everything
// so far, Join at the start of the last tween placed, Insert at a time.
// Callbacks placed at the same time run in the order they were added, and a
// tick that passes several items applies them in time order.
class Sequence : public Tween {
public:
    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    static SequencePtr Make();

protected:
    float CycleDuration() const override { return duration_; }
    void Apply(float cyclePos, bool backward) override;
    void RewindCycle() override;

private:
    struct Item {
        float start = 0;
        float end = 0;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };
    Sequence() = default;
    void Place(float at, TweenPtr tween);
    void MoveTo(float to, bool fireCallbacks);
    const std::vector<size_t>& Order();

    std::vector<Item> items_;    // in placing order
    std::vector<size_t> order_;  // items_ sorted by start, ties in placing order
    float duration_ = 0;
    float lastPlaced_ = 0;
    float applied_ = 0;
    bool fresh_ = true;
};

// Keeps and ticks every top-level tween of the current runtime. A hidden
// object kept across scene loads ticks it once per frame in its update; when
// the runtime ends, every tween ends with it. Tweens added while the manager
// ticks first move in the next frame.
class TweenManager {
public:
    static void Add(const TweenPtr& tween);
    static void Tick(float deltaTime, float unscaledDeltaTime);
    // Kills the live top-level tweens of a target; returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
    static bool IsTweening(const void* target);
    static void Clear();
};

}  // namespace Engine
