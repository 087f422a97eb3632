/*
 * Flattens the layers of a tilemap into one walkable or blocked flag per cell, then emits the
 * cells as world rectangles, merging neighbours in a row so the bake gets fewer shapes. Without a
 * Tilemap on the object it adds nothing.
 */
#include "platform/nav/NavMeshTilemapSource.h"

#include "platform/core/GameObject.h"
#include "platform/render/Tilemap.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {

void NavMeshTilemapSource::CollectSources(NavBakeInput& input) const {
    const Tilemap* map = GetComponent<Tilemap>();
    if (!map) return;
    // Per cell of the plane: true when walkable, false when blocked.
    std::map<std::pair<int, int>, bool> cells;
    map->ForEachTile([&](Vector3Int cell, const std::string& sprite) {
        const bool blocks = std::find(blockingTiles.begin(), blockingTiles.end(), sprite) != blockingTiles.end();
        // Keyed by row before column, so the map's order puts neighbours of a row next to each
        // other for the run search below.
        auto [it, added] = cells.try_emplace({cell.y, cell.x}, !blocks);
        // Blocked wins whichever layer is visited first: a later blocking tile overrides ground,
        // but later ground never clears a block.
        if (!added && blocks) it->second = false;
    });
    const Vector2 size = map->cellSize;
    // One rectangle per run of equal cells in a row.
    for (auto it = cells.begin(); it != cells.end();) {
        const auto [y, x] = it->first;
        const bool walkable = it->second;
        int end = x + 1;
        auto next = std::next(it);
        // A gap, a new row or a change of flag ends the run. Walkable cells at x 2, 3 and 4 leave
        // end at 5, a rectangle three cells wide.
        while (next != cells.end() && next->first == std::pair{y, end} && next->second == walkable) {
            ++end;
            ++next;
        }
        const Vector3 corner = map->CellToWorld({x, y, 0});
        const Rect r{corner.x, corner.y, size.x * static_cast<float>(end - x), size.y};
        (walkable ? input.walkableRects : input.blockedRects).push_back(r);
        it = next;
    }
}

}  // namespace Engine
