/*
 * Turns a modifier's local rectangle into a world rectangle and files it as walkable or blocked
 * ground for the bake, or adds nothing when the modifier is ignored.
 */
#include "platform/nav/NavMeshModifier.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace Engine {

Rect NavMeshModifier::WorldRect() const {
    const Vector3 s = transform().lossyScale();
    const Vector3 c = transform().TransformPoint({center.x, center.y, 0});
    // A mirrored object has a negative scale; fabs keeps the sides positive, so size 2 at scale
    // -1.5 gives 3.
    const float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void NavMeshModifier::CollectSources(NavBakeInput& input) const {
    if (ignoreFromBuild) return;
    (walkable ? input.walkableRects : input.blockedRects).push_back(WorldRect());
}

}  // namespace Engine
