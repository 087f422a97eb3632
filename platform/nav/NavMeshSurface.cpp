/*
 * Gathers the bake input from the enabled sources, gets a mesh for it from the cache or a fresh
 * bake, and installs it in the current runtime's navigation world. The surface itself holds the
 * mesh only weakly, and uses that reference on destruction to tell its own mesh from one installed
 * later.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavWorld.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/Resources.h"

namespace Engine {
namespace {

// Climbs from the object through its parents, so one ignoring modifier on an ancestor leaves out
// the whole subtree.
bool LeftOut(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto* m : t->gameObject().GetComponents<NavMeshModifier>())
            if (m->ignoreFromBuild) return true;
    return false;
}

}  // namespace

NavBakeInput NavMeshSurface::CollectInput() const {
    NavBakeInput input;
    input.settings = settings;
    for (NavMeshSource* s : Runtime::Current().FindObjectsOfType<NavMeshSource>()) {
        if (!s->enabled() || LeftOut(s->gameObject())) continue;
        s->CollectSources(input);
    }
    return input;
}

bool NavMeshSurface::BuildNavMesh() {
    // Levels are laid out the same way run after run: their meshes are kept,
    // and those of the authored levels come with the data (scripts/bake-navmesh).
    auto mesh = NavMeshData::BakeCached(CollectInput(), DataPath::Get() / "navmesh", Resources::Root() / "navmesh");
    baked_ = mesh;
    NavWorld::Current()->SetMesh(mesh);
    return mesh != nullptr;
}

void NavMeshSurface::RemoveData() {
    baked_.reset();
    NavWorld::Current()->SetMesh(nullptr);
}

void NavMeshSurface::OnDestroy() {
    auto mine = baked_.lock();
    if (!mine || !Runtime::HasCurrent()) return;
    // Passing false avoids creating a world during teardown just to clear it, and the comparison
    // spares a mesh that another surface has set since.
    if (auto world = NavWorld::For(Runtime::Current(), false); world && world->Mesh() == mine) world->SetMesh(nullptr);
}

}  // namespace Engine
