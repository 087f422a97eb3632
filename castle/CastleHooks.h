#pragma once

#include "castle/HeroClass.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}
class RebuildView;
class HWBuildingInfo;
class HWRayalBuilding;
class RoyalBuilding;

// What the castle asks of the folders around it that are not in the tree yet.
// Down: the heroes' class stats and hero limit and the battle's boss flag are
// reached here until heroes/ and battle/ land, when these become plain calls
// (an empty hook reads 0 / false and hands nothing on). Up: the tutorial and
// the reward popup of the meta game fill their hooks when their scene objects
// are made. Tests fill them as they need.
struct CastleHooks {
    // ClassParams of SpawnPoint's class tables.
    std::function<int(HeroClass)> baseLevelDmg, baseLevelHp, classDmg, classHp;
    std::function<void(HeroClass, int)> addDmgBonus, addHpBonus;
    // HeroCounter.instance.MaxSpawns.
    std::function<void(int)> setHeroLimit;
    // LevelBuilder.boss of the scene's level builder.
    std::function<bool()> isBossLevel;

    // TutorController.ClickUpgrade, GetCoins and RebuildMapShow.
    std::function<void()> tutorClickUpgrade, tutorGetCoins;
    std::function<void(RebuildView&)> tutorRebuildMapShow;
    // The building windows' tutorial steps: ClickBuildingInMenu,
    // ClickKingdomButton, ClickCastleButton, RebuildPopUpShow, RebuildClick.
    // Empty until the tutorial fills them.
    std::function<void(const std::string&, HWBuildingInfo&)> tutorClickBuildingInMenu;
    std::function<void(RoyalBuilding&)> tutorClickKingdomButton;
    std::function<void(HWRayalBuilding&)> tutorClickCastleButton;
    std::function<void()> tutorRebuildPopUpShow;
    std::function<void(bool isMine)> tutorRebuildClick;
    // HWFeedback.TriggerInterOnHide of a popup just opened.
    std::function<void(Engine::GameObject&)> feedbackTriggerInterOnHide;

    static CastleHooks& Get();
    static void Reset() { Get() = CastleHooks{}; }
};
