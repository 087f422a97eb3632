#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIArmature.h"

#include <any>
#include <string>

enum class RoyalBuildingState { ENCLOSED = 0, BUILT = 1 };

// A building of the castle screen: its skin as a figure ("<anim>_<skin + 1>"),
// a lock until it is built, its level badge, a mark while its next level is
// affordable. It redraws on the hub's building events and plays its build
// effect on the animation event (closing the building windows first when
// asked). A tap opens its royal building window (the forge: the forge page of
// the inventory; the school: the training window).
class RoyalBuilding : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::string _buildingId;
    std::string _atlasName;
    Engine::Ref<Engine::UIArmature> _armature;
    std::string _armatureAnimName;
    Engine::Ref<Engine::GameObject> _lock, _level;
    Engine::Ref<Engine::TextLabel> _levelNumb;
    Engine::Ref<Engine::GameObject> _indicatorLevelUp;
    std::string _buildingAnimPref;

    RoyalBuildingState State() const { return _state; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnUpgradeBuilding(const std::any& id);
    void AnimateBuilding(const std::any& args);
    void SetState(RoyalBuildingState state);
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    Engine::Routine Animate(bool isWindowsHide);

    RoyalBuildingState _state = RoyalBuildingState::ENCLOSED;
};
