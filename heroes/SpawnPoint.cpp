/*
 * Builds hero and tax worker units from templates and fits them with the saved record, class
 * table, figure and patrol path they need. Awake loads the class tables before units are made,
 * since each hero's controller is given one of them. Spawn and Resurrect both find a roster
 * position by name and hand it to SpawnHero, while SpawnTax queues a hidden worker that Update
 * later shows. The field queries read the children of `_parent`, and the two that pick a single
 * hero share one cursor.
 */
#include "heroes/SpawnPoint.h"

#include "battle/AiStatePatrol.h"
#include "battle/DamageTaker.h"
#include "battle/Pathway.h"
#include "heroes/ClassParams.h"
#include "heroes/HeroController.h"
#include "heroes/HeroView.h"
#include "items/ItemBonusProvider.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/GameDataTable.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <algorithm>
#include <unordered_set>

// Values in force until Awake replaces them from the table. ResetClassParams repeats the same
// numbers, so the two places have to change together.
std::shared_ptr<ClassParams> SpawnPoint::AdventurerParams = std::make_shared<ClassParams>(200, 20);
std::shared_ptr<ClassParams> SpawnPoint::WarriorParams = std::make_shared<ClassParams>(500, 20);
std::shared_ptr<ClassParams> SpawnPoint::ArcherParams = std::make_shared<ClassParams>(200, 150);

void SpawnPoint::ResetClassParams() {
    AdventurerParams = std::make_shared<ClassParams>(200, 20);
    WarriorParams = std::make_shared<ClassParams>(500, 20);
    ArcherParams = std::make_shared<ClassParams>(200, 150);
}

namespace {

Engine::GameDataBase& ResourceTables() {
    // Loaded on the first call and kept for the rest of the process, so later factories reuse the
    // same tables.
    static std::unique_ptr<Engine::GameDataBase> tables = Engine::GameDataBase::FromResources();
    return *tables;
}

// Compares addresses, not names, so the argument must be the element inside the saved roster. A
// copy of a record gives -1, which HeadIndex turns into head 0.
int RosterPosition(const HeroData& hero) {
    const Saver* saver = Game::Data::saver;
    if (!saver) return -1;
    for (size_t i = 0; i < saver->heroes.size(); ++i)
        if (&saver->heroes[i] == &hero) return static_cast<int>(i);
    return -1;
}

// With duplicate names the earliest record wins; -1 means no save or no such hero.
int FindHero(const std::string& name) {
    const Saver* saver = Game::Data::saver;
    if (!saver) return -1;
    for (size_t i = 0; i < saver->heroes.size(); ++i)
        if (saver->heroes[i].name == name) return static_cast<int>(i);
    return -1;
}

// "hero" + n, redrawn while the roster already has that name.
std::string RecruitName(const std::vector<HeroData>& roster) {
    std::unordered_set<std::string> used;
    for (const HeroData& hero : roster) used.insert(hero.name);
    std::string name;
    // The limit keeps the loop finite even if the roster held the whole range of names.
    for (int attempt = 0; attempt < 100000; ++attempt) {
        name = "hero" + std::to_string(Engine::Random::Range(0, 20000));
        if (!used.contains(name)) break;
    }
    return name;
}

}  // namespace

void SpawnPoint::Awake() {
    instance = this;
    // The tables are static and outlive a scene, so the previous ones are disposed before their
    // pointers are replaced.
    for (auto* params : {&AdventurerParams, &WarriorParams, &ArcherParams})
        if (*params) (*params)->Dispose();
    Engine::GameDataBase& db = dataBase ? *dataBase : ResourceTables();
    AdventurerParams = std::make_shared<ClassParams>(GetHeroLevels(db, "Adventurer"));
    WarriorParams = std::make_shared<ClassParams>(GetHeroLevels(db, "Warrior"));
    ArcherParams = std::make_shared<ClassParams>(GetHeroLevels(db, "Archer"));
    path = gameObject().GetComponentInParent<Pathway>();
}

void SpawnPoint::Start() {
    for (const std::string& set : {_data, _dataWarrior, _dataArcher, _dataTax})
        if (!set.empty()) Engine::ArmatureFactory::Shared().LoadDataSet(set, 0.01f, 1.f);
}

void SpawnPoint::OnDestroy() {
    // Another factory may have published itself in the meantime; the check keeps its pointer from
    // being cleared by this one.
    if (instance == this) instance = nullptr;
}

// A class's rows, each started by a non-zero "HeroLevel"; stat rows before
// the first level number of the class have no record and are skipped.
std::vector<BaseLevelParam> SpawnPoint::GetHeroLevels(Engine::GameDataBase& dataBase, const std::string& className) {
    std::vector<BaseLevelParam> levels;
    const Engine::GameDataTable& table = dataBase.Table("Heroes");
    bool inClass = false;
    std::optional<BaseLevelParam> current;
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string& id = table.GetString(row, "HeroesId");
        // The class id stands on the first row of its block, and rows with an empty id belong to
        // the class above. A different id ends the block.
        if (!id.empty()) inClass = id == className;
        if (!inClass) continue;
        // A level row closes the record before it and may carry a stat itself. Rows (level 1,
        // Atack 30), (0, Health 500), (2, Atack 40) give two records: 30 and 500, then 40 with the
        // default health. The level number is not stored; order in the list stands for it.
        if (table.GetInt(row, "HeroLevel") != 0) {
            if (current) levels.push_back(*current);
            current = BaseLevelParam{};
        }
        if (!current) continue;
        const std::string& stat = table.GetString(row, "StatType");
        // The spelling has to match the table's text, or the attack value would be skipped without
        // a message.
        if (stat == "Atack")
            current->attack = table.GetInt(row, "StatValue");
        else if (stat == "Health")
            current->health = table.GetInt(row, "StatValue");
    }
    // The last record has no later level row to close it, so it is added here.
    if (current) levels.push_back(*current);
    return levels;
}

std::shared_ptr<ClassParams> SpawnPoint::GetParams(const std::string& rank) {
    if (rank == "Warrior") return WarriorParams;
    if (rank == "Archer") return ArcherParams;
    // An empty or unknown rank falls back to the adventurer table, the same default the figure and
    // atlas names use.
    return AdventurerParams;
}

// Position 0 gives 1, 9 gives 10 and 30 also gives 10, while -1 gives 0.
int SpawnPoint::HeadIndex(int rosterPosition) { return rosterPosition < 0 ? 0 : std::min(rosterPosition + 1, 10); }

// Expects a head index that has already been through HeadIndex, not a roster position. An
// adventurer with head 3, armor index 1 and weapon index 4 becomes "Hero_3H_1B_4S". Warriors have
// a fixed body and show the weapon, archers show neither item, and without a bonus provider each
// item counts as index 1.
std::string SpawnPoint::GetArmatureName(const HeroData& heroData, int heroIndex) const {
    const int head = heroData.name == "starter" ? 2 : heroIndex;
    auto index = [this](const std::string& item) { return _bonusProvider ? _bonusProvider->GetIndex(item) : 1; };
    const std::string h = std::to_string(head);
    if (heroData.rank == "Warrior") return "Hero_" + h + "H_3B_" + std::to_string(index(heroData.weapon)) + "S";
    if (heroData.rank == "Archer") return "Archer_" + h + "H_1B_1S";
    std::string name = "Hero_" + h + "H_" + std::to_string(index(heroData.armor)) + "B_" +
                       std::to_string(index(heroData.weapon)) + "S";
    // This one combination goes by a name with an extra "1" at the end.
    if (name == "Hero_6H_1B_1S") name += "1";
    return name;
}

std::string SpawnPoint::GetArmatureName(const HeroData& heroData) const {
    return GetArmatureName(heroData, HeadIndex(RosterPosition(heroData)));
}

std::string SpawnPoint::GetArmatureAtlasName(const HeroData& heroData) {
    if (heroData.rank == "Warrior") return "Warrior";
    if (heroData.rank == "Archer") return "Archer";
    return "Adventurer";
}

void SpawnPoint::Spawn(const std::optional<std::string>& heroName) {
    Saver* saver = Game::Data::saver;
    if (!saver) {
        Engine::Log::Warning("SpawnPoint: no save published; nothing spawned");
        return;
    }
    std::string name;
    if (!heroName) {
        name = RecruitName(saver->heroes);
        HeroData recruit;
        recruit.name = name;
        // Appending may move the whole roster in memory, so the code goes on with a name and then
        // a position instead of a reference to the record.
        saver->heroes.push_back(recruit);
        AnalyticsMediatorManager::hero_get("Adventurer", "spawn");
    } else {
        name = *heroName;
    }
    const int index = FindHero(name);
    if (index < 0) {
        Engine::Log::Warning("SpawnPoint: no saved hero named '" + name + "'; nothing spawned");
        return;
    }
    SpawnHero(index);
}

void SpawnPoint::Resurrect(const std::string& heroName) {
    const int index = FindHero(heroName);
    if (index < 0) {
        Engine::Log::Warning("SpawnPoint: no saved hero named '" + heroName + "' to bring back");
        return;
    }
    // Builds a fresh unit from the record. The hit points are lowered afterwards, because the unit
    // and its DamageTaker do not exist before this call.
    Engine::GameObject* unit = SpawnHero(index);
    HeroView* view = unit ? unit->GetComponent<HeroView>() : nullptr;
    if (DamageTaker* taker = view ? unit->GetComponentInChildren<DamageTaker>(true) : nullptr)
        taker->currentHitpoints = 1;
}

float SpawnPoint::RandomSpeed(float speed) const {
    // With the default 0.05, a speed of 4 becomes a value between 3.8 and 4.2, so units from one
    // template do not walk in step.
    return Engine::Random::Range(speed * (1 - speedRandomizer), speed * (1 + speedRandomizer));
}

// Expects a valid roster position and a published save. Returns nullptr without a runtime or a
// template instance; a template without HeroView still yields a unit, but one with no controller
// and no entry in activeEnemies.
Engine::GameObject* SpawnPoint::SpawnHero(int rosterIndex) {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    Engine::GameObject* unit = Engine::Runtime::Current().Instantiate(_adventurer, transform().position(), nullptr);
    if (!unit) return nullptr;
    unit->transform().SetRotation(transform().rotation());
    if (Engine::GameObject* parent = _parent.Get()) unit->transform().SetParent(&parent->transform(), true);
    unit->SetName(_adventurer);
    if (auto* patrol = unit->GetComponent<AiStatePatrol>()) patrol->path = path;
    const HeroData& data = Game::Data::saver->heroes[static_cast<size_t>(rosterIndex)];
    const std::string armatureName = GetArmatureName(data, HeadIndex(rosterIndex));
    HeroView* view = unit->GetComponent<HeroView>();
    if (!view) {
        Engine::Log::Error("SpawnPoint: the hero template '" + _adventurer + "' has no HeroView");
        return unit;
    }
    // The controller gets the roster position rather than a pointer, so it is not tied to an
    // address that later recruits may change. It is attached before the figure is applied.
    view->SetController(std::make_unique<HeroController>(*view, GetParams(data.rank), rosterIndex, _bonusProvider));
    view->UpdateHero(armatureName);
    if (auto* agent = unit->GetComponent<Engine::NavMeshAgent>()) agent->speed = RandomSpeed(agent->speed);
    activeEnemies.emplace_back(unit);
    return unit;
}

void SpawnPoint::SpawnTax() {
    if (!Engine::Runtime::HasCurrent()) return;
    Engine::GameObject* worker = Engine::Runtime::Current().Instantiate(_taxPrefab, transform().position(), nullptr);
    if (!worker) return;
    worker->transform().SetRotation(transform().rotation());
    if (Engine::GameObject* parent = _taxParent.Get()) worker->transform().SetParent(&parent->transform(), true);
    worker->SetName(_taxPrefab);
    if (auto* patrol = worker->GetComponent<AiStatePatrol>()) patrol->path = path;
    if (HeroView* view = worker->GetComponent<HeroView>()) {
        view->taxWorker = true;
        view->SetCurrentHp(2);
        view->SetHp(2);
    }
    // A third of the varied speed: 3 becomes roughly 0.95 to 1.05.
    if (auto* agent = worker->GetComponent<Engine::NavMeshAgent>()) agent->speed = RandomSpeed(agent->speed) / 3;
    worker->SetActive(false);
    worker->SetTag("Enemy");
    // Update counts these seconds down and switches the worker on.
    hidden_.push_back({worker, 3.f});
}

void SpawnPoint::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (auto it = hidden_.begin(); it != hidden_.end();) {
        it->remaining -= dt;
        // A worker destroyed while hidden leaves the queue at once. Erasing already yields the
        // next entry, so the iterator is advanced by hand just for entries that stay.
        if (it->remaining > 0 && it->worker) {
            ++it;
            continue;
        }
        if (Engine::GameObject* worker = it->worker.Get()) worker->SetActive(true);
        it = hidden_.erase(it);
    }
}

// Counts the children of `_parent` whether or not they have a HeroView, because the pickers below
// index those same children.
int SpawnPoint::Count() const {
    const Engine::GameObject* parent = _parent.Get();
    return parent ? parent->transform().childCount() : 0;
}

std::vector<HeroView*> SpawnPoint::ActiveEnemies() const {
    const Engine::GameObject* parent = _parent.Get();
    return parent ? parent->GetComponentsInChildren<HeroView>(true) : std::vector<HeroView*>{};
}

std::vector<HeroView*> SpawnPoint::ActiveEnemiesByClass(bool classDescending) const {
    std::vector<HeroView*> heroes = ActiveEnemies();
    std::stable_sort(heroes.begin(), heroes.end(), [classDescending](const HeroView* a, const HeroView* b) {
        // The text order is Adventurer, Archer, Warrior, so descending puts warriors first. The
        // level rule is the same in both directions.
        if (a->Rank() != b->Rank()) return classDescending ? a->Rank() > b->Rank() : a->Rank() < b->Rank();
        return a->Lvl() > b->Lvl();
    });
    return heroes;
}

// Goes round the field in order instead of drawing: three heroes come as 0, 1, 2, 0. The cursor is
// checked first because heroes may have left since the last call.
Engine::GameObject* SpawnPoint::GetRandomHero() {
    const int count = Count();
    if (count == 0) return nullptr;
    if (_counter >= count || _counter < 0) _counter = 0;
    Engine::GameObject* hero = &_parent->transform().GetChild(_counter)->gameObject();
    _counter = (_counter + 1) % count;
    return hero;
}

Engine::GameObject* SpawnPoint::GetHeroRound(int dir) {
    const int count = Count();
    if (count == 0) return nullptr;
    // Steps before reading, so the cursor rests on the hero returned. With three heroes, +1 from 2
    // gives 0 and -1 from 0 gives 2; a larger step past an end lands on the opposite end without
    // carrying the remainder.
    _counter += dir;
    if (_counter >= count) _counter = 0;
    if (_counter < 0) _counter = count - 1;
    return &_parent->transform().GetChild(_counter)->gameObject();
}
