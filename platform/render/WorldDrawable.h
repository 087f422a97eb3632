#pragma once

#include "platform/core/Component.h"
#include "platform/render/WorldDrawContext.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// Base of everything drawn in the world pass: sprites, tile maps, armatures,
// world-space canvases. Each frame the pass takes every live, active and
// enabled drawable whose WorldBounds meet the main camera's view, sorts them
// by sorting layer (the authored layer order), sortingOrder, then creation,
// and calls DrawWorld back to front. Subclasses only describe bounds and
// drawing; registration is done here, so they may override any hook.
class WorldDrawable : public Component {
public:
    WorldDrawable();
    ~WorldDrawable() override;

    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return layerName_; }
    // An unknown layer is kept by name and sorts as "Default" (logged once).
    void SetSortingLayerName(std::string name);
    // Place of the layer in the layer order.
    int SortingLayerIndex() const;
    // Rises with every drawable made: the last sorting key.
    uint64_t CreationSerial() const { return serial_; }

    // Axis-aligned world bounds (x, y the minimum corner). Empty bounds are
    // never drawn.
    virtual Rect WorldBounds() const = 0;
    virtual void DrawWorld(const WorldDrawContext& context) = 0;
    // The world point the runner's dump reports; the transform's by default.
    virtual PointF WorldPoint() const;

    // WorldBounds through the main camera, in window pixels; nothing without
    // a camera or with empty bounds.
    std::optional<Rect> ScreenRect() const override;

private:
    friend class WorldPass;

    std::string layerName_ = "Default";
    mutable int layerIndex_ = 0;
    mutable int layerVersion_ = 0;
    uint64_t serial_;
    size_t registryIndex_;
};

}  // namespace Engine
