#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameDataBase;
class GameObject;
class Transform;
}  // namespace Engine
class ClassParams;
class Pathway;
class HeroView;
class ItemBonusProvider;
struct BaseLevelParam;
struct HeroData;

// The hero factory of a level scene (published as `instance`). When created
// it rebuilds the three class tables from table "Heroes"; then it turns
// spawn requests into hero units under `_parent` (a saved hero, or a new
// recruit for a request without a name), brings dead heroes back with 1 hit
// point, and answers which heroes stand on the field.
class SpawnPoint : public Engine::Component {
public:
    static inline SpawnPoint* instance = nullptr;
    static std::shared_ptr<ClassParams> AdventurerParams, WarriorParams, ArcherParams;
    // Puts the three class tables back to the start of the process (tests).
    static void ResetClassParams();

    const ItemBonusProvider* _bonusProvider = nullptr;
    std::string _data = "Adventurer", _dataWarrior = "Warrior", _dataArcher = "Archer", _dataTax = "Tax";
    std::string _adventurer;  // template of every hero unit
    float speedRandomizer = 0.05f;
    Engine::Ref<Pathway> path;  // found among the parents when created; each unit's patrol follows it
    std::vector<Engine::Ref<Engine::GameObject>> activeEnemies;
    Engine::Ref<Engine::GameObject> _parent;  // heroes on the field are its children
    std::string _taxPrefab;
    Engine::Ref<Engine::GameObject> _taxParent;
    // The tables; the resource folder's when not set before Awake.
    Engine::GameDataBase* dataBase = nullptr;

    const ItemBonusProvider* BonusProvider() const { return _bonusProvider; }

    // Spawns the first saved hero of that name; no name recruits one first.
    void Spawn(const std::optional<std::string>& heroName);
    void Resurrect(const std::string& heroName);
    // One tax worker with 2 hit points, hidden for its first 3 s of game time.
    void SpawnTax();
    int Count() const;
    std::vector<HeroView*> ActiveEnemies() const;
    // The field's heroes by class text (descending, or ascending) and then by
    // level, highest first; equal keys keep the field's order.
    std::vector<HeroView*> ActiveEnemiesByClass(bool classDescending) const;
    Engine::GameObject* GetRandomHero();
    // nullptr on an empty field.
    Engine::GameObject* GetHeroRound(int dir);

    std::string GetArmatureName(const HeroData& heroData, int heroIndex) const;
    std::string GetArmatureName(const HeroData& heroData) const;
    static std::string GetArmatureAtlasName(const HeroData& heroData);
    // Head index of a roster position: min(position + 1, 10); 0 when absent.
    static int HeadIndex(int rosterPosition);
    // The level rows of one class from a "Heroes" table.
    static std::vector<BaseLevelParam> GetHeroLevels(Engine::GameDataBase& dataBase, const std::string& className);
    static std::shared_ptr<ClassParams> GetParams(const std::string& rank);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct HiddenWorker {
        Engine::Ref<Engine::GameObject> worker;
        float remaining = 0;
    };
    Engine::GameObject* SpawnHero(int rosterIndex);
    float RandomSpeed(float speed) const;

    int _counter = 0;
    std::vector<HiddenWorker> hidden_;
};
