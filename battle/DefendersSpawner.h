#pragma once

#include "battle/DefendPoint.h"
#include "battle/DestroyHutView.h"
#include "battle/IMark.h"
#include "battle/MonsterData.h"
#include "battle/Spawner.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <memory>
#include <vector>

// A monster hut: sends its list of monsters in waves of up to `_maxNum`
// while its road is shown, each wave once the cooldown has reached 5 s and
// the previous one is dead. Kills are counted in the save under the hut's
// name, so a reload resumes at entry (saved kills). When the list is used up
// and its last monster is dead the hut is emptied for good: ruin, rebuild
// offer, next road. The slot named "boss" ends the level instead.
class DefendersSpawner : public Spawner {
public:
    static constexpr float cooldown = 5;
    static inline int bossCount = 0;
    static inline int destroyCount = 0;

    Engine::Ref<DestroyHutView> _destroyHutView;
    int _maxNum = 1;
    bool _maxSpawned = false;
    Engine::Ref<Engine::GameObject> spawnPoint;
    Engine::Ref<DefendPoint> defPoint;
    Engine::Ref<Engine::GameObject> pathObject;
    Engine::Ref<Engine::GameObject> pathOpenObject;
    Engine::Ref<Engine::GameObject> pathAllowShow;
    Engine::Ref<Engine::GameObject> Selection;
    Engine::Ref<Engine::Image> _loadMob;
    Engine::Event<> OnEmptied;
    int maxCountSpawned = -1;
    int countSpawned = 0;
    std::vector<MonsterData> _monstersData;
    float cooldownCounter = 0;
    bool _canStay = false;
    bool hasUnit = false;
    bool notFirstUpdate = false;
    bool _destroyed = false;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    bool CanShow() const override;
    bool IsAllowed(const Engine::GameObject* unit) const override;
    bool HasDefenders() const override { return maxCountSpawned == -1 || countSpawned < maxCountSpawned; }
    bool EndSpawn() const { return !HasDefenders(); }
    void Spawn(Engine::Transform& position, Engine::Transform& destination) override;
    bool TryToSpawn();

    // The hut's living monsters in spawn order (entries may read empty once
    // destroyed; AliveCount skips them).
    const std::vector<Engine::Ref<Engine::GameObject>>& Units() const { return _units; }
    int AliveCount() const;
    Engine::GameObject* LastUnit() const;
    int MaxNum() const { return _maxNum; }
    // Boss-slot kills: those saved in earlier visits plus this scene's. The
    // level is won when they reach `_maxNum`, in play and at start alike.
    int BossKills() const { return _savedKills + bossCount; }
    bool Destroyed() const { return _destroyed; }

    // The death handling: the dead monster leaves the list, then the kill is
    // counted and its fighters go on to the next monster.
    void RemoveUnit(const Engine::GameObject& unit);
    void AddSpawner(const std::shared_ptr<FighterList>& fighters);
    bool CanStay(const Engine::GameObject* unit) const;
    void SetSelection(bool on);

private:
    void SkipMissing();
    void SendToSlot(Engine::GameObject& monster, Engine::Transform& destination);
    void Empty();
    std::vector<Engine::Ref<Engine::GameObject>> _units;
    int _savedKills = 0;
};
