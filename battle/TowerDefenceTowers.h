#pragma once

// Towers of the older tower-defence design: the tower with its range and
// action buttons, the actions (build, cool down, move, sell, skill) and the
// skill effects a skill action creates. They act where a scene carries them.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

class UiManager;
class DefendPoint;

// A built tower: a tap on it shows its range and opens its action buttons, a
// tap elsewhere (other than on those buttons) closes both, and so does the
// pause. Selling puts an empty place of the given template where it stood.
class Tower : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> actions, range;
    Engine::Ref<UiManager> uiManager;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void GamePaused(Engine::GameObject* obj, const std::string& param);
    void UserClick(Engine::GameObject* obj, const std::string& param);
    void UserUiClick(Engine::GameObject* obj, const std::string& param);

    void ShowRange(bool on);
    void OpenActions(bool on);
    bool ActionsOpen() const;
    // Closes the actions and goes no further.
    void BuildTower(const std::string& towerTemplate);
    // Closes the actions, puts the empty place under the tower's parent with the
    // tower's name, position and rotation, destroys the tower, raises "TowerSell".
    void SellTower(const std::string& emptyPlaceTemplate);
};

// An action button of a tower: a tap on it while its enabled icon shows
// calls Clicked.
class TowerAction : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> enabledIcon;

    void OnEnable() override;
    void OnDisable() override;
    void UserUiClick(Engine::GameObject* obj, const std::string& param);
    virtual void Clicked() {}

protected:
    // The tower it is under, or else the tower whose actions hold it (a
    // panel of the screen's interface).
    Tower* ParentTower() const;
    static void Show(const Engine::Ref<Engine::GameObject>& go, bool on);
    static bool Shown(const Engine::Ref<Engine::GameObject>& go);
};

// Builds the tower template on the parent tower. Shows the template's price
// and whether the level allows the template.
class TowerActionBuild : public TowerAction {
public:
    std::string towerPrefab;
    Engine::Ref<Engine::GameObject> disabledIcon, blockedIcon;
    Engine::Ref<Engine::TextLabel> priceText;
    int price = 0;
    Engine::Ref<UiManager> uiManager;

    void Awake() override;
    void Clicked() override;
};

// An action that then waits `cooldown` seconds of game time, showing the
// seconds left.
class TowerActionCooldown : public TowerAction {
public:
    enum class MyState { Active = 0, Cooldown = 1 };
    float cooldown = 10;
    Engine::Ref<Engine::GameObject> cooldownIcon;
    Engine::Ref<Engine::TextLabel> cooldownText;
    MyState myState = MyState::Active;
    double cooldownStartTime = 0;

    void Start() override;
    void Update() override;
    void Clicked() override;

private:
    void ShowCooldown(bool on);
};

// Shows the tower's range (the place's defend point is where it would move to).
class TowerActionMove : public TowerAction {
public:
    Engine::Ref<DefendPoint> defendPoint;
    Engine::Ref<Tower> tower;

    void Start() override;
    void Clicked() override;
};

// Sells the parent tower.
class TowerActionSell : public TowerAction {
public:
    std::string emptyPlacePrefab;
    void Clicked() override;
};

// Starts the cooldown and casts a skill effect from the tower, reaching as
// far as the tower's ranged attack (or else its range object).
class TowerActionSkill : public TowerActionCooldown {
public:
    std::string effectPrefab;
    Engine::Ref<Engine::CircleCollider2D> radiusCollider;
    Engine::Ref<Tower> tower;

    void Start() override;
    void Clicked() override;
};

// A skill's effect: acts once when started on the colliders of the enemy
// layer within its radius collider's reach, then goes.
class TowerSkillEffect : public Engine::Component {
public:
    // The layer the older design's enemies stand on.
    static constexpr int kEnemyLayer = 8;

    Engine::Ref<Engine::CircleCollider2D> radiusCollider;
    Engine::Ref<Tower> tower;

    void Start() override;
    // The enemy colliders within reach, in the physics order.
    std::vector<Engine::Collider2D*> FindTargets() const;

protected:
    virtual void Act(const std::vector<Engine::Collider2D*>& found) = 0;
};

// One shot of the tower's ranged attack at every enemy in reach.
class FlurryStrikeEffect : public TowerSkillEffect {
public:
    std::string bulletPrefab;

protected:
    void Act(const std::vector<Engine::Collider2D*>& found) override;
    void Strike(const std::vector<Engine::Collider2D*>& targets);
};

// One shot of the tower's ranged attack at the first enemy in reach.
class SpecialStrikeEffect : public FlurryStrikeEffect {
protected:
    void Act(const std::vector<Engine::Collider2D*>& found) override;
};

// A heal from a tower that holds a monster hut; it heals nothing yet.
class HealEffect : public TowerSkillEffect {
public:
    std::string healFxPrefab;
    float fxDuration = 1;

protected:
    void Act(const std::vector<Engine::Collider2D*>& found) override;
};

// Sends the first walking unit in reach back along its patrol path.
class TeleportEffect : public TowerSkillEffect {
public:
    float teleportOffset = 1;
    std::string fxPrefab;
    float fxDuration = 3;

protected:
    void Act(const std::vector<Engine::Collider2D*>& found) override;

private:
    void Flash(Engine::Vector3 at) const;
};
