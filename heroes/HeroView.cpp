/*
 * Ties a hero's unit on the field to its controller, figure, hit points and death. The controller
 * supplies the saved record, and the view passes hit points to the damage taker and damage to an
 * attack. Awake hooks the view to the taker's death event and OnDestroy unhooks it. On death the
 * view asks the factory to bring the hero back unless the record is consumed. Without a controller
 * or record, the getters fall back to neutral values.
 */
#include "heroes/HeroView.h"

#include "battle/AiStatePatrol.h"
#include "battle/Attack.h"
#include "battle/DamageTaker.h"
#include "battle/LevelBuilder.h"
#include "battle/SimpleVFX.h"
#include "battle/UnitInfo.h"
#include "heroes/HeroController.h"
#include "heroes/SpawnPoint.h"
#include "heroes/XpBar.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/TextLabel.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <cmath>
#include <memory>

HeroView::HeroView() = default;

// The tapped object may be a child of the unit or the unit itself, so the parent is tried first.
// Taps belonging to another hero are ignored.
void HeroView::OpenTapWindow(UIHandler& host, Engine::GameObject& tapped) {
    const Engine::Transform* parent = tapped.transform().parent();
    HeroView* hero = parent ? parent->gameObject().GetComponent<HeroView>() : nullptr;
    if (!hero) hero = tapped.GetComponent<HeroView>();
    const UnitInfo* label = tapped.GetComponentInChildren<UnitInfo>(true);
    if (hero != this || !label || label->unitName == "Castle") return;
    host.CreateWindowNamed("HWUnitInfo",
                           std::make_shared<ObjectArray>(ObjectArray{std::any(Engine::Ref<HeroView>(this))}));
}
// Defined here because deleting the held controller needs the complete HeroController type.
HeroView::~HeroView() = default;

// The old controller is disposed before it is replaced, so class bonus rises stop reaching it
// before the new one takes over.
void HeroView::SetController(std::unique_ptr<HeroController> controller) {
    DisposeController();
    controller_ = std::move(controller);
}

// The controller is disposed but kept, so GetHeroData can still be asked. This can run twice for
// one unit, at the end of the death and again in OnDestroy.
void HeroView::DisposeController() {
    if (controller_) controller_->Dispose();
}

HeroData* HeroView::GetHeroData() const { return controller_ ? controller_->GetHeroData() : nullptr; }

// An empty result means either a classless hero or no record; call GetHeroData to tell them apart.
std::string HeroView::Rank() const {
    const HeroData* data = GetHeroData();
    return data ? data->rank : std::string();
}

int HeroView::Lvl() const {
    const HeroData* data = GetHeroData();
    return data ? data->level : 0;
}

bool HeroView::IsGoingHome() const {
    const auto* patrol = gameObject().GetComponent<AiStatePatrol>();
    return patrol && patrol->IsGoingHome();
}

void HeroView::Awake() {
    _navMeshAgent = gameObject().GetComponent<Engine::NavMeshAgent>();
    if (DamageTaker* taker = gameObject().GetComponentInChildren<DamageTaker>(true)) {
        taker_ = taker;
        taker->OnDie += Engine::Delegate<>(this, &HeroView::Die);
    }
}

void HeroView::Update() {
    Engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent) return;
    const float target = BattleUnit::IsDoubleSpeed ? 2.f : 1.f;
    // Compares the rounded speed, so small variations survive: at normal pace 1.4 rounds to 1 and
    // stays, while 1.6 rounds to 2 and is reset to 1. An agent slowed to 0 is set moving again.
    if (std::nearbyint(agent->speed) != target) agent->speed = target;
}

void HeroView::OnDestroy() {
    if (DamageTaker* taker = taker_.Get()) taker->OnDie -= Engine::Delegate<>(this, &HeroView::Die);
    DisposeController();
}

// Falls back to a search, inactive children included, so hit points can be set before Awake has
// stored the taker.
DamageTaker* HeroView::Taker() const {
    if (DamageTaker* taker = taker_.Get()) return taker;
    return gameObject().GetComponentInChildren<DamageTaker>(true);
}

// Expects the number to display, already raised by one from the saved level: saved level 2 arrives
// as 3.
void HeroView::SetLevel(int level) {
    if (Engine::TextLabel* label = Level.Get()) label->SetText("Lvl." + std::to_string(level));
}

void HeroView::UpdateHero(const std::string& armName) {
    if (Engine::ArmatureComponent* old = armature.Get()) {
        // Read before the old figure is destroyed, so the new one can resume the same animation
        // after a change of look.
        _lastAnimName = old->animation().lastAnimationName();
        Engine::Object::Destroy(&old->gameObject());
        armature = nullptr;
    }
    armatureName_ = armName;
    const HeroData* data = GetHeroData();
    const std::string dataSet = data ? SpawnPoint::GetArmatureAtlasName(*data) : std::string();
    Engine::ArmatureComponent* built = Engine::ArmatureFactory::Shared().BuildArmatureComponent(armName, dataSet);
    built->SetSortingLayerName("UnitsAndTowers");
    if (armName.find("Archer_") != std::string::npos) built->transform().SetLocalScale({2, 2, 2});
    Engine::GameObject* parent = armatureParent.Get();
    built->transform().SetParent(parent ? &parent->transform() : &transform(), false);
    armature = built;
    // The taker must follow to the new figure, as the one it knew has just been destroyed.
    if (DamageTaker* taker = Taker()) taker->_armatureComponent = built;
    if (!_lastAnimName.empty()) built->Play(_lastAnimName);
}

// Damage multiplier for one blow; each call counts as a blow, so call it once per hit. With skin 2
// selected, nine calls give 1 and the tenth gives 3, then the count restarts. The first saved slot
// with the class's building name decides, and no such slot means 1.
int HeroView::Mult() {
    const HeroData* data = GetHeroData();
    const Saver* saver = Game::Data::saver;
    if (!data || !saver) return 1;
    const char* slotName = data->rank == "Archer" ? "Archer" : data->rank == "Warrior" ? "Barracks" : "House";
    for (const SavedSlot& slot : saver->savedSlots) {
        if (slot.name != slotName) continue;
        if (slot.selected <= 0) return 1;
        if (++attackCounter < 10) return 1;
        attackCounter = 0;
        Engine::Log::Error("Mult");
        return slot.selected + 1;
    }
    return 1;
}

// Tax workers leave at once, neither brought back nor counted. For others the record is found by
// name, and a hero missing from the save is not resurrected.
void HeroView::Die() {
    if (taxWorker) return;
    const Saver* saver = Game::Data::saver;
    if (saver) {
        for (const HeroData& hero : saver->heroes) {
            if (hero.name != UnitName) continue;
            if (!hero.consumed && SpawnPoint::instance) SpawnPoint::instance->Resurrect(UnitName);
            break;
        }
    }
    // Counted even when the hero was just brought back, so deadCount tallies deaths, not lost
    // heroes.
    CountDead();
}

void HeroView::CountDead() {
    if (LevelBuilder::IsBossLevel()) ++deadCount;
}

void HeroView::SetHp(int hp) {
    DamageTaker* taker = Taker();
    if (!taker) return;
    // Must be read before the maximum changes: a hero at 100/100 raised to 120 would otherwise
    // look hurt and stay at 100.
    const bool wasFull = taker->currentHitpoints >= taker->hitpoints;
    taker->SetMaxHp(hp);
    if (wasFull || taker->currentHitpoints > hp) taker->SetCurrentHp(hp);
}

void HeroView::SetCurrentHp(int hp) {
    if (DamageTaker* taker = Taker()) taker->SetCurrentHp(hp);
}

// Only the first attack found takes the damage; the search skips inactive objects.
void HeroView::SetDmg(int dmg) {
    for (Attack* attack : gameObject().GetComponentsInChildren<Attack>(false)) {
        attack->damage = dmg;
        return;
    }
}

int HeroView::CurrentHp() const {
    const DamageTaker* taker = Taker();
    return taker ? taker->currentHitpoints : 0;
}

int HeroView::MaxHp() const {
    const DamageTaker* taker = Taker();
    return taker ? taker->hitpoints : 0;
}

int HeroView::Damage() const {
    for (Attack* attack : gameObject().GetComponentsInChildren<Attack>(true)) return attack->damage;
    return 0;
}

void HeroView::GetExp(int expForHit) { Exp.Invoke(expForHit); }

void HeroView::UpdateXpBar(int exp, int levelXp) {
    // A level cost of 0, as past the end of the table, gives an empty bar instead of a division by
    // zero; 50 of 200 fills a quarter.
    if (XpBar* bar = xpBar.Get()) bar->Set(levelXp != 0 ? static_cast<float>(exp) / static_cast<float>(levelXp) : 0.f);
}

Engine::ArmatureComponent* HeroView::DeathArmature() { return armature.Get(); }

// The unit stops following class bonuses once its death has played out, without waiting for the
// object to be destroyed.
void HeroView::OnDeathFinished() { DisposeController(); }

void HeroView::PlayEffectBoosters(BoostType type, float effectTime) {
    Engine::GameObject* copy = Engine::Runtime::Current().Instantiate(_prefabSimpleVFX, &transform());
    SimpleVFX* vfx = copy ? copy->GetComponent<SimpleVFX>() : nullptr;
    if (!vfx) return;
    copy->transform().SetLocalPosition({-0.081f, 0.3f, 1});
    switch (type) {
        case BoostType::MEDICAL:
            // The medical kit passes 0 and ignores effectTime, unlike the two potions.
            vfx->Play(HAnimationType::BOOSTER_MEDICAL_KIT, 0);
            break;
        case BoostType::ATTACK_POTION:
            vfx->Play(HAnimationType::BOOSTER_POTION_OF_SWIFT_ATTACK, effectTime);
            break;
        case BoostType::HP_POTION:
            vfx->Play(HAnimationType::BOOSTER_HEALTH_POTION, effectTime);
            break;
    }
}
