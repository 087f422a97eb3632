/*
 * Turns a UnitSpec into a complete battle unit on a given root object, and registers named
 * templates that do so on demand. The spec functions choose the numbers and tags, and BuildUnit
 * reads them to add body, figure, tap area, health, attacks and AI states in that order. Later
 * parts take pointers to earlier ones: health and the ranged attack use the figure, patrol uses an
 * attack zone, and the states refer to each other. Zones and bars live on child objects, while the
 * logic components sit on the root.
 */
#include "battle/UnitTemplates.h"

#include "battle/AiBehavior.h"
#include "battle/AiStateAttack.h"
#include "battle/AiStateIdle.h"
#include "battle/AiStateMove.h"
#include "battle/AiStatePatrol.h"
#include "battle/AiTriggerCollider.h"
#include "battle/AttackMelee.h"
#include "battle/AttackRanged.h"
#include "battle/BattleUnit.h"
#include "battle/DamageTaker.h"
#include "battle/EffectControl.h"
#include "battle/HealNotHit.h"
#include "battle/HealthBar.h"
#include "battle/NavAgent.h"
#include "battle/TapArea.h"
#include "battle/UnitInfo.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldCanvas.h"

namespace {

using Engine::GameObject;

constexpr float kBodyRadius = 0.25f;
// The tap area covers the standing figure above the unit's feet.
constexpr Engine::Vector2 kTapSize{0.6f, 0.9f};
// If the offset is the centre of the box, it reaches from 0.1 below the root to 0.8 above it, just
// short of the health bar at 0.9.
constexpr Engine::Vector2 kTapOffset{0, 0.35f};
constexpr float kCanvasScale = 0.01f;
// In canvas units; at the scale of 0.01 the bar is 0.9 by 0.14 world units.
constexpr Engine::Vector2 kBarSize{90, 14};
constexpr Engine::Vector3 kBarOffset{0, 0.9f, 0};
constexpr float kBarFont = 12;
constexpr const char* kWorldUiLayer = "WorldUI";
constexpr const char* kFont = "Grobold SDF";
constexpr const char* kOutline = "Grobold Atlas Material Black ShadowOutline";
const Engine::Color kBackColor = Engine::Color::FromRgba8(40, 20, 20, 220);
const Engine::Color kChipColor = Engine::Color::FromRgba8(255, 230, 120, 255);
const Engine::Color kHeroFill = Engine::Color::FromRgba8(70, 200, 90, 255);
const Engine::Color kMonsterFill = Engine::Color::FromRgba8(220, 60, 50, 255);

// The zone gets a child object of its own, so asking it for a Collider2D yields this circle and
// not the body circle on the root. Being a trigger, it reports overlaps without pushing units
// apart.
AiTriggerCollider* Zone(GameObject& root, const char* name, float radius, const std::vector<std::string>& tags) {
    GameObject* go = GameObject::Create(name, &root.transform());
    auto* circle = go->AddComponent<Engine::CircleCollider2D>();
    circle->radius = radius;
    circle->isTrigger = true;
    auto* zone = go->AddComponent<AiTriggerCollider>();
    zone->tags = tags;
    return zone;
}

Engine::Image* FillImage(GameObject& parent, const char* name, Engine::Color color) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    Engine::RectTransform::Of(*go).Stretch();
    auto* image = go->AddComponent<Engine::Image>();
    // The filled type lets a bar be shortened by its fill amount while the rectangle keeps its
    // stretched size.
    image->type = Engine::ImageType::Filled;
    image->SetColor(color);
    // The bar floats over the battlefield; as a raycast target it could take a tap meant for the
    // world.
    image->raycastTarget = false;
    return image;
}

HealthBar* BuildBar(GameObject& root, bool hero) {
    GameObject* go = GameObject::Create("HealthBar", &root.transform());
    go->transform().SetLocalPosition(kBarOffset);
    auto* canvas = go->AddComponent<Engine::WorldCanvas>();
    canvas->size = kBarSize;
    canvas->worldScale = kCanvasScale;
    canvas->SetSortingLayerName(kWorldUiLayer);
    // Frame, Back, Front and Label are created from the bottom layer up. Keep this order where
    // siblings draw in sequence, or the backing would cover the fill.
    FillImage(*go, "Frame", kBackColor);
    auto* bar = go->AddComponent<HealthBar>();
    bar->backBar = FillImage(*go, "Back", kChipColor);
    bar->frontBar = FillImage(*go, "Front", hero ? kHeroFill : kMonsterFill);
    GameObject* text = GameObject::Create("Label", &go->transform());
    Engine::RectTransform::Of(*text).Stretch();
    auto* label = text->AddComponent<Engine::TextLabel>();
    label->SetFont(kFont);
    label->SetFontMaterial(kOutline);
    label->SetFontSize(kBarFont);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->raycastTarget = false;
    bar->_healthText = label;
    return bar;
}

// The tap area with the name plate that says what was tapped (the unit's
// view renames it).
void TapPlate(GameObject& root, const std::string& name) {
    TapArea* tap = TapArea::Add(root, "UnitInfo", kTapSize, kTapOffset);
    tap->gameObject().AddComponent<UnitInfo>()->unitName = name;
}

}  // namespace

// Expects a fresh root, since a second call would add the components and children again. Numbers
// are taken from the spec unchecked.
void UnitTemplates::BuildUnit(GameObject& root, const UnitSpec& spec) {
    root.SetTag(spec.tag);
    root.AddComponent<Engine::CircleCollider2D>()->radius = kBodyRadius;
    auto* mover = root.AddComponent<NavAgent>();
    mover->speed = spec.speed;
    auto* host = root.AddComponent<AiBehavior>();
    root.AddComponent<EffectControl>();

    // Stays null for a spec without a figure, and that null is handed on to the damage taker and
    // the ranged attack.
    Engine::ArmatureComponent* armature = nullptr;
    if (!spec.armature.empty()) {
        GameObject* figure = GameObject::Create("Figure", &root.transform());
        armature = Engine::ArmatureFactory::Shared().BuildArmatureComponent(spec.armature, spec.dataSet, figure);
    }
    TapPlate(root, spec.armature);

    auto* taker = root.AddComponent<DamageTaker>();
    taker->hitpoints = spec.hitpoints;
    // Current and full health start equal, and the bar below gets the same number as its maximum,
    // so a unit enters undamaged.
    taker->currentHitpoints = spec.hitpoints;
    taker->_armatureComponent = armature;
    GameObject* simpleBar = GameObject::Create("SimpleBar", &root.transform());
    taker->healthBar = simpleBar;
    // Any tag other than the hero tag gets the monster colour.
    taker->_healthBar = BuildBar(root, spec.tag == BattleUnit::kHeroTag);
    taker->_healthBar->maxHealth = static_cast<float>(spec.hitpoints);
    if (spec.regenerates) root.AddComponent<HealNotHit>();

    // Holds the zone that patrol will use. Melee has priority: with ranges 0.6 and 3 it is the 0.6
    // circle, while an Archer with 0 and 3 gets the 3 circle. It stays null if both ranges are 0.
    Engine::Collider2D* attackZone = nullptr;
    if (spec.meleeRange > 0) {
        attackZone = Zone(root, "MeleeAttack", spec.meleeRange, spec.zoneTags)->GetComponent<Engine::Collider2D>();
        auto* melee = root.AddComponent<AttackMelee>();
        melee->damage = spec.damage;
        melee->cooldown = spec.cooldown;
        melee->fireDelay = spec.fireDelay;
    }
    if (spec.rangedRange > 0) {
        auto* zone = Zone(root, "RangedAttack", spec.rangedRange, spec.zoneTags);
        if (!attackZone) attackZone = zone->GetComponent<Engine::Collider2D>();
        GameObject* firePoint = GameObject::Create("FirePoint", &root.transform());
        firePoint->transform().SetLocalPosition({0, 0.4f, 0});
        auto* ranged = root.AddComponent<AttackRanged>();
        ranged->damage = spec.damage;
        ranged->cooldown = spec.cooldown;
        ranged->fireDelay = spec.fireDelay;
        ranged->arrowPrefab = spec.projectile;
        ranged->firePoint = firePoint;
        ranged->_armatureComponent = armature;
    }

    auto* idle = root.AddComponent<AiStateIdle>();
    auto* attack = root.AddComponent<AiStateAttack>();
    attack->passiveAiState = idle;
    // This row leads from idle into attack while a target stays in a zone; the passive state set
    // above leads back. Both states must exist before they can be linked.
    idle->specificTransactions = {{AiState::Trigger::TriggerStay, attack}};
    host->defaultState = idle;
    if (spec.onNavMesh) {
        auto* agent = root.AddComponent<Engine::NavMeshAgent>();
        // The speed goes to this agent as well as to the simple mover, so the two agree.
        agent->speed = spec.speed;
        auto* patrol = root.AddComponent<AiStatePatrol>();
        // Patrol is added without becoming the default state, and no row here leads into it.
        patrol->_attackCollider = attackZone;
    }
    if (spec.withMove) {
        auto* walk = root.AddComponent<AiStateMove>();
        walk->passiveAiState = idle;
        // Replaces the idle default set above, so the unit starts by walking and has idle as the
        // state to fall back to.
        host->defaultState = walk;
    }
}

// An empty class means Adventurer. An unknown name is kept as the data set and gets the base
// values, 20 health and 2 damage with the default melee range of 0.6; Warrior raises these to 30
// and 3, and Archer swaps melee for a range of 3.
UnitSpec UnitTemplates::HeroSpec(const std::string& heroClass) {
    UnitSpec spec;
    spec.tag = std::string(BattleUnit::kHeroTag);
    spec.dataSet = heroClass.empty() ? "Adventurer" : heroClass;
    spec.armature = "Hero_1H_1B_1S";
    spec.zoneTags = {std::string(BattleUnit::kMonsterTag)};
    spec.hitpoints = 20;
    spec.damage = 2;
    spec.onNavMesh = true;
    if (heroClass == "Archer") {
        spec.meleeRange = 0;
        spec.rangedRange = 3;
        spec.projectile = "Arrow";
    } else if (heroClass == "Warrior") {
        spec.hitpoints = 30;
        spec.damage = 3;
    }
    return spec;
}

// With both movement flags left false, the unit gets no navigation agent and starts in idle.
UnitSpec UnitTemplates::PlainMonsterSpec() {
    UnitSpec spec;
    spec.tag = std::string(BattleUnit::kMonsterTag);
    spec.armature = "Goblin";
    spec.dataSet = "Monsters";
    spec.zoneTags = {std::string(BattleUnit::kHeroTag)};
    spec.hitpoints = 10;
    spec.damage = 1;
    spec.regenerates = true;
    return spec;
}

void UnitTemplates::Register(Engine::Runtime& runtime) {
    for (const char* heroClass : {"Adventurer", "Warrior", "Archer"}) {
        const std::string cls = heroClass;
        // The class name is captured by value because the builder can run long after the loop has
        // ended. The spec is made anew on each call, so units share no spec object.
        runtime.RegisterTemplate("HeroUnit" + cls, [cls](GameObject& root) { BuildUnit(root, HeroSpec(cls)); });
    }
    runtime.RegisterTemplate("PlainMonster", [](GameObject& root) { BuildUnit(root, PlainMonsterSpec()); });
}
