/*
 * Answers navigation queries for game code by looking up the current runtime's world on each call
 * and passing x and y to its mesh. The mesh is held by shared_ptr while a query runs, so it stays
 * alive until the answer is copied out. Outputs are reset before the lookup, so a failed call
 * leaves no earlier result in them.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Runtime.h"
#include "platform/nav/NavWorld.h"

namespace Engine {
namespace {

std::shared_ptr<NavMeshData> CurrentMesh() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto w = NavWorld::For(Runtime::Current(), false);
    return w ? w->Mesh() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
    hit = {};
    auto mesh = CurrentMesh();
    Vector2 at;
    if (!mesh || !mesh->SamplePosition({source.x, source.y}, maxDistance, at)) return false;
    hit.position = {at.x, at.y, source.z};
    hit.distance = Vector2::Distance(at, {source.x, source.y});
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, int /*areaMask*/, NavMeshPath& path) {
    path = {};
    auto mesh = CurrentMesh();
    if (!mesh) return false;
    const NavRoute route = mesh->FindRoute({from.x, from.y}, {to.x, to.y});
    if (!route.found) return false;
    // A target 0.2 off the mesh can have an unbroken route to its nearest mesh point, yet it
    // counts as partial because the end misses the target by more than 0.001.
    const bool exact = !route.partial && Vector2::Distance(route.end, {to.x, to.y}) <= 1e-3f;
    path.status = exact ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    for (const Vector2& c : route.corners) path.corners.push_back({c.x, c.y, 0});
    return true;
}

bool NavMesh::HasMesh() { return CurrentMesh() != nullptr; }

void NavMesh::RemoveAllNavMeshData() {
    if (!Runtime::HasCurrent()) return;
    if (auto w = NavWorld::For(Runtime::Current(), false)) w->SetMesh(nullptr);
}

}  // namespace Engine
