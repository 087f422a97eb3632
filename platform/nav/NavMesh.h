#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace Engine {

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Corners of a way over the mesh, start and end included.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// Queries on the current runtime's navigation mesh (baked by a
// NavMeshSurface). Without a mesh every query finds nothing.
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // The mesh point nearest `source` within maxDistance.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    // A way from the mesh point nearest `from` to `to`; partial when `to` is off
    // the mesh or cannot be reached (it then ends at the nearest reachable point).
    static bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
    static bool HasMesh();
    // Drops the current mesh; agents stand still until the next bake.
    static void RemoveAllNavMeshData();
};

}  // namespace Engine
