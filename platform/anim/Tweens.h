#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Transform;

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Tween of one value read and written through a getter and a setter. T needs
// a TweenLerp(T, T, float) overload found by argument-dependent lookup.
template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

    // Fixes the start value instead of reading it when the tween starts.
    ValueTween& From(T start) {
        start_ = start;
        fixedStart_ = true;
        return *this;
    }
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    float CycleDuration() const override { return duration_; }
    void Startup() override {
        if (!fixedStart_ && getter_) start_ = getter_();
    }
    void Apply(float cyclePos, bool backward) override {
        if (setter_) setter_(TweenLerp(start_, end_, EasedProgress(cyclePos, backward)));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_;
    float duration_;
    bool fixedStart_ = false;
};

// Tween driven by a function of eased progress 0..1 (paths, punches, curves).
class CurveTween : public Tween {
public:
    CurveTween(std::function<void()> startup, std::function<void(float)> apply, float duration)
        : startup_(std::move(startup)), apply_(std::move(apply)), duration_(duration) {}

protected:
    float CycleDuration() const override { return duration_; }
    void Startup() override {
        if (startup_) startup_();
    }
    void Apply(float cyclePos, bool backward) override {
        if (apply_) apply_(EasedProgress(cyclePos, backward));
    }

private:
    std::function<void()> startup_;
    std::function<void(float)> apply_;
    float duration_;
};

enum class PathType { Linear, CatmullRom };

// Factories. Every tween made here is started by the manager at once; put it
// in a sequence to queue it instead. Transform tweens take the transform as
// their target (Tweens::Kill(&transform)) and end when its object dies.
namespace Tweens {

template <class T>
std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                  float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    TweenManager::Add(t);
    return t;
}

// A float from `from` to `to`, reported to onUpdate.
TweenPtr Float(float from, float to, float duration, std::function<void(float)> onUpdate);
// Calls fn after delay seconds.
TweenPtr DelayedCall(float delay, std::function<void()> fn);
SequencePtr MakeSequence();

TweenPtr Move(Transform& transform, Vector3 end, float duration);
TweenPtr LocalMove(Transform& transform, Vector3 end, float duration);
TweenPtr LocalMoveX(Transform& transform, float end, float duration);
TweenPtr LocalMoveY(Transform& transform, float end, float duration);
TweenPtr Scale(Transform& transform, float end, float duration);
TweenPtr Scale(Transform& transform, Vector3 end, float duration);
// Shakes the scale around its start by up to punch, dying down to it again.
TweenPtr PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Moves through the waypoints from the current position, at even speed.
TweenPtr Path(Transform& transform, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
              bool local = false);
// A quadratic Bezier flight from the current position through `control` to `end`.
TweenPtr QuadraticBezier(Transform& transform, Vector3 control, Vector3 end, float duration, bool local = false);

int Kill(const void* target, bool complete = false);
inline bool IsTweening(const void* target) { return TweenManager::IsTweening(target); }

// Punch offset at eased progress t: oscillates vibrato times, decaying to 0.
float PunchWave(float t, int vibrato, float elasticity);
// Point on a path through `points` at progress t, by arc length.
Vector3 PathPoint(const std::vector<Vector3>& points, float t, PathType type);

}  // namespace Tweens
}  // namespace Engine
