#pragma once

#include "platform/ui/Image.h"
#include "shell/Saver.h"

#include <string>
#include <vector>

// Older building records, kept for the authored data that still carries them;
// nothing fills or reads them.
struct UpgradeLevelBonus {
    std::vector<KeyValueInt> upgrades;
    int price = 0;
};

struct UpgradeBuildingData {
    std::string buildingName, nameToShow, desc;
    Engine::Sprite Icon, IconDark;
    std::vector<UpgradeLevelBonus> upgradeLevelBonus;
};

// The data asset of the older records.
struct UpgradeLevelData {
    std::vector<UpgradeBuildingData> upgradeLevelBonus;
};
