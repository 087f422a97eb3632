/*
 * Hands the bake a copy of the component's grid with its origin moved by the object's position
 * into world space.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/core/GameObject.h"

namespace Engine {

void NavMeshGridSource::CollectSources(NavBakeInput& input) const {
    // Shifting a copy keeps the stored origin relative, so a second bake does not add the position
    // twice.
    NavWalkableGrid g = grid;
    const Vector3 p = transform().position();
    g.origin = g.origin + Vector2{p.x, p.y};
    input.grids.push_back(std::move(g));
}

}  // namespace Engine
