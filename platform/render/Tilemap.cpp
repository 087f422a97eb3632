/*
 * Stores sprite names in a map sorted by cell and converts between cells and world points.
 * Positions are worked out from the transform at each call, so moving the map moves its tiles
 * without touching the store. Bounds are likewise rebuilt from the tiles whenever asked for, at a
 * cost that grows with their number.
 */
#include "platform/render/Tilemap.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

void Tilemap::SetTile(Vector3Int cell, std::string sprite) {
    if (sprite.empty())
        tiles_.erase(cell);
    else
        tiles_[cell] = std::move(sprite);
}

void Tilemap::ClearAllTiles() { tiles_.clear(); }

// The reference points into the map and dies when that cell is cleared; an empty cell answers with
// one shared static string.
const std::string& Tilemap::GetTile(Vector3Int cell) const {
    static const std::string empty;
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? empty : it->second;
}

bool Tilemap::HasTile(Vector3Int cell) const { return tiles_.count(cell) != 0; }

BoundsInt Tilemap::cellBounds() const {
    if (tiles_.empty()) return {};
    // The inverted limits let the first tile set both corners.
    BoundsInt b{{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN}};
    for (const auto& [c, sprite] : tiles_) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y), std::min(b.min.z, c.z)};
        // The + 1 makes max exclusive: cells -3 to 2 give -3 and 3, a size of 6.
        b.max = {std::max(b.max.x, c.x + 1), std::max(b.max.y, c.y + 1), std::max(b.max.z, c.z + 1)};
    }
    return b;
}

void Tilemap::ForEachTile(const std::function<void(Vector3Int, const std::string&)>& fn) const {
    for (const auto& [c, sprite] : tiles_) fn(c, sprite);
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    const Vector3 o = transform().position();
    return {o.x + static_cast<float>(cell.x) * cellSize.x, o.y + static_cast<float>(cell.y) * cellSize.y, o.z};
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    return CellToWorld(cell) + Vector3(cellSize.x / 2, cellSize.y / 2, 0);
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    const Vector3 o = transform().position();
    // Floor, not truncation, keeps points left of the origin out of cell 0: -0.1 / 0.75 gives -1.
    // A size of zero or less gives cell 0 instead of dividing.
    auto along = [](float d, float size) { return size > 0 ? static_cast<int>(std::floor(d / size)) : 0; };
    return {along(world.x - o.x, cellSize.x), along(world.y - o.y, cellSize.y), 0};
}

Rect Tilemap::WorldBounds() const {
    if (tiles_.empty()) return {};
    const BoundsInt b = cellBounds();
    const Vector3 lo = CellToWorld(b.min);
    const Vector3 hi = CellToWorld(b.max);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Tilemap::DrawWorld(const WorldDrawContext& context) {
    const Rect view = context.camera.WorldBounds();
    const Vector3 o = transform().position();
    // Cells in view only; edges are rounded to whole pixels so that
    // neighbouring tiles meet without seams.
    for (const auto& [c, sprite] : tiles_) {
        const float x0 = o.x + static_cast<float>(c.x) * cellSize.x, y0 = o.y + static_cast<float>(c.y) * cellSize.y;
        if (x0 > view.Right() || x0 + cellSize.x < view.x || y0 > view.Bottom() || y0 + cellSize.y < view.y) continue;
        // World y rises while window y falls, so the window's top-left corner comes from the
        // tile's minimum x and maximum y.
        const PointF a = context.ToWindow(PointF{x0, y0 + cellSize.y});
        const PointF b = context.ToWindow(PointF{x0 + cellSize.x, y0});
        const float l = std::round(a.x), t = std::round(a.y);
        context.renderer.DrawSprite(sprite, {l, t, std::round(b.x) - l, std::round(b.y) - t}, color);
    }
}

}  // namespace Engine
