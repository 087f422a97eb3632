#pragma once

#include "platform/render/Color.h"
#include "platform/render/WorldDrawable.h"

#include <functional>
#include <map>
#include <string>

namespace Engine {

// A grid of sprite tiles in the world. Cell (x, y) covers the world rectangle
// whose minimum corner is the map's origin (its transform's world position)
// plus (x, y) times cellSize; z picks a layer of the same grid, drawn in
// rising z. Several maps may share a scene, each sorted as one drawable.
// Scale and rotation of the transform are not applied.
class Tilemap : public WorldDrawable {
public:
    Vector2 cellSize{1, 1};
    Color color = Color::White();

    // The sprite name of the tile; an empty name clears the cell.
    void SetTile(Vector3Int cell, std::string sprite);
    void ClearTile(Vector3Int cell) { SetTile(cell, {}); }
    void ClearAllTiles();
    // "" for an empty cell.
    const std::string& GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const;
    int TileCount() const { return static_cast<int>(tiles_.size()); }
    // The smallest box holding every tile (max exclusive); all zero when empty.
    BoundsInt cellBounds() const;
    void ForEachTile(const std::function<void(Vector3Int, const std::string&)>& fn) const;

    // The cell's minimum corner, its centre, and the cell holding a world
    // point (z = 0).
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;

    Rect WorldBounds() const override;
    void DrawWorld(const WorldDrawContext& context) override;

private:
    struct DrawOrder {
        bool operator()(const Vector3Int& a, const Vector3Int& b) const {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        }
    };
    std::map<Vector3Int, std::string, DrawOrder> tiles_;
};

}  // namespace Engine
