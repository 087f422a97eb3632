/*
 * Turns walkable grids and rectangles into a one-tile Detour mesh and answers nearest-point and
 * route queries on it. Bake runs the Recast steps and hands the tile to FromTile, which adds the
 * query object. BakeCached puts files named by a hash of the input in front of that, and loads
 * them through the same FromTile. Routes are found as a chain of polygons and then pulled straight
 * into corners. The Detour query object keeps its search state between calls, even behind const
 * methods, so one mesh must not be searched from two threads at once.
 */
#include "platform/nav/NavMeshData.h"

#include "platform/core/FileIO.h"
#include "platform/core/Log.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace Engine {
namespace {

// Arrays of NavPolyRef are passed to Detour as dtPolyRef, so a Detour built with references of
// another size has to stop the build here.
static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef));

// Recast works in XZ with Y up: game (x, y) is Recast (x, 0, y).
void ToRc(Vector2 p, float* out) {
    out[0] = p.x;
    out[1] = 0.f;
    out[2] = p.y;
}
Vector2 FromRc(const float* p) { return {p[0], p[2]}; }

constexpr float kVoxelHeight = 0.05f;
// Limits how many nodes one search can open. When they run out, Detour returns the way to the best
// node so far and marks it partial.
constexpr int kMaxNodes = 4096;
constexpr int kMaxRoutePolys = 1024;
constexpr int kMaxCorners = 256;
constexpr unsigned short kWalkFlag = 1;

// Calls the matching Recast free function at the end of the scope, so every early return in Bake
// releases what it had allocated.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() {
        if (p) Free(p);
    }
};

}  // namespace

struct NavMeshData::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The query points into the mesh and so goes first. Both functions accept null, which lets a
    // half-built object from FromTile be destroyed as well.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

dtNavMesh* NavMeshData::DetourMesh() const { return impl_->mesh; }
dtNavMeshQuery* NavMeshData::Query() const { return impl_->query; }

int NavMeshData::PolygonCount() const {
    const dtNavMesh* m = impl_->mesh;
    int n = 0;
    // getMaxTiles counts slots, and an unused slot has no header.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

std::shared_ptr<NavMeshData> NavMeshData::Bake(const NavBakeInput& input) {
    // Bounds of everything walkable; grids with a bad cell size count for nothing.
    float minCell = std::numeric_limits<float>::max();
    // The x and z limits start inside out, so the first area sets them whatever its position.
    // Height is fixed at -1 to 1 round the ground at 0.
    float bmin[3] = {std::numeric_limits<float>::max(), -1.f, std::numeric_limits<float>::max()};
    float bmax[3] = {std::numeric_limits<float>::lowest(), 1.f, std::numeric_limits<float>::lowest()};
    auto grow = [&](const Rect& r) {
        bmin[0] = std::min(bmin[0], r.x);
        bmin[2] = std::min(bmin[2], r.y);
        bmax[0] = std::max(bmax[0], r.Right());
        bmax[2] = std::max(bmax[2], r.Bottom());
    };
    std::vector<const NavWalkableGrid*> grids;
    std::vector<Rect> rects;
    for (const NavWalkableGrid& g : input.grids) {
        // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it through.
        if (!(g.cellSize > 0.f) || !std::isfinite(g.cellSize) || g.width <= 0 || g.height <= 0 ||
            !std::isfinite(g.origin.x) || !std::isfinite(g.origin.y) ||
            std::none_of(g.walkable.begin(), g.walkable.end(), [](std::uint8_t c) { return c != 0; }))
            continue;
        grids.push_back(&g);
        minCell = std::min(minCell, g.cellSize);
        grow(g.Bounds());
    }
    for (const Rect& r : input.walkableRects) {
        // Adding the four fields lets one test catch a NaN or an infinity in any of them.
        if (r.Empty() || !std::isfinite(r.x + r.y + r.w + r.h)) continue;
        rects.push_back(r);
        minCell = std::min(minCell, std::min(r.w, r.h));
        grow(r);
    }
    if (grids.empty() && rects.empty()) {
        Log::Warning("Navigation bake: nothing walkable");
        return nullptr;
    }

    const NavBakeSettings& s = input.settings;
    rcConfig cfg{};
    // Cells of 0.5 give voxels of 0.1. The default radius of 0.1 then erodes one voxel on each
    // side, and a corridor one cell wide keeps three of its five.
    cfg.cs = s.voxelSize > 0.f ? s.voxelSize : minCell / 5.f;
    // Keep the voxel grid within what one tile of the mesh can index.
    const float span = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // This also overrides a finer voxelSize from the settings: a level 400 across gets voxels of
    // at least 0.2.
    cfg.cs = std::max(cfg.cs, span / 2000.f);
    cfg.ch = kVoxelHeight;
    cfg.walkableSlopeAngle = 45.f;
    // Height, climb and radius are counted in voxels here and turned back into world units for
    // Detour further down.
    cfg.walkableHeight = 2;
    cfg.walkableClimb = 1;
    // Rounds up, so a radius of 0.25 with voxels of 0.1 becomes 3. The small subtraction keeps a
    // quotient such as 1.00001, which is rounding noise, from becoming 2.
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(s.agentRadius, 0.f) / cfg.cs - 1e-4f));
    // Zero turns off the splitting of long edges, and the zero minRegionArea below keeps small
    // islands of ground.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.1f;
    cfg.minRegionArea = 0;
    cfg.mergeRegionArea = 400;
    // Detour takes at most 6 vertices per polygon and refuses to build a tile with more.
    cfg.maxVertsPerPoly = 6;
    // A border as wide as the erosion keeps the grid's outer edge eroded too.
    const float pad = static_cast<float>(cfg.walkableRadius + 1) * cfg.cs;
    bmin[0] -= pad;
    bmin[2] -= pad;
    bmax[0] += pad;
    bmax[2] += pad;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    // Returns a plain nullptr, which converts to the empty shared_ptr that Bake gives back.
    auto fail = [](const char* step) {
        Log::Error(std::string("Navigation bake failed: ") + step);
        return nullptr;
    };
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // The ground is flat: a voxel column is walkable when its centre lies on a
    // walkable cell or rectangle, so spans are added directly, not rasterised.
    const unsigned short spanMin = static_cast<unsigned short>(std::floor((0.f - cfg.bmin[1]) / cfg.ch));
    const unsigned short spanMax = static_cast<unsigned short>(spanMin + 1);
    // Voxel i has its centre at origin + (i + 0.5) * cs, hence the 0.5. The range may be one voxel
    // too wide at either end, so callers still test each centre: an edge at 0 with origin -0.2 and
    // voxels of 0.1 gives 1, whose centre is at -0.05. Clamping keeps the indices inside the
    // heightfield.
    auto voxelRange = [&](float lo, float hi, float origin, int count, int& first, int& last) {
        first = std::max(0, static_cast<int>(std::floor((lo - origin) / cfg.cs - 0.5f)));
        last = std::min(count - 1, static_cast<int>(std::ceil((hi - origin) / cfg.cs - 0.5f)));
    };
    for (const NavWalkableGrid* g : grids) {
        const Rect b = g->Bounds();
        int x0, x1, z0, z1;
        voxelRange(b.x, b.Right(), cfg.bmin[0], cfg.width, x0, x1);
        voxelRange(b.y, b.Bottom(), cfg.bmin[2], cfg.height, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            const float cz = cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs;
            // floor rather than a plain cast: a centre 0.05 before the origin must give cell -1,
            // which IsWalkable refuses, where a cast would give cell 0.
            const int cellY = static_cast<int>(std::floor((cz - g->origin.y) / g->cellSize));
            for (int x = x0; x <= x1; ++x) {
                const float cx = cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs;
                const int cellX = static_cast<int>(std::floor((cx - g->origin.x) / g->cellSize));
                // Grids and rectangles may overlap, since rcAddSpan merges a span with one already
                // in the column.
                if (g->IsWalkable(cellX, cellY) &&
                    !rcAddSpan(&ctx, *hf.p, x, z, spanMin, spanMax, RC_WALKABLE_AREA, cfg.walkableClimb))
                    return fail("spans");
            }
        }
    }
    for (const Rect& r : rects) {
        int x0, x1, z0, z1;
        voxelRange(r.x, r.Right(), cfg.bmin[0], cfg.width, x0, x1);
        voxelRange(r.y, r.Bottom(), cfg.bmin[2], cfg.height, z0, z1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const PointF c{cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs,
                               cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs};
                if (r.Contains(c) &&
                    !rcAddSpan(&ctx, *hf.p, x, z, spanMin, spanMax, RC_WALKABLE_AREA, cfg.walkableClimb))
                    return fail("spans");
            }
    }
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p))
        return fail("compact heightfield");
    // Cut out before the erosion, so that agents keep their radius away from blocked rectangles as
    // well as from the outer edge. The box reaches from -2 to 2 in height and so takes in the
    // ground.
    for (const Rect& r : input.blockedRects) {
        if (r.Empty()) continue;
        const float lo[3] = {r.x, -2.f, r.y}, hi[3] = {r.Right(), 2.f, r.Bottom()};
        rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *chf.p);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return fail("erode");
    // Monotone regions need no distance field; on this flat, axis-aligned
    // ground they cost a small part of the watershed partition.
    if (!rcBuildRegionsMonotone(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p))
        return fail("contours");
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return fail("polygons");
    // Erosion can use up all the ground, as with a strip no wider than twice the radius. That is a
    // property of the level, so it gets a warning and not an error.
    if (pmesh.p->npolys == 0) {
        Log::Warning("Navigation bake: nothing walkable");
        return nullptr;
    }
    // Recast leaves the flags at 0, and the query filter accepts only polygons that carry
    // kWalkFlag; without this no query would find anything.
    for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    // The ground is flat: Detour triangulates the polygons itself, no detail mesh.
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    // This is the radius rounded up to whole voxels, 0.3 for the 0.25 above, and it is also what
    // the mesh keeps as its agentRadius_.
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour find the polygons in a search box without testing each one.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("mesh data");
    // The border is taken off again, so the stored bounds are those of the walkable input. From
    // here FromTile owns the tile data.
    auto out =
        FromTile(data, size, {bmin[0] + pad, bmin[2] + pad, bmax[0] - bmin[0] - 2 * pad, bmax[2] - bmin[2] - 2 * pad},
                 params.walkableRadius);
    if (!out) Log::Error("Navigation bake failed: mesh");
    return out;
}

// Takes ownership of data, which must come from Detour's allocator, whether or not it succeeds.
std::shared_ptr<NavMeshData> NavMeshData::FromTile(unsigned char* data, int size, Rect bounds, float agentRadius) {
    std::shared_ptr<NavMeshData> out(new NavMeshData());
    out->impl_->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA makes the mesh free the tile when it is destroyed. If init fails the mesh
    // has not taken it over, so it is freed here.
    if (!out->impl_->mesh || dtStatusFailed(out->impl_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    out->impl_->query = dtAllocNavMeshQuery();
    // The mesh owns the tile by now, so returning null is enough: dropping out frees the mesh and
    // the tile with it.
    if (!out->impl_->query || dtStatusFailed(out->impl_->query->init(out->impl_->mesh, kMaxNodes))) return nullptr;
    out->impl_->filter.setIncludeFlags(kWalkFlag);
    out->bounds_ = bounds;
    out->agentRadius_ = agentRadius;
    return out;
}

namespace {

// Raise it whenever Bake's steps or Recast settings change, so that files
// baked the old way miss (the constants below are in the key already).
constexpr std::uint32_t kBakeVersion = 1;
constexpr std::uint32_t kCacheMagic = 0x5641'4E57;  // "WNAV"
// Files kept in the cache folder; the oldest beyond this go.
constexpr std::size_t kCacheFiles = 64;

// Folds bytes into a 64-bit state one at a time, by xor and then multiplication, so their order
// matters. The multiplication wraps, as unsigned arithmetic does.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's memory as it is, so use it only for types without padding; structs
        // go in field by field, as Rect does.
        Bytes(&v, sizeof v);
    }
    void Rect(const Engine::Rect& r) {
        Value(r.x);
        Value(r.y);
        Value(r.w);
        Value(r.h);
    }
};

// Covers everything that Bake reads. A new input field or setting has to be added here, or a file
// baked with its old value would still match. Each list is preceded by its length: one walkable
// and no blocked rectangle hashes as 1, r, 0, and the reverse as 0, 1, r, so the two stay apart.
std::uint64_t InputKey(const NavBakeInput& input) {
    Fnv f;
    f.Value(kBakeVersion);
    f.Value(kVoxelHeight);
    f.Value(kWalkFlag);
    f.Value(input.settings.agentRadius);
    f.Value(input.settings.voxelSize);
    f.Value(input.grids.size());
    for (const NavWalkableGrid& g : input.grids) {
        f.Value(g.origin.x);
        f.Value(g.origin.y);
        f.Value(g.cellSize);
        f.Value(g.width);
        f.Value(g.height);
        f.Value(g.walkable.size());
        f.Bytes(g.walkable.data(), g.walkable.size());
    }
    f.Value(input.walkableRects.size());
    for (const Rect& r : input.walkableRects) f.Rect(r);
    f.Value(input.blockedRects.size());
    for (const Rect& r : input.blockedRects) f.Rect(r);
    return f.h;
}

// The file: this header, then the tile data.
struct CacheHeader {
    // Copied to and from the file as raw memory, 4 + 4 + 8 + 8 + 16 + 4 + 4 = 48 bytes. A changed
    // field changes that layout, so the version must be raised with it.
    std::uint32_t magic = kCacheMagic;
    std::uint32_t version = kBakeVersion;
    std::uint64_t key = 0;
    std::uint64_t dataHash = 0;
    float bounds[4] = {};
    float agentRadius = 0;
    std::int32_t size = 0;
};

std::uint64_t DataHash(const unsigned char* data, std::size_t size) {
    Fnv f;
    f.Bytes(data, size);
    return f.h;
}

void PruneCache(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".navmesh")
            files.emplace_back(entry.last_write_time(ec), entry.path());
    if (files.size() <= kCacheFiles) return;
    // Pairs sort by write time first, which puts the oldest at the front. With 66 files the loop
    // removes numbers 0 and 1.
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i + kCacheFiles < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace

std::string NavMeshData::CacheName(const NavBakeInput& input) {
    char name[32];
    // Sixteen hex digits, the eight characters of the extension and the closing zero take 25 of
    // the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(InputKey(input)));
    return name;
}

std::shared_ptr<NavMeshData> NavMeshData::ReadCached(const std::filesystem::path& file, std::uint64_t key) {
    const auto bytes = FileIO::ReadBytes(file, nullptr, std::size_t{64} << 20);
    CacheHeader h;
    // A file with nothing after the header is refused too, and the subtraction below cannot wrap.
    if (!bytes || bytes->size() <= sizeof h) return nullptr;
    std::memcpy(&h, bytes->data(), sizeof h);
    const std::size_t size = bytes->size() - sizeof h;
    const unsigned char* tile = bytes->data() + sizeof h;
    // A file that is cut short, altered or from another bake version counts as a miss before
    // Detour sees the tile. The key is compared although the name carries it, so a renamed file
    // misses as well.
    if (h.magic != kCacheMagic || h.version != kBakeVersion || h.key != key ||
        static_cast<std::size_t>(h.size) != size || DataHash(tile, size) != h.dataHash)
        return nullptr;
    // Detour takes the tile over and frees it with dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return nullptr;
    std::memcpy(data, tile, size);
    return FromTile(data, h.size, {h.bounds[0], h.bounds[1], h.bounds[2], h.bounds[3]}, h.agentRadius);
}

std::shared_ptr<NavMeshData> NavMeshData::BakeCached(const NavBakeInput& input, const std::filesystem::path& cacheDir,
                                                     const std::filesystem::path& shippedDir) {
    const std::uint64_t key = InputKey(input);
    const std::string name = CacheName(input);
    const std::filesystem::path file = cacheDir / name;
    if (FileIO::Exists(file)) {
        // A file that fails the checks is not fatal: the shipped folder is tried next, and a new
        // bake then writes over the file.
        if (auto mesh = ReadCached(file, key)) return mesh;
        Log::Warning("Navigation cache: " + file.filename().string() + " is unreadable; baking again");
    }
    // A shipped mesh is returned directly and not copied to the cache folder.
    if (!shippedDir.empty())
        if (const std::filesystem::path shipped = shippedDir / name; FileIO::Exists(shipped))
            if (auto mesh = ReadCached(shipped, key)) return mesh;
    std::shared_ptr<NavMeshData> mesh = Bake(input);
    // Failed and empty bakes are not stored, so the next call tries them again.
    if (!mesh) return mesh;
    // The tile as Detour holds it is the file's data.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh->impl_->mesh)->getTile(0);
    if (!tile || !tile->data || tile->dataSize <= 0) return mesh;
    CacheHeader h;
    h.key = key;
    h.size = tile->dataSize;
    h.dataHash = DataHash(tile->data, static_cast<std::size_t>(tile->dataSize));
    h.bounds[0] = mesh->bounds_.x;
    h.bounds[1] = mesh->bounds_.y;
    h.bounds[2] = mesh->bounds_.w;
    h.bounds[3] = mesh->bounds_.h;
    h.agentRadius = mesh->agentRadius_;
    std::vector<std::uint8_t> bytes(sizeof h + static_cast<std::size_t>(tile->dataSize));
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, tile->data, static_cast<std::size_t>(tile->dataSize));
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    // Saving is optional: if the folder or the file cannot be written, the caller still gets the
    // baked mesh, and old files are pruned only after a new one was added.
    if (FileIO::WriteAtomically(file, bytes)) PruneCache(cacheDir);
    return mesh;
}

bool NavMeshData::SamplePosition(Vector2 p, float maxDistance, Vector2& out, NavPolyRef* poly) const {
    // Refuses a negative distance and, through the negated test, NaN.
    if (!(maxDistance >= 0.f) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    float centre[3], nearest[3];
    ToRc(p, centre);
    // The cap keeps the search box finite when the caller passes infinity.
    const float r = std::min(maxDistance, 1e6f);
    const float extents[3] = {r, 1.f, r};
    dtPolyRef ref = 0;
    // Detour reports success with a reference of 0 when the box holds no polygon, so both have to
    // be tested.
    if (dtStatusFailed(impl_->query->findNearestPoly(centre, extents, &impl_->filter, &ref, nearest)) || !ref)
        return false;
    const Vector2 at = FromRc(nearest);
    // The search area is a square, so its corners lie beyond the distance: with a limit of 1, a
    // point 0.9 away on both axes is 1.27 off and is refused.
    if (Vector2::Distance(at, p) > maxDistance) return false;
    out = at;
    if (poly) *poly = ref;
    return true;
}

bool NavMeshData::Nearest(Vector2 p, Vector2& out, NavPolyRef* poly) const {
    // No point in the bounds is further from p than their corner plus width plus height. For p at
    // (-3, -4) and bounds of 10 by 6 at the origin, that is 5 + 16 + 1 = 22.
    const float reach = bounds_.w + bounds_.h + Vector2::Distance(p, {bounds_.x, bounds_.y}) + 1.f;
    return SamplePosition(p, reach, out, poly);
}

NavRoute NavMeshData::FindRoute(Vector2 from, Vector2 to) const {
    NavPolyRef start = 0;
    Vector2 startAt;
    if (!Nearest(from, startAt, &start)) return {};
    return FindRoute(start, startAt, to);
}

// For callers that already know the polygon they stand on. Only the target is snapped to the mesh;
// from is used as given and should lie on startPoly.
NavRoute NavMeshData::FindRoute(NavPolyRef startPoly, Vector2 from, Vector2 to) const {
    NavRoute route;
    NavPolyRef endPoly = 0;
    Vector2 goal;
    if (!startPoly || !Nearest(to, goal, &endPoly)) return route;
    float s[3], e[3];
    ToRc(from, s);
    ToRc(goal, e);
    route.polys.resize(kMaxRoutePolys);
    int n = 0;
    const dtStatus st =
        impl_->query->findPath(startPoly, endPoly, s, e, &impl_->filter, route.polys.data(), &n, kMaxRoutePolys);
    if (dtStatusFailed(st) || n == 0) return NavRoute{};
    route.polys.resize(static_cast<size_t>(n));
    route.found = true;
    // The second test catches a chain cut off at kMaxRoutePolys, which Detour does not mark as
    // partial.
    route.partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || route.polys.back() != endPoly;
    if (route.partial) {
        float closest[3];
        // The goal lies outside a partial chain, so the route ends at the point of its last
        // polygon that is nearest to the goal.
        impl_->query->closestPointOnPoly(route.polys.back(), e, closest, nullptr);
        goal = FromRc(closest);
    }
    route.end = goal;
    route.corners = StraightPath(from, goal, route.polys.data(), n);
    return route;
}

std::vector<Vector2> NavMeshData::StraightPath(Vector2 from, Vector2 to, const NavPolyRef* polys, int count) const {
    std::vector<Vector2> out;
    if (count <= 0) return out;
    float s[3], e[3];
    ToRc(from, s);
    ToRc(to, e);
    float pts[kMaxCorners * 3];
    int n = 0;
    // A way with more than kMaxCorners points keeps its first 256 and still counts as a success.
    // The two null arguments skip the flags and polygons of each corner, which are not needed
    // here.
    if (dtStatusFailed(impl_->query->findStraightPath(s, e, polys, count, pts, nullptr, nullptr, &n, kMaxCorners)))
        return out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(FromRc(&pts[i * 3]));
    return out;
}

}  // namespace Engine
