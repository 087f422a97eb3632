#pragma once

#include "platform/anim/ArmatureDataSet.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct ArmatureMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    ArmatureMatrix operator*(const ArmatureMatrix& o) const;
    static ArmatureMatrix Make(Vector2 position, float degrees, Vector2 scale);
};

// A figure ready to draw: a skeleton with one look chosen for each slot,
// made once per armature name and data set and shared by every armature of
// that name. Units are the object's local units (authored pixels times the
// armature scale). An empty figure has no skeleton and draws nothing.
class ArmatureFigure {
public:
    std::string name;
    std::string dataSet;
    std::shared_ptr<const ArmatureDataSet> set;  // keeps the definitions alive
    const ArmatureSkeletonDef* skeleton = nullptr;
    std::vector<const ArmaturePartDef*> slotParts;  // per slot; nullptr draws nothing
    float unitScale = 0.01f;
    float textureScale = 1;
    Color tint = Color::White();

    bool Empty() const { return skeleton == nullptr; }
    const ArmatureAnimationDef* FindAnimation(std::string_view animation) const;
    // Every pose of every animation fits in these bounds (local units, y up).
    Rect LocalBounds() const { return bounds_; }

    // World matrices of the bones (authored units) at `time` of `animation`
    // (nullptr: the setup pose).
    void Pose(const ArmatureAnimationDef* animation, float time, std::vector<ArmatureMatrix>& out) const;
    // Each shape of the posed figure as a convex outline, in drawing order,
    // with its tinted colour; points in local units mapped through `to`.
    void ForEachPolygon(const std::vector<ArmatureMatrix>& pose,
                        const std::function<void(std::span<const Vector2>, Color)>& fn,
                        const ArmatureMatrix& to = {}) const;

    // Called once the parts are chosen.
    void ComputeBounds();

private:
    Rect bounds_;
};

}  // namespace Engine
