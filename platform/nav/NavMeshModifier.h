#pragma once

#include "platform/nav/NavMeshSource.h"

namespace Engine {

// Marks an object for the bake. With ignoreFromBuild the object and its
// children are left out of the bake altogether (no ground, no obstacle).
// Otherwise its rectangle (size about center, in the object's space, scaled by
// the transform) is cut out of the mesh, or added to it when walkable is set.
class NavMeshModifier : public NavMeshSource {
public:
    bool ignoreFromBuild = false;
    bool walkable = false;
    Vector2 center;
    Vector2 size{1, 1};

    Rect WorldRect() const;
    void CollectSources(NavBakeInput& input) const override;
};

}  // namespace Engine
