#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavBakeInput.h"

#include <memory>

namespace Engine {

class NavMeshData;

// The scene's navigation surface: BuildNavMesh bakes one mesh from every
// active NavMeshSource in the loaded scenes and makes it the runtime's mesh,
// so every NavMeshAgent walks on it. The mesh goes with the surface (a scene
// load does not leave the old level's mesh behind).
class NavMeshSurface : public Component {
public:
    NavBakeSettings settings;

    // False (logged; the old mesh dropped) when nothing walkable was found.
    bool BuildNavMesh();
    void RemoveData();
    // What a bake would read now.
    NavBakeInput CollectInput() const;

    void OnDestroy() override;

private:
    std::weak_ptr<NavMeshData> baked_;
};

}  // namespace Engine
