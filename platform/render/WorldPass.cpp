/*
 * Collects the drawables in view, sorts them and draws them back to front; TopAt applies the same
 * order to find the one on top at a point. The registry is walked directly, so the hooks called
 * meanwhile must not create or destroy drawables. Entries hold raw pointers until the pass ends,
 * so DrawWorld must not destroy one either.
 */
#include "platform/render/WorldPass.h"

#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/WorldDrawable.h"

#include <algorithm>
#include <optional>

namespace Engine {
namespace {

struct Entry {
    int layer;
    int order;
    uint64_t serial;
    WorldDrawable* drawable;
    Rect bounds;
};

// Serials differ between drawables, so there are no ties and the unstable std::sort still gives
// one fixed order.
bool DrawsBefore(const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.serial < b.serial;
}

struct State {
    std::vector<WorldDrawable*> registry;
    std::vector<Entry> entries;  // kept to reuse its storage
    std::vector<int64_t> lastOrder;
};

// Built on first use, so the registry exists before the first drawable's constructor adds to it.
State& S() {
    static State s;
    return s;
}

// Rectangles that only touch count as overlapping.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

}  // namespace

std::vector<WorldDrawable*>& WorldPass::Registry() { return S().registry; }

const std::vector<int64_t>& WorldPass::LastDrawOrder() { return S().lastOrder; }

WorldDrawable* WorldPass::TopAt(PointF window) {
    if (!Camera::main()) return nullptr;
    std::optional<Entry> top;
    for (WorldDrawable* d : S().registry) {
        if (!d->IsAlive() || !d->isActiveAndEnabled()) continue;
        const std::optional<Rect> rect = d->ScreenRect();
        if (!rect || !rect->Contains(window)) continue;
        const Entry e{d->SortingLayerIndex(), d->sortingOrder, d->serial_, d, {}};
        // Keeps the entry that would be drawn later, which needs one walk and no sort.
        if (!top || DrawsBefore(*top, e)) top = e;
    }
    return top ? top->drawable : nullptr;
}

int WorldPass::Draw(IRenderer& renderer) {
    if (const Camera* camera = Camera::main()) return Draw(renderer, *camera);
    // Without this, LastDrawOrder would still report an earlier frame.
    S().lastOrder.clear();
    return 0;
}

int WorldPass::Draw(IRenderer& renderer, const Camera& camera) {
    State& s = S();
    // A copy, so the renderer's pixel size applies to this pass and the camera keeps its own.
    Camera2D view = camera.View();
    view.SetPixelSize(renderer.Width(), renderer.Height());
    const Rect visible = view.WorldBounds();

    s.entries.clear();
    for (WorldDrawable* d : s.registry) {
        if (!d->IsAlive() || !d->isActiveAndEnabled()) continue;
        const Rect bounds = d->WorldBounds();
        if (bounds.Empty() || !Overlaps(bounds, visible)) continue;
        s.entries.push_back({d->SortingLayerIndex(), d->sortingOrder, d->serial_, d, bounds});
    }
    std::sort(s.entries.begin(), s.entries.end(), DrawsBefore);

    s.lastOrder.clear();
    for (const Entry& e : s.entries) {
        e.drawable->DrawWorld(WorldDrawContext{renderer, view, e.bounds});
        s.lastOrder.push_back(e.drawable->InstanceId());
    }
    return static_cast<int>(s.entries.size());
}

}  // namespace Engine
