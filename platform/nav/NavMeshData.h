#pragma once

#include "platform/core/Math.h"
#include "platform/nav/NavBakeInput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

using NavPolyRef = std::uint32_t;

// A route over the mesh: the polygons crossed, the corner points from start
// to end, and the end actually reached (the point nearest the goal when the
// goal is off the mesh or on a part not connected to the start).
struct NavRoute {
    bool found = false;
    bool partial = false;
    std::vector<NavPolyRef> polys;
    std::vector<Vector2> corners;
    Vector2 end;
};

// One baked navigation mesh in the game's XY plane and the queries on it.
// Baked from walkable grids and rectangles with Recast, searched with Detour.
// Owned by the runtime's navigation world (shared with its crowd).
class NavMeshData {
public:
    // nullptr (logged) when nothing walkable is left.
    static std::shared_ptr<NavMeshData> Bake(const NavBakeInput& input);
    // Bake, reading the mesh from cacheDir when an earlier bake of the same
    // input left it there, and leaving it there otherwise. A file is named
    // by a hash of everything the bake reads (and of the bake's own version);
    // one that does not read back whole is baked again and replaced. Before
    // baking, a file of that name in shippedDir (meshes that come with the
    // game's data, never written) is read the same way.
    static std::shared_ptr<NavMeshData> BakeCached(const NavBakeInput& input, const std::filesystem::path& cacheDir,
                                                   const std::filesystem::path& shippedDir = {});
    // The cache file's name for this input.
    static std::string CacheName(const NavBakeInput& input);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    int PolygonCount() const;
    Rect Bounds() const { return bounds_; }
    float AgentRadius() const { return agentRadius_; }

    // Nearest point of the mesh within maxDistance of p (in the plane).
    bool SamplePosition(Vector2 p, float maxDistance, Vector2& out, NavPolyRef* poly = nullptr) const;
    // Nearest point of the whole mesh.
    bool Nearest(Vector2 p, Vector2& out, NavPolyRef* poly = nullptr) const;
    // Route from the mesh point nearest `from` towards `to`.
    NavRoute FindRoute(Vector2 from, Vector2 to) const;
    NavRoute FindRoute(NavPolyRef startPoly, Vector2 from, Vector2 to) const;
    // Corners of the straight way along polys from `from` to `to`.
    std::vector<Vector2> StraightPath(Vector2 from, Vector2 to, const NavPolyRef* polys, int count) const;

    dtNavMesh* DetourMesh() const;
    dtNavMeshQuery* Query() const;

private:
    NavMeshData();
    // The mesh from Detour's tile data (taken over) with its bounds.
    static std::shared_ptr<NavMeshData> FromTile(unsigned char* data, int size, Rect bounds, float agentRadius);
    // A cache file's mesh; nullptr when it does not read back whole for this key.
    static std::shared_ptr<NavMeshData> ReadCached(const std::filesystem::path& file, std::uint64_t key);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Rect bounds_;
    float agentRadius_ = 0;
};

}  // namespace Engine
