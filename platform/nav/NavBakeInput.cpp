/*
 * Builds, reads and edits the cell grid that a bake takes as walkable ground. Reads and writes
 * test the range first and then index by y * width + x, so in a grid 20 wide cell (3, 2) is byte
 * 43.
 */
#include "platform/nav/NavBakeInput.h"

namespace Engine {

NavWalkableGrid NavWalkableGrid::Filled(Vector2 origin, float cellSize, int width, int height, bool value) {
    NavWalkableGrid g;
    g.origin = origin;
    g.cellSize = cellSize;
    // A negative size becomes 0 before the casts below, where it would turn into a huge unsigned
    // count.
    g.width = width > 0 ? width : 0;
    g.height = height > 0 ? height : 0;
    g.walkable.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), value ? 1 : 0);
    return g;
}

bool NavWalkableGrid::IsWalkable(int x, int y) const {
    if (!InRange(x, y)) return false;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    return i < walkable.size() && walkable[i] != 0;
}

void NavWalkableGrid::Set(int x, int y, bool value) {
    if (!InRange(x, y)) return;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    // Width and height are public and may have grown without the vector; missing cells come in as
    // not walkable.
    if (walkable.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        walkable.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    walkable[i] = value ? 1 : 0;
}

Rect NavWalkableGrid::Bounds() const {
    return {origin.x, origin.y, static_cast<float>(width) * cellSize, static_cast<float>(height) * cellSize};
}

}  // namespace Engine
