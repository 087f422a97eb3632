/*
 * Draws one castle building from its save slot and answers its taps. Start and the upgrade event
 * share one path, OnUpgradeBuilding, which replaces the figure and then sets the locked or built
 * state. The events reach every building, so each handler first compares the id with its own. The
 * play event starts a coroutine that can close the building windows before the effect appears.
 */
#include "castle/RoyalBuilding.h"

#include "castle/CastleButton.h"
#include "castle/CastleHooks.h"
#include "castle/CastleWindowsCommon.h"
#include "castle/HWBuildingSkins.h"
#include "castle/HWRayalBuilding.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <memory>

namespace {

// Seconds. When the windows are to be closed the effect comes 0.15 + 0.1 = 0.25 s after the event;
// otherwise it comes without a wait.
constexpr float kCloseWindowsAfter = 0.15f;
constexpr float kEffectAfterClose = 0.1f;

}  // namespace

void RoyalBuilding::Awake() {
    Dispatcher::OnUpgradeBuilding += Engine::Delegate<const std::any&>(this, &RoyalBuilding::OnUpgradeBuilding);
    Dispatcher::OnPlayAnimationBuilding += Engine::Delegate<const std::any&>(this, &RoyalBuilding::AnimateBuilding);
}

// Must remove the same pairs that Awake added, or the dispatcher would go on calling a destroyed
// building.
void RoyalBuilding::OnDestroy() {
    Dispatcher::OnUpgradeBuilding -= Engine::Delegate<const std::any&>(this, &RoyalBuilding::OnUpgradeBuilding);
    Dispatcher::OnPlayAnimationBuilding -= Engine::Delegate<const std::any&>(this, &RoyalBuilding::AnimateBuilding);
}

void RoyalBuilding::Start() {
    // The first drawing, done by sending itself its own id as the event would.
    OnUpgradeBuilding(std::any(_buildingId));
    if (_buildingId == "Castle" && CastleHooks::Get().tutorClickKingdomButton)
        CastleHooks::Get().tutorClickKingdomButton(*this);
}

void RoyalBuilding::Update() {
    if (Engine::GameObject* mark = _indicatorLevelUp.Get()) {
        const Engine::GameObject* level = _level.Get();
        const auto& can = CastleButton::canBuild;
        // The badge is active only on a built building, so an affordable one that is still locked
        // gets no mark.
        mark->SetActive(level && level->activeSelf() && std::find(can.begin(), can.end(), _buildingId) != can.end());
    }
}

void RoyalBuilding::OnUpgradeBuilding(const std::any& id) {
    const auto* name = std::any_cast<std::string>(&id);
    // The id must arrive as a std::string; an any holding another type, such as a char pointer, is
    // ignored.
    if (!name || *name != _buildingId) return;
    if (transform().childCount() == 0) return;
    // The first child holds the figure. Everything under it is cleared, so nothing lasting may be
    // placed there.
    Engine::Transform& holder = *transform().GetChild(0);
    // Counts down so that the indexes still to come stay right even if a child leaves the list.
    for (int k = holder.childCount(); k-- > 0;) Engine::Object::Destroy(&holder.GetChild(k)->gameObject());
    _atlasName = _armatureAnimName;
    Engine::ArmatureFactory::Shared().LoadDataSet(_atlasName);
    const SavedSlot* slot = CastleWindowsCommon::Slot(_buildingId);
    // Skins are saved from 0 and named from 1: selected 2 gives "_3". A building without a slot
    // shows the first skin.
    const std::string armature = _atlasName + "_" + std::to_string(slot ? slot->selected + 1 : 1);
    Engine::GameObject* figure = Engine::GameObject::Create(armature, &holder);
    Engine::RectTransform::Of(*figure).Place({0.5f, 0.5f}, {0, 0}, {0, 0});
    figure->transform().SetLocalPosition({0, 0, 0});
    figure->transform().SetLocalScale({1, 1, 1});
    _armature = Engine::UIArmature::Build(armature, _atlasName, *figure);
    if (slot) {
        SetState(RoyalBuildingState::BUILT);
        if (auto* badge = _levelNumb.Get()) badge->SetText(std::to_string(slot->level + 1));
    } else {
        SetState(RoyalBuildingState::ENCLOSED);
    }
}

// Plays on the current figure, so a new one has to be in _armature before this is called.
void RoyalBuilding::SetState(RoyalBuildingState state) {
    _state = state;
    const bool built = state == RoyalBuildingState::BUILT;
    if (auto* lock = _lock.Get()) lock->SetActive(!built);
    if (auto* level = _level.Get()) level->SetActive(built);
    if (Engine::UIArmature* arm = _armature.Get()) {
        if (built)
            arm->Play("Idle");
        else
            arm->Play(_armatureAnimName + "_off", 1);
    }
}

// Takes an array of the id and an optional flag to hide the windows; a missing flag, or one that
// is no bool, counts as false.
void RoyalBuilding::AnimateBuilding(const std::any& args) {
    const ObjectArray* a = Dispatcher::AsArray(args);
    if (!a || a->empty()) return;
    const auto* id = std::any_cast<std::string>(&(*a)[0]);
    if (!id || *id != _buildingId) return;
    const auto* hide = a->size() > 1 ? std::any_cast<bool>(&(*a)[1]) : nullptr;
    StartCoroutine(Animate(hide && *hide));
}

Engine::Routine RoyalBuilding::Animate(bool isWindowsHide) {
    if (isWindowsHide) {
        co_await Engine::WaitForSeconds{kCloseWindowsAfter};
        Engine::Runtime& runtime = Engine::Runtime::Current();
        // Looked up after the wait, so a window that was closed in the meantime is simply not
        // found.
        if (auto* skins = runtime.FindObjectOfType<HWBuildingSkins>()) skins->Hide();
        if (auto* royal = runtime.FindObjectOfType<HWRayalBuilding>()) royal->Hide();
        co_await Engine::WaitForSeconds{kEffectAfterClose};
    }
    if (_buildingAnimPref.empty()) co_return;
    // Made under the building to get its place, then moved to the building's parent without
    // shifting. It thus does not stay among this object's children, the first of which is taken as
    // the figure's holder.
    if (Engine::GameObject* effect = Engine::Runtime::Current().Instantiate(_buildingAnimPref, &transform()))
        Engine::RectTransform::Of(*effect).SetParentKeepingPlace(transform().parent());
}

void RoyalBuilding::OnPointerClick(Engine::PointerEventData& /*e*/) {
    const Saver* saver = Game::Data::saver;
    // The castle can be tapped at any time; the others wait until the save has clickUpgradeButton
    // set.
    if (_buildingId != "Castle" && !(saver && saver->clickUpgradeButton)) return;
    if (!CastleWindowsCommon::Slot(_buildingId)) return;
    ::UIHandler* host = Engine::Runtime::Current().FindObjectOfType<::UIHandler>();
    if (!host) return;
    if (_buildingId == "Forgery")
        CastleWindowsCommon::OpenForge(host);
    else if (_buildingId == "Barracks")  // the training school: the castle core maps "School" onto the barracks
        CastleWindowsCommon::OpenTraining(host, "Warrior");
    else
        host->CreateWindowNamed("HWRayalBuilding", std::make_shared<ObjectArray>(ObjectArray{_buildingId}));
}
