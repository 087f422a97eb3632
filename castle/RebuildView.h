#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

// A ruin on the level map (a mine, the healing tower, the source of power, the
// well of life). Once the hut guarding it is destroyed it becomes clickable,
// and once paid for (the rebuild window) it shows the rebuilt building. Its
// sprite renderer is on the same object.
class RebuildView : public Engine::Component {
public:
    // The clickable area; its name plate names the building.
    Engine::Ref<Engine::GameObject> _collider;
    // The building id on the collider's name plate (UnitInfo.unitName; the
    // battle's name plate is not in the tree yet, so the id is kept here).
    std::string _buildingId;
    std::string _rebuildedSprite;
    // Shown once rebuilt; may be empty.
    Engine::Ref<Engine::GameObject> _unitInfo;

    const std::string& BuildingId() const { return _buildingId; }

    // The guarding hut is gone: a ruin rebuilt on this level shows rebuilt at
    // once; any other becomes clickable (and the tutorial may point at it).
    void EnableRebuild();
    // Shows the rebuilt building, with the build effect when asked.
    void Rebuild(bool effect);
};
