/*
 * Builds ready-made tweens for transforms, plain floats and delayed calls, and hands them to the
 * tween manager. A factory wraps reads and writes in small functions, marks transform tweens with
 * their target, registers the tween and returns it for further settings. Value tweens blend from a
 * start to an end, while punches and curves compute the result from eased progress. Those that
 * need a start position or scale store it in a shared cell, filled by the startup function and
 * read by the apply function, so startup must run before the first apply.
 */
#include "platform/anim/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Tweens {
namespace {

// Stores the transform's address as the key for kill-by-target, together with its object's life
// cell. The factories' functions hold a raw Transform pointer, so without the cell they could run
// after the object is gone.
template <class T>
TweenPtr Targeted(std::shared_ptr<T> t, Transform& transform) {
    t->SetTarget(&transform, transform.gameObject().LifeCellOf());
    return t;
}

TweenPtr Vec3(Transform& tr, std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 end,
              float duration) {
    auto t = std::make_shared<ValueTween<Vector3>>(std::move(get), std::move(set), end, duration);
    Targeted(t, tr);
    TweenManager::Add(t);
    return t;
}

// Startup runs once on first play and is the place to read start state; apply then gets eased
// progress on each update.
TweenPtr Curve(Transform& tr, std::function<void()> startup, std::function<void(float)> apply, float duration) {
    auto t = std::make_shared<CurveTween>(std::move(startup), std::move(apply), duration);
    Targeted(t, tr);
    TweenManager::Add(t);
    return t;
}

// Gives p1 at t = 0 and p2 at t = 1. The outer points only shape the slope: it is (p2 - p0) / 2 at
// p1 and (p3 - p1) / 2 at p2, which makes neighbouring segments join smoothly.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace

// No target is set here, so kill-by-target does not find this tween unless the caller sets one.
// Whatever onUpdate captures must outlive the tween.
TweenPtr Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    auto t = std::make_shared<ValueTween<float>>(
        nullptr,
        [fn = std::move(onUpdate)](const float& v) {
            if (fn) fn(v);
        },
        to, duration);
    // There is no getter, so without this the start would stay at zero whatever `from` says.
    t->From(from);
    TweenManager::Add(t);
    return t;
}

// An empty tween of zero length: once the delay is over it completes, and completion makes the
// call. Killing it without completing means fn is not called, and setting another OnComplete on
// the result would touch the same slot.
TweenPtr DelayedCall(float delay, std::function<void()> fn) {
    auto t = std::make_shared<CurveTween>(nullptr, nullptr, 0.f);
    t->SetDelay(delay);
    t->OnComplete(std::move(fn));
    TweenManager::Add(t);
    return t;
}

SequencePtr MakeSequence() { return Sequence::Make(); }

TweenPtr Move(Transform& tr, Vector3 end, float duration) {
    Transform* p = &tr;
    return Vec3(
        tr, [p] { return p->position(); }, [p](const Vector3& v) { p->SetPosition(v); }, end, duration);
}
TweenPtr LocalMove(Transform& tr, Vector3 end, float duration) {
    Transform* p = &tr;
    return Vec3(
        tr, [p] { return p->localPosition(); }, [p](const Vector3& v) { p->SetLocalPosition(v); }, end, duration);
}
TweenPtr LocalMoveX(Transform& tr, float end, float duration) {
    Transform* p = &tr;
    auto t = std::make_shared<ValueTween<float>>([p] { return p->localPosition().x; },
                                                 [p](const float& v) {
                                                     // Reads the position afresh on each write and
                                                     // changes x alone, so a LocalMoveY can run on the
                                                     // same transform at the same time.
                                                     auto l = p->localPosition();
                                                     p->SetLocalPosition({v, l.y, l.z});
                                                 },
                                                 end, duration);
    Targeted(t, tr);
    TweenManager::Add(t);
    return t;
}
TweenPtr LocalMoveY(Transform& tr, float end, float duration) {
    Transform* p = &tr;
    auto t = std::make_shared<ValueTween<float>>([p] { return p->localPosition().y; },
                                                 [p](const float& v) {
                                                     auto l = p->localPosition();
                                                     p->SetLocalPosition({l.x, v, l.z});
                                                 },
                                                 end, duration);
    Targeted(t, tr);
    TweenManager::Add(t);
    return t;
}
TweenPtr Scale(Transform& tr, float end, float duration) { return Scale(tr, Vector3{end, end, end}, duration); }
TweenPtr Scale(Transform& tr, Vector3 end, float duration) {
    Transform* p = &tr;
    return Vec3(
        tr, [p] { return p->localScale(); }, [p](const Vector3& v) { p->SetLocalScale(v); }, end, duration);
}

// The sine crosses zero at each multiple of 1 / vibrato, so vibrato counts half swings, with
// alternating sign. Elasticity 0 fades linearly and 1 by the square: with vibrato 10 and
// elasticity 1, t = 0.05 gives 1 * 0.95^2 = 0.9025.
float PunchWave(float t, int vibrato, float elasticity) {
    // Exactly 0 at both ends lets the punched value return to its start without rounding error. It
    // also keeps pow from getting a negative base when t passes 1.
    if (t <= 0 || t >= 1) return 0;
    const float cycles = static_cast<float>(std::max(vibrato, 1));
    const float decay = std::pow(1 - t, 1 + std::clamp(elasticity, 0.f, 1.f));
    return std::sin(t * cycles * std::numbers::pi_v<float>) * decay;
}

TweenPtr PunchScale(Transform& tr, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &tr;
    // Shared because two separately stored functions use it: the first writes the start, the
    // second reads it.
    auto start = std::make_shared<Vector3>();
    auto t = Curve(
        tr, [p, start] { *start = p->localScale(); },
        [p, start, punch, vibrato, elasticity](float e) {
            p->SetLocalScale(*start + punch * PunchWave(e, vibrato, elasticity));
        },
        duration);
    // The wave has its own decay, so linear progress keeps the swings evenly spaced in time.
    t->SetEase(Ease::Linear);
    return t;
}

TweenPtr PunchPosition(Transform& tr, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &tr;
    auto start = std::make_shared<Vector3>();
    auto t = Curve(
        tr, [p, start] { *start = p->localPosition(); },
        [p, start, punch, vibrato, elasticity](float e) {
            // Offsets from the stored start, not the current position, so the swings do not add
            // up. Other writes to the local position are overwritten while this runs.
            p->SetLocalPosition(*start + punch * PunchWave(e, vibrato, elasticity));
        },
        duration);
    t->SetEase(Ease::Linear);
    return t;
}

Vector3 PathPoint(const std::vector<Vector3>& pts, float t, PathType type) {
    if (pts.empty()) return {};
    // Progress outside 0..1 is held at the first or last point, so an overshooting ease does not
    // leave the path.
    if (pts.size() == 1 || t <= 0) return pts.front();
    if (t >= 1) return pts.back();
    const size_t segs = pts.size() - 1;
    std::vector<float> lengths(segs);
    float total = 0;
    // Lengths are straight distances between points for both path types, and decide how much of
    // the progress each segment gets.
    for (size_t i = 0; i < segs; ++i) total += lengths[i] = Vector3::Distance(pts[i], pts[i + 1]);
    float want = t * total;
    // Walks to the segment holding the wanted distance, stopping at the last one. For (0,0),
    // (10,0), (10,10) and t = 0.75, 15 of 20 is wanted: 10 is used up by the first segment,
    // leaving 5, so u = 0.5 and the point is (10,5).
    size_t i = 0;
    while (i + 1 < segs && want > lengths[i]) want -= lengths[i++];
    // A segment of zero length would divide by zero, so its end is taken; the clamp absorbs
    // rounding.
    const float u = lengths[i] > 0 ? std::clamp(want / lengths[i], 0.f, 1.f) : 1.f;
    if (type == PathType::Linear) return TweenLerp(pts[i], pts[i + 1], u);
    // The first and last segments lack an outer neighbour, so the end point is used twice.
    const Vector3 p0 = i > 0 ? pts[i - 1] : pts[i];
    const Vector3 p3 = i + 2 < pts.size() ? pts[i + 2] : pts[i + 1];
    return CatmullRom(p0, pts[i], pts[i + 1], p3, u);
}

TweenPtr Path(Transform& tr, std::vector<Vector3> waypoints, float duration, PathType type, bool local) {
    Transform* p = &tr;
    auto pts = std::make_shared<std::vector<Vector3>>();
    return Curve(
        tr,
        [p, pts, local, wp = std::move(waypoints)] {
            // The list is filled on first play, not at creation, so the path starts where the
            // transform is by then. With no waypoints it holds one point and the transform stays
            // put.
            pts->clear();
            pts->push_back(local ? p->localPosition() : p->position());
            pts->insert(pts->end(), wp.begin(), wp.end());
        },
        [p, pts, type, local](float e) {
            const Vector3 v = PathPoint(*pts, e, type);
            local ? p->SetLocalPosition(v) : p->SetPosition(v);
        },
        duration);
}

TweenPtr QuadraticBezier(Transform& tr, Vector3 control, Vector3 end, float duration, bool local) {
    Transform* p = &tr;
    auto start = std::make_shared<Vector3>();
    return Curve(
        tr, [p, start, local] { *start = local ? p->localPosition() : p->position(); },
        [p, start, control, end, local](float e) {
            // The three weights sum to 1, giving the start at e = 0 and the end at e = 1. The
            // control point's weight peaks at one half, so it bends the flight towards itself.
            // Here e is not clamped, so an overshooting ease runs past the end.
            const float u = 1 - e;
            const Vector3 v = *start * (u * u) + control * (2 * u * e) + end * (e * e);
            local ? p->SetLocalPosition(v) : p->SetPosition(v);
        },
        duration);
}

// For the transform tweens above, pass the Transform's address, since that is the key they were
// given.
int Kill(const void* target, bool complete) { return TweenManager::Kill(target, complete); }

}  // namespace Engine::Tweens
