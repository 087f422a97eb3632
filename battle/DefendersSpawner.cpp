/*
 * Drives one hut from its first wave to its ruin. Start loads the monster list and the saved
 * kills, FixedUpdate runs the cooldown and fills a wave through TryToSpawn and Spawn, and
 * AddSpawner records a kill and opens the next wave once nobody is left. countSpawned is both the
 * index of the next list entry and the number of entries used up, so each path that consumes an
 * entry must advance it. _maxSpawned closes a wave, so a single death brings no replacement.
 */
#include "battle/DefendersSpawner.h"

#include "battle/AiStateMove.h"
#include "battle/Attack.h"
#include "battle/DamageTaker.h"
#include "battle/HealthBar.h"
#include "battle/HutMonstersProvider.h"
#include "battle/LevelBuilder.h"
#include "battle/MonsterView.h"
#include "battle/UnitInfo.h"
#include "battle/VictoryController.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"

#include <algorithm>

namespace {

constexpr const char* kDestroyCountKey = "destroyCount";

bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// Null means either that there is no save or that the hut has no record in it yet, so code that
// wants to add a record has to check the saver separately.
SpawnerData* FindRecord(const std::string& name) {
    Saver* saver = Game::Data::saver;
    if (!saver) return nullptr;
    for (SpawnerData& record : saver->monsterSpawners)
        if (record.name == name) return &record;
    return nullptr;
}

// The name a template's copy is known by: the last part of its path.
std::string TemplateName(const std::string& path) {
    // "mobs/chest" gives "chest"; a path without a slash is returned whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void DefendersSpawner::Start() {
    // The static outlives a scene, so it is zeroed here; kills from earlier visits come in through
    // _savedKills instead.
    bossCount = 0;
    destroyCount = Engine::PlayerPrefs::GetInt(kDestroyCountKey, 0);
    if (HutMonstersProvider* provider = HutMonstersProvider::instance) {
        _maxNum = provider->GetMax(spawnerName);
        _monstersData = provider->Get(spawnerName);
    } else {
        Engine::Log::Warning("No hut monster provider in the scene", spawnerName);
    }
    // Has to come before the size is taken below, or the added chest would not be counted and
    // would never be sent.
    if (!LevelBuilder::IsBossLevel() && spawnerName == "boss" && _monstersData.empty())
        _monstersData.emplace_back("mobs/chest", 1, 1, 0, "");
    // An empty list gives 0 rather than the unlimited -1, so such a hut is emptied on its first
    // FixedUpdate with an open road.
    maxCountSpawned = static_cast<int>(_monstersData.size());
    const SpawnerData* record = FindRecord(spawnerName);
    _savedKills = record ? record->count : 0;
    // Saved kills count as entries already used. With 4 kills saved out of 7, the next entry is
    // index 4 and the label starts at 3; monsters that were alive but not killed are sent again.
    countSpawned += _savedKills;
    if (DestroyHutView* view = _destroyHutView.Get()) view->SetMonstersLeft(maxCountSpawned - countSpawned);
    if (!defPoint) defPoint = gameObject().GetComponentInChildren<DefendPoint>(true);
    if (DefendPoint* point = defPoint.Get()) point->SetPoints(_maxNum);
    // Starting with a full counter lets the first wave come without a wait.
    cooldownCounter = cooldown;
    // The saved kills already cover the wave size, so the level ends on load. Clearing
    // pathAllowShow makes CanShow answer true and keeps Update from waking the name plate.
    if (spawnerName == "boss" && _savedKills >= _maxNum) {
        Engine::Log::Info("ShowEndWindowbossboss");
        if (VictoryController* victory = VictoryController::instance.Get()) victory->ShowEndWindow();
        pathAllowShow.Reset();
    }
}

void DefendersSpawner::FixedUpdate() {
    // A hidden road freezes everything below, the cooldown included; a hut without a pathObject
    // runs at once.
    if (pathObject && !Shown(pathObject)) return;
    cooldownCounter += Engine::Time::FixedDeltaTime();
    // One monster is sent per fixed step. The counter stays at or above the cooldown while the
    // wave fills, so a wave of three takes three steps in a row.
    if (cooldownCounter >= cooldown && AliveCount() < _maxNum && !_maxSpawned) {
        if (TryToSpawn())
            hasUnit = true;
        else
            cooldownCounter = cooldown;
    }
    if (AliveCount() == 0) {
        // hasUnit limits the reset to once per wave. Zeroing the counter on every empty step would
        // keep it from ever reaching the cooldown.
        if (hasUnit) {
            cooldownCounter = 0;
            hasUnit = false;
        }
        if (!_destroyed && countSpawned >= maxCountSpawned) Empty();
    }
    // Set last, so a hut that is already used up when it first runs is emptied without reporting
    // progress again.
    notFirstUpdate = true;
}

// FixedUpdate calls this once, guarded by _destroyed. The flag is set at the very end, so handlers
// of OnEmptied still see Destroyed() as false.
void DefendersSpawner::Empty() {
    ++destroyCount;
    Engine::PlayerPrefs::SetInt(kDestroyCountKey, destroyCount);
    if (DestroyHutView* view = _destroyHutView.Get()) view->Destroy();
    OnEmptied();
    if (notFirstUpdate) AnalyticsMediatorManager::Progress(spawnerName);
    if (Engine::GameObject* next = pathOpenObject.Get()) next->SetActive(true);
    _destroyed = true;
}

bool DefendersSpawner::TryToSpawn() {
    if (maxCountSpawned != -1 && countSpawned >= maxCountSpawned) return false;
    // Slots are reused in turn: with _maxNum 3, entries 0 to 6 go to slots 0, 1, 2, 0, 1, 2, 0.
    // The zero case is split off because the remainder would divide by zero.
    const int index = _maxNum == 0 ? countSpawned : _maxNum == -1 ? 0 : countSpawned % _maxNum;
    DefendPoint* point = defPoint.Get();
    Engine::GameObject* from = spawnPoint.Get();
    // No entry is used up here, so the hut tries again on a later step.
    if (!point || !from) return false;
    Spawn(from->transform(), point->GetFreeDefendPosition(index));
    // Must follow Spawn, which advances countSpawned. The label shows entries still to be sent,
    // not monsters alive.
    if (DestroyHutView* view = _destroyHutView.Get()) view->SetMonstersLeft(maxCountSpawned - countSpawned);
    return true;
}

void DefendersSpawner::SkipMissing() {
    while (countSpawned >= 0 && countSpawned < static_cast<int>(_monstersData.size()) &&
           !Engine::Runtime::Current().HasTemplate(_monstersData[static_cast<size_t>(countSpawned)].template_)) {
        // Counted as a kill too, so the hut can still be emptied and a reload
        // resumes at the same entry.
        Engine::Log::Warning("Monster template missing; entry " + std::to_string(countSpawned) + " skipped",
                             spawnerName);
        ++countSpawned;
        // Looked up on each pass, because the first skipped entry may be the one that creates the
        // record.
        SpawnerData* record = FindRecord(spawnerName);
        if (record)
            ++record->count;
        else if (Game::Data::saver)
            Game::Data::saver->monsterSpawners.push_back({spawnerName, 1});
    }
}

void DefendersSpawner::Spawn(Engine::Transform& position, Engine::Transform& destination) {
    SkipMissing();
    // Checked again although TryToSpawn did so, since skipping may have run off the end of the
    // list.
    if (countSpawned < 0 || countSpawned >= static_cast<int>(_monstersData.size())) return;
    const MonsterData& entry = _monstersData[static_cast<size_t>(countSpawned)];
    Engine::GameObject* monster = Engine::Runtime::Current().Instantiate(entry.template_, position.position());
    // countSpawned is left alone, so a later call tries the same entry again.
    if (!monster) return;
    monster->transform().SetRotation(position.rotation());
    if (LevelBuilder::IsBossLevel())
        if (auto* armature = monster->GetComponentInChildren<Engine::ArmatureComponent>(true))
            armature->sortingOrder = -2;
    const std::string name = TemplateName(entry.template_);
    if (name == "chest")
        if (auto* armature = monster->GetComponentInChildren<Engine::ArmatureComponent>()) {
            Engine::Log::Info(armature->gameObject().Name());
            armature->Play("idle_core", 0);
        }
    if (auto* taker = monster->GetComponentInChildren<DamageTaker>(true)) {
        taker->coinsReward = entry.reward;
        taker->itemReward = entry.items;
        taker->expForHit = entry.exp;
        taker->SetMaxHp(entry.hp);
        taker->SetCurrentHp(entry.hp);
    }
    if (Attack* attack = Attack::Of(*monster)) attack->damage = entry.attack;
    if (auto* view = monster->GetComponent<MonsterView>()) {
        view->MonsterName = name;
        view->_missionId = spawnerName;
        view->Power = std::to_string(entry.attack);
        view->SetDs(this);
        view->SetLvl(entry.monsterLevel);
    }
    _units.emplace_back(monster);
    ++countSpawned;
    // Tested after the new monster is listed and counted. With _maxNum 3 the third monster closes
    // the wave; the last entry of the list closes it even when alone.
    if (AliveCount() >= _maxNum || countSpawned >= maxCountSpawned) _maxSpawned = true;
    SendToSlot(*monster, destination);
}

int DefendersSpawner::AliveCount() const {
    return static_cast<int>(std::count_if(_units.begin(), _units.end(), [](const auto& u) { return u.IsValid(); }));
}

Engine::GameObject* DefendersSpawner::LastUnit() const {
    // Searches from the back and passes over emptied references, which gives the newest monster
    // still alive.
    for (auto it = _units.rbegin(); it != _units.rend(); ++it)
        if (Engine::GameObject* u = it->Get()) return u;
    return nullptr;
}

void DefendersSpawner::RemoveUnit(const Engine::GameObject& unit) {
    // Also sweeps out references whose object is gone. It must run before AddSpawner, which would
    // otherwise still count the dead monster as alive and could hand the fighters back to it.
    std::erase_if(_units, [&](const auto& u) { return !u || u.Get() == &unit; });
}

void DefendersSpawner::AddSpawner(const std::shared_ptr<FighterList>& fighters) {
    SpawnerData* record = FindRecord(spawnerName);
    if (!record && Game::Data::saver) {
        Game::Data::saver->monsterSpawners.push_back({spawnerName, 0});
        // A new record starts at 0 so that the single increment below serves both cases.
        record = &Game::Data::saver->monsterSpawners.back();
    }
    if (record) ++record->count;
    // The next monster takes over the same shared list, not a copy. An empty list is not passed
    // on, so that monster keeps its own.
    if (fighters && !fighters->empty())
        if (Engine::GameObject* next = LastUnit())
            if (auto* view = next->GetComponent<MonsterView>()) view->SetFighters(fighters);
    // The wave's last monster has died: reopen spawning and restart the cooldown. After the final
    // wave TryToSpawn still refuses, because countSpawned has reached the end.
    if (AliveCount() == 0 && _maxSpawned) {
        _maxSpawned = false;
        cooldownCounter = 0;
        _canStay = true;
    }
}

// Once pathAllowShow is cleared the answer stays true, even if that road is hidden again.
bool DefendersSpawner::CanShow() const { return !pathAllowShow || Shown(pathAllowShow); }

// Looks through the fighters of every listed monster, while CanStay goes by the newest living one
// alone.
bool DefendersSpawner::IsAllowed(const Engine::GameObject* unit) const {
    if (!unit) return false;
    for (const auto& u : _units) {
        const Engine::GameObject* monster = u.Get();
        const MonsterView* view = monster ? monster->GetComponent<MonsterView>() : nullptr;
        if (!view || !view->Fighters()) continue;
        for (const auto& hero : *view->Fighters())
            if (hero.Get() == unit) return true;
    }
    return false;
}

bool DefendersSpawner::CanStay(const Engine::GameObject* unit) const {
    if (_destroyed) return true;
    if (!_canStay) return false;
    const Engine::GameObject* last = LastUnit();
    const MonsterView* view = last ? last->GetComponent<MonsterView>() : nullptr;
    if (!view || !unit) return false;
    for (const auto& hero : *view->Fighters())
        if (hero.Get() == unit) return true;
    return false;
}

void DefendersSpawner::SetSelection(bool on) {
    if (Engine::GameObject* marker = Selection.Get()) marker->SetActive(on);
}

void DefendersSpawner::Update() {
    if (Engine::Image* bar = _loadMob.Get()) {
        Engine::Transform* parent = bar->transform().parent();
        // True when there is no wait to show. Otherwise the bar replaces the count and fills with
        // the cooldown: 2 s of 5 gives 0.4.
        const bool idle = AliveCount() > 0 || cooldownCounter >= cooldown;
        if (parent) parent->gameObject().SetActive(!idle);
        if (DestroyHutView* view = _destroyHutView.Get()) view->SetCount(idle);
        bar->SetFillAmount(idle ? 0.f : cooldownCounter / cooldown);
    }
    const Saver* saver = Game::Data::saver;
    Engine::GameObject* monster = LastUnit();
    // The second level's chest is opened the same way: no lesson of that level
    // shows it instead, and a hidden chest would leave the level unwinnable.
    if (Shown(pathAllowShow) && !LevelBuilder::IsBossLevel() && saver && monster) {
        for (auto* armature : monster->GetComponentsInChildren<Engine::ArmatureComponent>(true))
            if (armature->HasAnimation("idle_core_tap")) armature->Play("idle_core_tap", 0);
        if (auto* info = monster->GetComponentInChildren<UnitInfo>(true)) {
            info->gameObject().SetActive(true);
            info->unitName = "chest";
        }
        // Makes the opening happen once; without it the animation would restart on every Update.
        // If no monster is alive yet, the reference is kept and a later Update tries again.
        pathAllowShow.Reset();
    }
}

void DefendersSpawner::SendToSlot(Engine::GameObject& monster, Engine::Transform& destination) {
    if (auto* move = monster.GetComponentInChildren<AiStateMove>(true)) move->destination = &destination.gameObject();
}
