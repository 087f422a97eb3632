/*
 * Builds a one-hero battle scene and registers it with the runtime. BuildArena places the shell,
 * service and castle objects first, then the camera, ground, monster provider and hut, and the
 * hero last. ArenaDirector holds the hut and the hero, and at each fixed step makes sure the hero
 * is on the fight team of the hut's newest monster. The hut and the hero are instantiated by
 * template name, so the templates must be registered before the scene is built.
 */
#include "scenes/BattleArena.h"

#include "battle/AttackMelee.h"
#include "battle/BattleTemplates.h"
#include "battle/BattleUnit.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HealthBar.h"
#include "battle/HutMonstersProvider.h"
#include "battle/MonsterView.h"
#include "battle/UnitTemplates.h"
#include "castle/CastleSceneObjects.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/SceneContext.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Tilemap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ShowDamageHooks.h"
#include "services/AdsManager.h"
#include "shell/ShellSceneObjects.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace {

constexpr const char* kScene = "BattleArena";
constexpr float kCell = 0.75f;
constexpr int kColumns = 9, kRows = 14;
constexpr Engine::Vector2 kHutAt{0, 2.4f};
constexpr Engine::Vector2 kHeroAt{0, 0.35f};
constexpr int kHeroHp = 120;
constexpr int kHeroDamage = 6;
constexpr float kHeroCooldown = 0.6f;
constexpr float kHeroReach = 0.9f;  // the first monster's side slot included
constexpr float kHeroFigureScale = 0.5f;
constexpr float kHeroBarHeight = 0.75f;

// The arena's hero: a plain battle unit that counts as a hero for the
// pairing rules (the game's heroes have their own view).
class ArenaHero : public BattleUnit {
public:
    bool IsHero() const override { return true; }
};

// Sends the hero against the hut: keeps it in the fight team of the hut's
// newest monster, as the fight-team window does when the player taps it.
class ArenaDirector : public Engine::Component {
public:
    Engine::Ref<DefendersSpawner> hut;
    Engine::Ref<Engine::GameObject> hero;

    // Waits quietly while there is no monster, no view on it or no hero, so the director may run
    // before the first monster appears and after the last one is gone.
    void FixedUpdate() override {
        Engine::GameObject* monster = hut ? hut->LastUnit() : nullptr;
        auto* view = monster ? monster->GetComponent<MonsterView>() : nullptr;
        if (!view || !hero) return;
        // A reference to the monster's own list, not a copy: adding to it here changes the team
        // the monster uses.
        FighterList& team = *view->Fighters();
        // This runs at every fixed step, so the hero is added only when absent; otherwise the list
        // would grow by one entry per step.
        if (std::none_of(team.begin(), team.end(), [&](const auto& h) { return h == hero; })) team.emplace_back(hero);
    }
};

void BuildGround() {
    Engine::GameObject* ground = Engine::GameObject::Create("Grass");
    // Tiles are laid from cell 0 upwards, so the object is shifted by half the field: 9 columns of
    // 0.75 start at x = -3.375 and 14 rows at y = -5.25, which centres the grass on the origin.
    ground->transform().SetPosition({-kCell * kColumns / 2, -kCell * kRows / 2, 0});
    auto* grass = ground->AddComponent<Engine::Tilemap>();
    grass->cellSize = {kCell, kCell};
    grass->SetSortingLayerName("Ground");
    // The parity of x + y makes a checkerboard: cell (0, 0) is light, (1, 0) and (0, 1) are dark.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) grass->SetTile({x, y, 0}, (x + y) % 2 ? "grass_dark" : "grass_light");
}

// The hero: the battle's Adventurer unit, made a hero for the pairing and
// strong enough to take three goblins.
Engine::GameObject* BuildHero() {
    Engine::ArmatureFactory::Shared().LoadDataSet("Adventurer");
    Engine::GameObject* hero = Engine::Runtime::Current().Instantiate("HeroUnitAdventurer", {kHeroAt.x, kHeroAt.y, 0});
    // With no hero the director's reference stays empty and its FixedUpdate returns early.
    if (!hero) return nullptr;
    hero->SetName("Hero");
    hero->AddComponent<ArenaHero>();
    if (auto* taker = hero->GetComponent<DamageTaker>()) {
        // Maximum and current points are both set, so the hero starts with a full 120.
        taker->SetMaxHp(kHeroHp);
        taker->SetCurrentHp(kHeroHp);
        if (Engine::ArmatureComponent* arm = taker->_armatureComponent.Get()) {
            arm->transform().SetLocalScale({kHeroFigureScale, kHeroFigureScale, 1});
            arm->SetSortingLayerName("UnitsAndTowers");
            arm->Play("idle", 0);
        }
        if (HealthBar* bar = taker->_healthBar.Get()) bar->transform().SetLocalPosition({0, kHeroBarHeight, 0});
    }
    if (auto* melee = hero->GetComponentInChildren<AttackMelee>()) {
        melee->damage = kHeroDamage;
        melee->cooldown = kHeroCooldown;
        melee->fireDelay = 0.2f;
    }
    // The reach is the radius of the circle on the "MeleeAttack" child; if the child or its circle
    // is absent, the template's own reach stays.
    if (Engine::Transform* zone = hero->transform().Find("MeleeAttack"))
        if (auto* circle = zone->gameObject().GetComponent<Engine::CircleCollider2D>()) circle->radius = kHeroReach;
    return hero;
}

void BuildArena(Engine::Scene&) {
    AddShellSceneObjects();
    AddServicesSceneObjects();
    auto* context = Engine::GameObject::Create("SceneContext")->AddComponent<Engine::SceneContext>();
    context->AddInstaller(InstallCastleBindings);
    Engine::GameObject* ui = Engine::GameObject::Create("UI");
    Engine::RectTransform::Of(*ui);
    ui->AddComponent<Engine::Canvas>();
    ui->AddComponent<UIHandler>();
    AddCastleSceneObjects(nullptr);
    InstallShowDamageHooks();

    Engine::EventSystem::Ensure();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 1.6f, 0});
    // Taking this size as half the view's height, the camera at y = 1.6 shows -0.6 to 3.8, which
    // holds both the hero at 0.35 and the hut at 2.4.
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 2.2f;
    BuildGround();
    Engine::GameObject::Create("HutMonstersProvider")->AddComponent<HutMonstersProvider>();
    Engine::GameObject* hutObject = Engine::Runtime::Current().Instantiate("Huts/Hut1", {kHutAt.x, kHutAt.y, 0});
    auto* hut = hutObject->GetComponent<DefendersSpawner>();
    hut->spawnerName = "arena";
    auto* director = Engine::GameObject::Create("Director")->AddComponent<ArenaDirector>();
    director->hut = hut;
    director->hero = BuildHero();
}

}  // namespace

void RegisterBattleArena(Engine::Runtime& runtime) {
    RegisterBattleTemplates(runtime);
    // The hero's template may already be present, so the unit templates are registered only when
    // it is not.
    if (!runtime.HasTemplate("HeroUnitAdventurer")) UnitTemplates::Register(runtime);
    runtime.RegisterScene(kScene, BuildArena);
}
