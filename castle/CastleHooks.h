#pragma once

#include <functional>
#include <string>

namespace Engine {
class GameObject;
}
class RebuildView;
class HWBuildingInfo;
class HWRayalBuilding;
class RoyalBuilding;

// What the castle tells the meta game above it, held by the level scene
// (Engine::SceneHeld): the reward popup's slot is filled by the scene builder;
// the tutorial's three are left empty until the tutorial is built. An empty
// hook does nothing.
struct CastleHooks {
    // TutorController.ClickUpgrade, GetCoins and RebuildMapShow (tutorial, not built yet).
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
