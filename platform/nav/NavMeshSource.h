#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavBakeInput.h"

namespace Engine {

// A component that adds walkable ground or obstacles to a navigation bake.
// NavMeshSurface asks every active source in the scene, except those on
// objects left out by a NavMeshModifier.
class NavMeshSource : public Component {
public:
    virtual void CollectSources(NavBakeInput& input) const = 0;
};

// A plain grid of walkable cells, its origin relative to the object's position.
class NavMeshGridSource : public NavMeshSource {
public:
    NavWalkableGrid grid;
    void CollectSources(NavBakeInput& input) const override;
};

}  // namespace Engine
