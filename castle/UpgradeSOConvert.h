#pragma once

#include "castle/UpgradeBuildingData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CastleView;

// An older converter of the upgrade records into the castle model; it does
// nothing, and nothing places it.
class UpgradeSOConvert : public Engine::Component {
public:
    Engine::Ref<CastleView> cv;
    const UpgradeLevelData* up = nullptr;
};
