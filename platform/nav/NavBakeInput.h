#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A grid of square cells in the game's XY plane, each walkable or not.
// Cell (x, y) spans origin + (x, y) * cellSize to one cell further; cells are
// stored row by row from y = 0.
struct NavWalkableGrid {
    Vector2 origin;
    float cellSize = 1.f;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> walkable;

    static NavWalkableGrid Filled(Vector2 origin, float cellSize, int width, int height, bool value = true);
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool IsWalkable(int x, int y) const;
    // Cells out of range are ignored.
    void Set(int x, int y, bool value);
    // World rectangle the cells cover.
    Rect Bounds() const;
};

// How the mesh is baked. Areas are eroded by agentRadius so agents of that
// radius keep clear of edges; voxelSize 0 picks a fifth of the smallest cell,
// fine enough that a corridor one cell wide outlives the default erosion.
struct NavBakeSettings {
    float agentRadius = 0.1f;
    float voxelSize = 0.f;
};

// Everything one bake reads: walkable grids and rectangles, and rectangles
// cut out of them (objects that block the way).
struct NavBakeInput {
    std::vector<NavWalkableGrid> grids;
    std::vector<Rect> walkableRects;
    std::vector<Rect> blockedRects;
    NavBakeSettings settings;
};

}  // namespace Engine
