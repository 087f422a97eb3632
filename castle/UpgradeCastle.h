#pragma once

#include "castle/IUpgradeLevel.h"
#include "castle/UpgradeBuildingData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "shell/Saver.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameDataTable;
}

// One level of a building's look in the level scene: an object shown from this
// level on (may be empty), and what the level was once said to add (people,
// coins, seconds off the cycle), which only the earlier panels' bonus text reads.
struct UpgradeLevel {
    Engine::Ref<Engine::GameObject> additionalObject;
    int People = 0, Money = 0, Time = 0;
};

// Opening requirements of one building: it is offered once any one of
// `blockedBy` is met (a building at that 0-based level, or the pseudo building
// "level", the game level counted from 1).
struct BlockedByObjects : SavedSlot {
    std::vector<SavedSlot> blockedBy;

    BlockedByObjects() = default;
    BlockedByObjects(std::string id, int minLevel) : SavedSlot(std::move(id), minLevel) {}
};

// A building: its id and texts, icons and value tables (`upgradeLevel`), read
// from one "BuldingsSlots" row and the building's rows of "BuildingFormula" and
// "BuildingStep". The same type describes a building's authored look in the
// level scene (`Go`, `Levels`); such entries carry no tables.
class UpgradeCastle {
public:
    std::string Name;
    std::string NameToShow;
    std::string Desc;
    std::vector<UpgradeLevel> Levels;
    std::unique_ptr<IUpgradeLevel> upgradeLevel;
    Engine::Sprite Icon, IconDark;
    Engine::Ref<Engine::GameObject> Go;
    std::string ActionText, ActionButtonText;
    Engine::Sprite ActionImage;
    ::UpgradeBuildingData upgradeBuildingData;  // older record, not used
    const ::UpgradeBuildingData& UpgradeBuildingData() const { return upgradeBuildingData; }

    UpgradeCastle() = default;
    // A table-made definition. Authoring faults (a key given twice for the
    // building, a run without a key, a level given twice in a run) are logged
    // with the table's file and line; the first value is kept.
    UpgradeCastle(std::string name, std::string nameToShow, std::string desc, int open, int first, float mult,
                  std::string light, std::string dark, const Engine::GameDataTable& formula,
                  const Engine::GameDataTable& step);

    // Every "BuldingsSlots" row as a definition, in table order; the multiplier
    // is a German decimal text ("1,15"). A bad multiplier is logged and reads 1.
    static std::vector<std::unique_ptr<UpgradeCastle>> ReadAll(const Engine::GameDataTable& slots,
                                                               const Engine::GameDataTable& formula,
                                                               const Engine::GameDataTable& step);
};
