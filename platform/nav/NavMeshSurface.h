#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavBakeInput.h"

namespace Engine {

// The scene's navigation surface: BuildNavMesh bakes one mesh from every
// active NavMeshSource in the loaded scenes and makes it the runtime's mesh,
// so every NavMeshAgent walks on it.
class NavMeshSurface : public Component {
public:
    NavBakeSettings settings;

    // False (logged; the old mesh dropped) when nothing walkable was found.
    bool BuildNavMesh();
    void RemoveData();
    // What a bake would read now.
    NavBakeInput CollectInput() const;
};

}  // namespace Engine
