/*
 * Sets the camera size for the screen shape and runs the boss fight from the camera's object.
 * While watchBoss is set, Update looks for a living boss, and BossZoneRoutine then gives it a list
 * of fighters and stores it in _mv. From then on Recruit refills that list at intervals, and the
 * heads shown through Hooks() call back into ShowUnitInfo for a special attack. A dead or vanished
 * boss sends Update back to the search.
 */
#include "battle/CameraScaler.h"

#include "battle/AiBehavior.h"
#include "battle/AiStatePatrol.h"
#include "battle/Attack.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HAnimationType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "shell/Dispatcher.h"

#include <algorithm>
#include <any>
#include <memory>

// Sorts the aspect, width over height, into three bands; both limits belong to the outer bands,
// and what lies between gets _normalSize.
float CameraScaler::SizeFor(float aspect) const {
    if (aspect >= kTabletAspect) return _tabletSize;
    if (aspect <= kWideAspect) return _wideSize;
    return _normalSize;
}

void CameraScaler::Awake() {
    instance = this;
    if (auto* camera = GetComponent<Engine::Camera>())
        camera->orthographicSize =
            SizeFor(static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height()));
}

// Clears instance only if it still points here, so a scaler that woke later and took its place
// stays registered.
void CameraScaler::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void CameraScaler::cameraClamp() {
    auto* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    const float bottom = camera->ScreenToWorld({0, 0}).y;
    Engine::Vector3 at = transform().position();
    // Shifts the camera by the gap between the wanted and the present bottom edge. If the edge
    // were at -6 and kBottomEdgeY were -5, the camera would rise by 1.
    at.y = kBottomEdgeY - bottom + at.y;
    transform().SetPosition(at);
}

CameraScaler::BossHooks& CameraScaler::Hooks() { return Engine::SceneHeld<BossHooks>(); }

void CameraScaler::Update() {
    if (!watchBoss) return;
    MonsterView* current = _mv.Get();
    const DamageTaker* taker = current ? current->GetComponent<DamageTaker>() : nullptr;
    // A monster without a DamageTaker counts as living, here and in LivingMonster.
    if (!current || (taker && taker->die)) {
        // During the delay _mv isn't set yet, so without this test each frame would start another
        // routine.
        if (_zonePending) return;
        // The fight waits for the last road: the boss's window opens only then,
        // so the huts stay the way to the boss.
        if (MonsterView* boss = LivingBoss(); boss && boss != current && BossOpen()) BossZone();
        return;
    }
    _recruitTimer += Engine::Time::DeltaTime();
    if (_recruitTimer < kRecruitSeconds) return;
    _recruitTimer = 0;
    Recruit();
}

void CameraScaler::BossZone() {
    // Set before the routine starts, because the routine is what clears it.
    _zonePending = true;
    StartCoroutine(BossZoneRoutine());
}

Engine::Routine CameraScaler::BossZoneRoutine() {
    co_await Engine::WaitForSeconds{kBossZoneDelay};
    _zonePending = false;
    // Looked up again because the boss may have died during the delay. Leaving here with
    // _zonePending already cleared lets Update search anew.
    MonsterView* boss = LivingBoss();
    if (!boss) co_return;
    const std::vector<Engine::GameObject*> heroes = FieldHeroes(kBossFighters);
    auto fighters = std::make_shared<FighterList>();
    for (Engine::GameObject* hero : heroes) fighters->emplace_back(hero);
    boss->SetFighters(fighters);
    if (Hooks().setSelectCount) Hooks().setSelectCount(static_cast<int>(heroes.size()));
    for (Engine::GameObject* hero : heroes) SendToBoss(*hero);
    const Engine::Vector3 at = boss->transform().position();
    _monsterPos = {at.x, at.y};
    // Must precede UpdateHeroes, which reads the boss and its fighters through _mv.
    _mv = boss;
    _recruitTimer = 0;
    UpdateHeroes();
}

// Heroes that join the field later (or come back) take the places of the
// fallen, up to six; the heads are rebuilt when one joins.
void CameraScaler::Recruit() {
    MonsterView* boss = _mv.Get();
    if (!boss) return;
    FighterList& fighters = *boss->Fighters();
    // Destroyed heroes go first, since alive() dereferences every remaining entry. Dead heroes
    // whose objects still exist stay, and their places can be reused.
    std::erase_if(fighters, [](const Engine::Ref<Engine::GameObject>& h) { return !h; });
    auto fighting = [&](const Engine::GameObject* hero) {
        return std::any_of(fighters.begin(), fighters.end(), [hero](const auto& h) { return h.Get() == hero; });
    };
    auto alive = [](const Engine::GameObject* hero) {
        const DamageTaker* t = hero->GetComponent<DamageTaker>();
        return !t || !t->die;
    };
    const auto living = std::count_if(fighters.begin(), fighters.end(), [&](const auto& h) { return alive(h.Get()); });
    if (living >= kBossFighters) return;
    // With six entries of which one is dead, living is 5 and free is 1: one newcomer overwrites
    // the dead entry, free drops to 0 and the count reported below is 6.
    int free = kBossFighters - static_cast<int>(living);
    bool joined = false;
    // Asks for all heroes without a limit, because the first six found may be fighting already and
    // would hide a newcomer.
    for (Engine::GameObject* hero : FieldHeroes(static_cast<size_t>(-1))) {
        if (free == 0) break;
        if (fighting(hero)) continue;
        // The newcomer takes a fallen one's place, so the heads stay six.
        if (auto fallen =
                std::find_if(fighters.begin(), fighters.end(), [&](const auto& h) { return !alive(h.Get()); });
            fallen != fighters.end())
            *fallen = hero;
        else
            fighters.emplace_back(hero);
        SendToBoss(*hero);
        --free;
        joined = true;
    }
    if (!joined) return;
    if (Hooks().setSelectCount) Hooks().setSelectCount(kBossFighters - free);
    UpdateHeroes(false);
}

namespace {
// Gives the hut's last unit only if it is a MonsterView that hasn't died; a hut without a unit
// gives null.
MonsterView* LivingMonster(const DefendersSpawner& hut) {
    Engine::GameObject* monster = hut.LastUnit();
    MonsterView* view = monster ? monster->GetComponent<MonsterView>() : nullptr;
    const DamageTaker* taker = monster ? monster->GetComponent<DamageTaker>() : nullptr;
    return view && !(taker && taker->die) ? view : nullptr;
}
}  // namespace

// The boss hut is the one a boss level is about (kept once found, as the
// watch asks every frame); another hut's monster only when there is none.
MonsterView* CameraScaler::LivingBoss() {
    // Once the boss hut is known there is no fallback: while its monster is absent or dead the
    // answer is null, even if other huts have living ones.
    if (const DefendersSpawner* hut = _bossHut.Get()) return LivingMonster(*hut);
    const std::vector<DefendersSpawner*> huts = Engine::Runtime::Current().FindObjectsOfType<DefendersSpawner>();
    for (DefendersSpawner* hut : huts)
        if (hut->spawnerName == "boss") {
            _bossHut = hut;
            return LivingMonster(*hut);
        }
    // Runs only after the whole list held no boss hut, so the order of the huts can't let a lesser
    // monster win. This result isn't kept, and the next call searches again.
    for (const DefendersSpawner* hut : huts)
        if (MonsterView* view = LivingMonster(*hut)) return view;
    return nullptr;
}

// Relies on LivingBoss having filled _bossHut, which is why Update calls it after that. With no
// boss hut known nothing holds the fight back.
bool CameraScaler::BossOpen() const {
    const DefendersSpawner* hut = _bossHut.Get();
    return !hut || hut->CanShow();
}

std::vector<Engine::GameObject*> CameraScaler::FieldHeroes(size_t max) {
    std::vector<Engine::GameObject*> heroes;
    for (BattleUnit* unit : Engine::Runtime::Current().FindObjectsOfType<BattleUnit>()) {
        // Tested before each unit, so a max of 0 gives an empty list; dead heroes and other units
        // don't use up the limit.
        if (heroes.size() >= max) break;
        const DamageTaker* taker = unit->GetComponent<DamageTaker>();
        if (unit->IsHero() && !(taker && taker->die)) heroes.push_back(&unit->gameObject());
    }
    return heroes;
}

void CameraScaler::SendToBoss(Engine::GameObject& hero) {
    auto* ai = hero.GetComponent<AiBehavior>();
    // Enters the patrol state again through ChangeState; a hero without an AiBehavior or without
    // that state is left alone.
    if (AiStatePatrol* patrol = ai ? ai->StateOf<AiStatePatrol>() : nullptr) ai->ChangeState(patrol);
}

void CameraScaler::UpdateHeroes(bool restart) {
    MonsterView* boss = _mv.Get();
    if (!boss || !Hooks().showHeads) return;
    std::vector<Engine::GameObject*> heroes;
    for (const auto& fighter : *boss->Fighters())
        if (const BattleUnit* unit = BattleUnit::Of(fighter.Get()); unit && unit->IsHero())
            heroes.push_back(fighter.Get());
    // The callback holds a Ref instead of a bare this, so a head pressed after the scaler is gone
    // does nothing.
    Engine::Ref<CameraScaler> self(this);
    Hooks().showHeads(
        heroes,
        [self](Engine::GameObject& hero) {
            if (CameraScaler* live = self.Get()) live->ShowUnitInfo(&hero);
        },
        restart);
}

std::string CameraScaler::Rank(Engine::GameObject& hero) const {
    std::optional<std::string> rank = Hooks().heroRank ? Hooks().heroRank(hero) : std::nullopt;
    // An absent rank matches neither name in HitEffect, which then decides by the draw.
    return rank ? *rank : std::string();
}

namespace {
void PlayEffect(HAnimationType type, Engine::Vector2 at, bool flip = false) {
    AnimationSpecData data(type, at);
    data.Flip = flip;
    // The payload travels as std::any holding an AnimationSpecData, so a receiver has to cast to
    // exactly that type.
    Dispatcher::Send(HEvent::ON_PLAY_SIMPLE_VFX, std::any(data));
}
}  // namespace

void CameraScaler::ShowUnitInfo(Engine::GameObject* hero) {
    MonsterView* boss = _mv.Get();
    if (!hero || !boss || !Hooks().heroRank) return;
    const std::optional<std::string> rank = Hooks().heroRank(*hero);
    const DamageTaker* taker = hero->GetComponent<DamageTaker>();
    if (!rank || !taker || taker->currentHitpoints <= 0) return;
    // Asked last, so a hero without a rank or without hitpoints never reaches this hook. A false
    // answer ends the attack before any effect or damage.
    if (!Hooks().useChargedHead || !Hooks().useChargedHead(*hero)) return;
    PlayEffect(*rank == "Archer"    ? HAnimationType::SPEC_ATTACK_ARCHER
               : *rank == "Warrior" ? HAnimationType::SPEC_ATTACK_WARRIOR
                                    : HAnimationType::SPEC_ATTACK_ADVENTURER,
               _monsterPos);
    const std::vector<Attack*> attacks = hero->GetComponentsInChildren<Attack>(true);
    // The first Attack found on the hero or its children sets the strength; without one the effect
    // still plays and the damage is 0.
    const int damage = attacks.empty() ? 0 : attacks.front()->damage;
    if (auto* bossTaker = boss->GetComponent<DamageTaker>()) bossTaker->TakeDamage(damage * kSpecialAttackFactor);
}

// Plays the hit effect only and deals no damage itself. The effect appears at the boss position
// stored when the fight began, flipped for a hero at negative x.
void CameraScaler::DefaultAttack(Engine::GameObject& hero) {
    if (!_mv) return;
    const int draw = Engine::Random::Range(1, 10);
    PlayEffect(HitEffect(Rank(hero), draw), _monsterPos, hero.transform().position().x < 0);
}

HAnimationType CameraScaler::HitEffect(const std::string& rank, int draw) {
    if (rank == "Archer") return HAnimationType::ATTACK_ARCHER;
    if (rank == "Warrior") return HAnimationType::ATTACK_WARRIOR;
    // The draw matters only for the remaining ranks: 1 to 6 give ATTACK_ADVENTURER, 7 and above
    // ATTACK_DEFAULT.
    return draw < 7 ? HAnimationType::ATTACK_ADVENTURER : HAnimationType::ATTACK_DEFAULT;
}
