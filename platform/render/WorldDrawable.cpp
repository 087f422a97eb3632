/*
 * Lists each drawable in WorldPass's registry for its whole lifetime and answers where it sorts
 * and where it appears on screen. The registry holds raw pointers, and each drawable remembers its
 * own slot there.
 */
#include "platform/render/WorldDrawable.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/WorldPass.h"

namespace Engine {
namespace {

uint64_t nextSerial = 1;

}  // namespace

WorldDrawable::WorldDrawable() : serial_(nextSerial++) {
    auto& all = WorldPass::Registry();
    registryIndex_ = all.size();
    all.push_back(this);
}

WorldDrawable::~WorldDrawable() {
    auto& all = WorldPass::Registry();
    if (registryIndex_ < all.size() && all[registryIndex_] == this) {
        // The last entry fills the gap, which avoids a search and a shift. Its stored index must
        // follow, or its own removal would miss. The registry therefore loses creation order.
        all[registryIndex_] = all.back();
        all[registryIndex_]->registryIndex_ = registryIndex_;
        all.pop_back();
    }
}

void WorldDrawable::SetSortingLayerName(std::string name) {
    layerName_ = std::move(name);
    layerVersion_ = 0;
}

int WorldDrawable::SortingLayerIndex() const {
    // The name is looked up again only when the layer list's version differs from the cached one.
    if (layerVersion_ != SortingLayers::Version()) {
        layerIndex_ = SortingLayers::IndexOf(layerName_);
        layerVersion_ = SortingLayers::Version();
    }
    return layerIndex_;
}

PointF WorldDrawable::WorldPoint() const {
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

std::optional<Rect> WorldDrawable::ScreenRect() const {
    const Camera* camera = Camera::main();
    const Rect bounds = WorldBounds();
    if (!camera || bounds.Empty()) return std::nullopt;
    return camera->View().WorldToWindowRect(bounds);
}

}  // namespace Engine
