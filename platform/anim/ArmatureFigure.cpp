/*
 * Computes where a figure's bones and shapes lie at a given moment. Pose samples the animation's
 * tracks and chains bone matrices from parent to child, and ForEachPolygon takes that result and
 * hands out each shape as a transformed outline. ComputeBounds runs both over the setup pose and
 * sampled animation times to find the figure's extent. The pose must come from the same skeleton,
 * since bones are matched by index.
 */
#include "platform/anim/ArmatureFigure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine {
namespace {

constexpr int kEllipsePoints = 14;
constexpr int kBoundsSamples = 8;

// Holds the first key before its time and the last key after its time, and blends linearly in
// between; the track needs at least one key. Between keys at 0 and 2 with rotations 0 and 40, time
// 0.5 gives t = 0.25 and rotation 10. Angles are mixed as plain numbers, so 350 to 10 turns back
// through 180.
ArmatureKeyDef Sample(const ArmatureTrackDef& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const ArmatureKeyDef& k0 = keys[i - 1];
    const ArmatureKeyDef& k1 = keys[i];
    const float span = k1.time - k0.time;
    const float t = span > 0 ? (time - k0.time) / span : 1.f;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {time,
            {mix(k0.offset.x, k1.offset.x), mix(k0.offset.y, k1.offset.y)},
            mix(k0.rotation, k1.rotation),
            {mix(k0.scale.x, k1.scale.x), mix(k0.scale.y, k1.scale.y)}};
}

}  // namespace

// The product applies `o` first and then this matrix, so parent * local carries a point from the
// bone's space through its parent's.
ArmatureMatrix ArmatureMatrix::operator*(const ArmatureMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Scales first, then rotates, then moves. At 90 degrees with scale (2, 1), the point (1, 0) lands
// at (0, 2) plus the position.
ArmatureMatrix ArmatureMatrix::Make(Vector2 position, float degrees, Vector2 scale) {
    if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

const ArmatureAnimationDef* ArmatureFigure::FindAnimation(std::string_view animation) const {
    return skeleton ? skeleton->FindAnimation(animation) : nullptr;
}

void ArmatureFigure::Pose(const ArmatureAnimationDef* animation, float time, std::vector<ArmatureMatrix>& out) const {
    out.clear();
    if (!skeleton) return;
    const auto& bones = skeleton->bones;
    // Bones without a track keep the default key, which adds nothing and multiplies scale by 1, so
    // they stay in their setup pose.
    std::vector<ArmatureKeyDef> offsets(bones.size());
    if (animation)
        for (const ArmatureTrackDef& track : animation->tracks)
            if (track.bone >= 0 && static_cast<size_t>(track.bone) < bones.size())
                offsets[static_cast<size_t>(track.bone)] = Sample(track, time);
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const ArmatureBoneDef& b = bones[i];
        const ArmatureKeyDef& k = offsets[i];
        const ArmatureMatrix local = ArmatureMatrix::Make(b.position + k.offset, b.rotation + k.rotation,
                                                          {b.scale.x * k.scale.x, b.scale.y * k.scale.y});
        // Parents come earlier in the list, so out[parent] is already a finished world matrix
        // here.
        out[i] = b.parent >= 0 ? out[static_cast<size_t>(b.parent)] * local : local;
    }
}

void ArmatureFigure::ForEachPolygon(const std::vector<ArmatureMatrix>& pose,
                                    const std::function<void(std::span<const Vector2>, Color)>& fn,
                                    const ArmatureMatrix& to) const {
    // An empty figure, or a pose with a different bone count, draws nothing; this also keeps the
    // slot's bone index within the pose.
    if (!skeleton || pose.size() != skeleton->bones.size()) return;
    static const std::vector<Vector2> circle = [] {
        std::vector<Vector2> c;
        for (int i = 0; i < kEllipsePoints; ++i) {
            const float t = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / kEllipsePoints;
            c.push_back({std::cos(t), std::sin(t)});
        }
        return c;
    }();
    // Authored units shrink to local units before `to` is applied, so a translation in `to` is not
    // scaled by unitScale.
    const ArmatureMatrix toTarget = to * ArmatureMatrix{unitScale, 0, 0, unitScale, 0, 0};
    std::vector<Vector2> pts;
    for (size_t s = 0; s < skeleton->slots.size() && s < slotParts.size(); ++s) {
        const ArmaturePartDef* part = slotParts[s];
        if (!part) continue;
        const ArmatureMatrix& bone = pose[static_cast<size_t>(skeleton->slots[s].bone)];
        for (const ArmatureShapeDef& shape : part->shapes) {
            pts.clear();
            // textureScale resizes the shapes and their centres but leaves bone positions alone. A
            // width of 10 at scale 1 gives corners at -5 and 5, or 0.05 either side once a
            // unitScale of 0.01 is applied.
            const Vector2 half = shape.size * (0.5f * textureScale);
            switch (shape.kind) {
                case ArmatureShapeKind::Rect:
                    pts = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
                    break;
                case ArmatureShapeKind::Triangle:
                    pts = {{-half.x, -half.y}, {half.x, -half.y}, {0, half.y}};
                    break;
                case ArmatureShapeKind::Ellipse:
                    for (Vector2 u : circle) pts.push_back({half.x * u.x, half.y * u.y});
                    break;
                case ArmatureShapeKind::Polygon:
                    for (Vector2 p : shape.points) pts.push_back(p * textureScale);
                    break;
            }
            const ArmatureMatrix place =
                toTarget * bone * ArmatureMatrix::Make(shape.centre * textureScale, shape.rotation, {1, 1});
            for (Vector2& p : pts) p = place.Apply(p);
            // The points live in a buffer reused for the next shape, so the callback must copy
            // whatever it wants to keep.
            fn(pts, shape.color * tint);
        }
    }
}

// Needs slotParts, unitScale and textureScale to be set beforehand, since the outlines measured
// here depend on them.
void ArmatureFigure::ComputeBounds() {
    bounds_ = {};
    if (!skeleton) return;
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    std::vector<ArmatureMatrix> pose;
    auto take = [&](std::span<const Vector2> pts, Color) {
        for (Vector2 p : pts) {
            lo[0] = std::min(lo[0], p.x);
            lo[1] = std::min(lo[1], p.y);
            hi[0] = std::max(hi[0], p.x);
            hi[1] = std::max(hi[1], p.y);
        }
    };
    Pose(nullptr, 0, pose);
    ForEachPolygon(pose, take);
    for (const ArmatureAnimationDef& a : skeleton->animations)
        for (int i = 0; i <= kBoundsSamples; ++i) {
            Pose(&a, a.duration * static_cast<float>(i) / kBoundsSamples, pose);
            ForEachPolygon(pose, take);
        }
    // If no point was taken, lo still exceeds hi and the bounds stay at their default.
    if (lo[0] <= hi[0]) bounds_ = {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

}  // namespace Engine
