#pragma once

#include "platform/nav/NavMeshSource.h"

#include <string>
#include <vector>

namespace Engine {

// Makes the tiles of the Tilemap on its object walkable ground for the bake,
// whatever their layer. A cell holding a tile named in blockingTiles (on any
// layer) is cut out of the mesh instead.
class NavMeshTilemapSource : public NavMeshSource {
public:
    std::vector<std::string> blockingTiles;
    void CollectSources(NavBakeInput& input) const override;
};

}  // namespace Engine
