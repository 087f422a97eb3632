/*
 * Builds the battle's objects in code. Each builder takes a root object and adds the components,
 * children and links that its template needs, and RegisterBattleTemplates hands the builders to
 * the runtime under the names used to instantiate them. Monsters come from the shared unit builder
 * and are then named, scaled and fitted; the assassin takes the same path and has its starting
 * state replaced. The chest and the huts are put together by hand. Order matters within a builder,
 * because later steps look up or link components that earlier steps added.
 */
#include "battle/BattleTemplates.h"

#include "battle/AiAssasinStatePatrol.h"
#include "battle/AiBehavior.h"
#include "battle/AiStateIdle.h"
#include "battle/BackgroundBoss.h"
#include "battle/BattleUnit.h"
#include "battle/BulletArrow.h"
#include "battle/BulletBold.h"
#include "battle/DamageTaker.h"
#include "battle/DefendPoint.h"
#include "battle/DefendersSpawner.h"
#include "battle/DestroyHutView.h"
#include "battle/HealthBar.h"
#include "battle/MonsterView.h"
#include "battle/SimpleVFX.h"
#include "battle/TapArea.h"
#include "battle/UnitInfo.h"
#include "battle/UnitTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldCanvas.h"

#include <string>

namespace {

// Health bars: canvas units of 0.008 world units, 20 high; a monster's bar
// fits between the hut's slots (0.5 apart).
constexpr float kBarHeight = 20;
constexpr float kBarScale = 0.008f;
// Slots 0.5 apart leave 0.04 world units between neighbouring bars of this width.
constexpr float kMonsterBarWidth = 0.46f;
constexpr float kMonsterBarFont = 10;  // three-digit hit points of neighbours stay apart
constexpr float kFigureScale = 0.5f;
constexpr float kBodyRadius = 0.3f;
constexpr float kMeleeRadius = 0.7f;
constexpr float kMonsterSpeed = 1.2f;
constexpr float kMonsterCooldown = 1.2f;
constexpr float kMonsterBarHeight = 0.72f;

// One row describes one monster template. The armature is looked up inside dataSet, name goes to
// both the view and the plate, and scale multiplies kFigureScale, so 1 gives a figure at half
// size.
struct MonsterKind {
    const char* path;
    const char* armature;
    const char* name;
    float scale;
    // The default lets the table rows stop at scale; BuildAssassin names another set.
    const char* dataSet = "Monsters";
};

const MonsterKind kMonsters[] = {
    {"mobs/goblin", "Goblin", "Goblin", 1},       {"mobs/wolf", "Wolf", "Wolf", 1}, {"mobs/slime", "Slime", "Slime", 1},
    {"mobs/skeleton", "Skeleton", "Skeleton", 1}, {"mobs/orc", "Orc", "Orc", 1},    {"mobs/boss", "Boss", "Boss", 1},
};

// A monster: the battle unit that walks to its hut slot, then fights heroes
// in its melee zone; its identity view; figure and bar sized so three fit
// side by side on a hut's slots.
void BuildMonster(Engine::GameObject& root, const MonsterKind& kind) {
    // Starts from the plain monster's values and overrides just the fields below, so the rest of
    // the spec stays as UnitTemplates sets it.
    UnitSpec spec = UnitTemplates::PlainMonsterSpec();
    spec.armature = kind.armature;
    spec.dataSet = kind.dataSet;
    spec.withMove = true;
    spec.speed = kMonsterSpeed;
    spec.cooldown = kMonsterCooldown;
    spec.meleeRange = kMeleeRadius;
    Engine::ArmatureFactory::Shared().LoadDataSet(spec.dataSet);  // the unit builder expects it loaded
    UnitTemplates::BuildUnit(root, spec);
    auto* view = root.AddComponent<MonsterView>();
    view->unitName = kind.name;
    view->ClassName = "Monster";
    if (auto* plate = root.GetComponentInChildren<UnitInfo>(true)) plate->unitName = kind.name;
    auto* taker = root.GetComponent<DamageTaker>();
    // The figure is reached through the damage taker's link; with no taker or no armature, scaling
    // and idle animation are skipped.
    if (Engine::ArmatureComponent* arm = taker ? taker->_armatureComponent.Get() : nullptr) {
        // Scales the armature's own transform and not the root's. With a scale of 1 both factors
        // are 0.5.
        arm->transform().SetLocalScale({kFigureScale * kind.scale, kFigureScale * kind.scale, 1});
        arm->SetSortingLayerName("UnitsAndTowers");
        arm->Play("idle", 0);
    }
    if (HealthBar* bar = taker ? taker->_healthBar.Get() : nullptr)
        if (auto* canvas = bar->GetComponent<Engine::WorldCanvas>()) {
            // The canvas measures in its own units, so the world width is divided by its scale: at
            // 0.008 that gives 0.46 / 0.008 = 57.5. Reading the scale from the canvas keeps the
            // bar 0.46 wide whatever scale the unit builder chose.
            canvas->size.x = kMonsterBarWidth / canvas->worldScale;
            bar->transform().SetLocalPosition({0, kMonsterBarHeight, 0});
            if (Engine::TextLabel* label = bar->_healthText.Get()) label->SetFontSize(kMonsterBarFont);
        }
}

// The assassin: a monster of no hut that walks the navigation mesh to its
// slot with its bar hidden, then waits there to be hunted.
void BuildAssassin(Engine::GameObject& root) {
    // BuildMonster does not read path, so the name that counts is the one given at registration. A
    // local row is enough, because it is read only during the call below and its strings are
    // literals.
    const MonsterKind kind{"mobs/assassin", "Assassin", "Assassin", 1, "Assassin"};
    // Has to come first: the melee zone, the damage taker and the AiBehavior looked up below are
    // expected from this call.
    BuildMonster(root, kind);
    auto* agent = root.AddComponent<Engine::NavMeshAgent>();
    agent->speed = kMonsterSpeed;
    auto* walk = root.AddComponent<AiAssasinStatePatrol>();
    // The zone is found by its child name; with no child called MeleeAttack the walk's collider is
    // not set here.
    if (Engine::Transform* zone = root.transform().Find("MeleeAttack"))
        walk->_attackCollider = zone->gameObject().GetComponent<Engine::Collider2D>();
    if (auto* taker = root.GetComponent<DamageTaker>())
        if (HealthBar* bar = taker->_healthBar.Get()) walk->hpCanvas = &bar->gameObject();
    // Replaces the starting state, so the assassin begins by walking. An AiBehavior must already
    // be on the root.
    root.GetComponent<AiBehavior>()->defaultState = walk;
}

// The boss backdrop: the boss art between two banners that unfurl once.
void BuildBossBackdrop(Engine::GameObject& root) {
    root.AddComponent<Engine::SpriteRenderer>()->sprite = "boss_art";
    Engine::ArmatureFactory& factory = Engine::ArmatureFactory::Shared();
    // The data set has to be loaded before an armature is built from it.
    factory.LoadDataSet("BossBackdrop");
    Engine::GameObject* banners = Engine::GameObject::Create("Banners", &root.transform());
    Engine::ArmatureComponent* armature = factory.BuildArmatureComponent("BossBanners", "BossBackdrop", banners);
    // A negative order draws the banners behind pieces of order 0 on the same sorting layer.
    armature->sortingOrder = -1;
    root.AddComponent<BackgroundBoss>()->_armature = armature;
}

// The chest's bar: it has no unit builder behind it.
void AddChestHealthBar(Engine::GameObject& unit, float height, float width) {
    Engine::GameObject* bar = Engine::GameObject::Create("HealthBar", &unit.transform());
    bar->transform().SetLocalPosition({0, height, 0});
    auto* canvas = bar->AddComponent<Engine::WorldCanvas>();
    // The width arrives in world units and becomes canvas units, 0.46 / 0.008 = 57.5 for the
    // chest. The height is already in canvas units: 20 of them make 0.16 in the world.
    canvas->size = {width / kBarScale, kBarHeight};
    canvas->worldScale = kBarScale;
    canvas->SetSortingLayerName("WorldUI");
    HealthBar::AddLayer(*bar, "Back", "health_back", 0, false);
    Engine::Image* chip = HealthBar::AddLayer(*bar, "Chip", "health_chip", 2, true);
    Engine::Image* fill = HealthBar::AddLayer(*bar, "Fill", "health_fill", 2, true);
    Engine::GameObject* labelObject = Engine::GameObject::Create("Label", &bar->transform());
    Engine::RectTransform::Of(*labelObject).Stretch();
    auto* label = labelObject->AddComponent<Engine::TextLabel>();
    label->SetFont("Grobold SDF");
    label->SetFontSize(14);
    label->SetFontMaterial("Grobold Atlas Material Black ShadowOutline");
    label->raycastTarget = false;
    auto* health = bar->AddComponent<HealthBar>();
    health->frontBar = fill;
    health->backBar = chip;
    health->_healthText = label;
    // The taker has to be on the unit before this runs, so BuildChest adds it earlier; without one
    // the bar is built but no taker points to it.
    if (auto* taker = unit.GetComponent<DamageTaker>()) taker->_healthBar = health;
}

// The fallback treasure of a normal level's boss slot: one hit point, no
// fight back.
void BuildChest(Engine::GameObject& root) {
    root.SetTag(std::string(BattleUnit::kMonsterTag));
    auto* body = root.AddComponent<Engine::CircleCollider2D>();
    body->radius = kBodyRadius;
    body->isTrigger = true;
    auto* view = root.AddComponent<MonsterView>();
    view->unitName = "chest";
    view->ClassName = "Chest";
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "chest";
    sprite->size = {0.7f, 0.6f};
    sprite->SetSortingLayerName("UnitsAndTowers");
    root.AddComponent<DamageTaker>();
    // The right side of an assignment is evaluated first, so the idle state is added before the
    // AiBehavior that starts in it. It is the one state the chest gets here.
    root.AddComponent<AiBehavior>()->defaultState = root.AddComponent<AiStateIdle>();
    Engine::GameObject* plate = Engine::GameObject::Create("UnitInfo", &root.transform());
    plate->SetActive(false);
    plate->AddComponent<UnitInfo>()->unitName = "chest";
    AddChestHealthBar(root, 0.45f, kMonsterBarWidth);
}

// A hut: its picture, the counter over it, the cooldown bar, the spawn point
// at its door and the slots below it.
void BuildHut(Engine::GameObject& root, const char* sprite) {
    auto* picture = root.AddComponent<Engine::SpriteRenderer>();
    picture->sprite = sprite;
    picture->size = {1.1f, 1.1f};
    picture->SetSortingLayerName("UnitsAndTowers");
    root.AddComponent<UnitInfo>()->unitName = "Hut";
    // A tap on the hut picks its newest living monster.
    TapArea::Add(root, "TapArea", {1.1f, 1.1f});
    // Made before the spawner, which links to it below; the counter's label is later given to this
    // view as well.
    auto* view = root.AddComponent<DestroyHutView>();
    // Must match the name under which RegisterBattleTemplates registers BuildHutDestroy.
    view->_animationPrefab = "vfx/hutDestroy";
    view->_spriteDestroyed = "rock";
    auto* hut = root.AddComponent<DefendersSpawner>();
    hut->_destroyHutView = view;

    Engine::GameObject* counter = Engine::GameObject::Create("Counter", &root.transform());
    counter->transform().SetLocalPosition({0, 0.75f, 0});
    auto* canvas = counter->AddComponent<Engine::WorldCanvas>();
    // At a scale of 0.01 these 60 by 30 units cover 0.6 by 0.3 in the world; the health bars use a
    // different scale, so sizes cannot be copied between the two.
    canvas->size = {60, 30};
    canvas->worldScale = 0.01f;
    canvas->SetSortingLayerName("WorldUI");
    HealthBar::AddLayer(*counter, "Backdrop", "health_back", 0, false);
    Engine::GameObject* labelObject = Engine::GameObject::Create("Count", &counter->transform());
    Engine::RectTransform::Of(*labelObject).Stretch();
    auto* label = labelObject->AddComponent<Engine::TextLabel>();
    label->SetFont("Grobold SDF");
    label->SetFontSize(20);
    label->raycastTarget = false;
    view->_monsterCount = label;
    // The cooldown bar gets its own stretched parent. Its fill goes to the spawner, while the
    // number above went to the destroy view.
    Engine::GameObject* loadParent = Engine::GameObject::Create("Load", &counter->transform());
    Engine::RectTransform::Of(*loadParent).Stretch();
    hut->_loadMob = HealthBar::AddLayer(*loadParent, "LoadMob", "health_fill_ally", 3, true);

    Engine::GameObject* spawn = Engine::GameObject::Create("SpawnPoint", &root.transform());
    spawn->transform().SetLocalPosition({0, -0.4f, 0});
    hut->spawnPoint = spawn;
    Engine::GameObject* slots = Engine::GameObject::Create("DefendPoint", &root.transform());
    slots->transform().SetLocalPosition({0, -1.1f, 0});
    hut->defPoint = slots->AddComponent<DefendPoint>();
    Engine::GameObject* selection = Engine::GameObject::Create("Selection", &root.transform());
    selection->SetActive(false);
    hut->Selection = selection;
}

// The arrow gets no collider here, while the bolt below has a trigger circle. Its Impact child
// starts inactive.
void BuildArrow(Engine::GameObject& root) {
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "arrow";
    sprite->size = {0.4f, 0.1f};
    sprite->SetSortingLayerName("UnitsAndTowers");
    root.AddComponent<BulletArrow>();
    Engine::GameObject* impact = Engine::GameObject::Create("Impact", &root.transform());
    impact->SetActive(false);
}

void BuildBolt(Engine::GameObject& root) {
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "arrow";
    sprite->size = {0.5f, 0.12f};
    sprite->SetSortingLayerName("UnitsAndTowers");
    auto* collider = root.AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.15f;
    collider->isTrigger = true;
    // The list holds one tag, the same one BuildChest puts on its root.
    root.AddComponent<BulletBold>()->tags = {std::string(BattleUnit::kMonsterTag)};
}

void BuildVfx(Engine::GameObject& root) {
    root.AddComponent<Engine::Animator>("SimpleVFX");
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "vfx_hit";
    sprite->size = {0.6f, 0.6f};
    sprite->SetSortingLayerName("WorldUI");
    root.AddComponent<SimpleVFX>();
}

// Just a picture: unlike BuildVfx it adds no animator and no SimpleVFX, so nothing in this builder
// moves it or ends its life.
void BuildHutDestroy(Engine::GameObject& root) {
    auto* sprite = root.AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = "vfx_hit";
    sprite->size = {1.4f, 1.4f};
    sprite->SetSortingLayerName("WorldUI");
}

}  // namespace

void RegisterBattleTemplates(Engine::Runtime& runtime) {
    // kind refers to the array element itself, which has static storage, so the reference each
    // lambda captures stays valid after the loop. Capturing a local copy by reference would leave
    // it dangling when the template is instantiated.
    for (const MonsterKind& kind : kMonsters)
        runtime.RegisterTemplate(kind.path, [&kind](Engine::GameObject& root) { BuildMonster(root, kind); });
    runtime.RegisterTemplate("mobs/chest", BuildChest);
    runtime.RegisterTemplate("mobs/assassin", BuildAssassin);
    runtime.RegisterTemplate("Level/BossBackdrop", BuildBossBackdrop);
    // The three huts share one builder and differ only in the picture: Hut1 and Hut2 look alike,
    // Hut3 is a tower.
    runtime.RegisterTemplate("Huts/Hut1", [](Engine::GameObject& root) { BuildHut(root, "hut"); });
    runtime.RegisterTemplate("Huts/Hut2", [](Engine::GameObject& root) { BuildHut(root, "hut"); });
    runtime.RegisterTemplate("Huts/Hut3", [](Engine::GameObject& root) { BuildHut(root, "tower"); });
    runtime.RegisterTemplate("Arrow", BuildArrow);
    runtime.RegisterTemplate("Bolt", BuildBolt);
    runtime.RegisterTemplate("vfx/simple", BuildVfx);
    runtime.RegisterTemplate("vfx/hutDestroy", BuildHutDestroy);
}
