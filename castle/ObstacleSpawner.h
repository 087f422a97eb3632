#pragma once

#include "battle/Spawner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <string>
#include <vector>

class AiCountCollider;
class DestroyHutView;
class HeroView;
class MonsterView;
class ObstacleView;

// The clock and target of an obstacle: heroes sent to it (the fighters of
// its target unit) clear it while they stand in its zone, in 360 s of work
// (15 s on the first level) done at 1, 1.5 or 3 per second for one, two or
// three heroes. The work goes on at one per second per hero while the game
// is away: a crossing under way is stored on leaving, with the obstacle's
// name, and taken up again on return. Clearing saves the obstacle's record;
// on the first level it pays 900 mana and 100 coins.
class ObstacleSpawner : public Spawner {
public:
    static constexpr float kFullTime = 360;
    static constexpr float kFirstLevelTime = 15;
    static constexpr int kFirstLevelMana = 900;
    static constexpr int kFirstLevelCoins = 100;
    // A speed factor this high finishes the crossing at once.
    static constexpr int kBoughtSpeed = 999999999;

    // Speed factor of this crossing; the obstacle window's gem purchase raises it.
    int mult = 1;
    Engine::Ref<DestroyHutView> _destroyHutView;
    Engine::Ref<Engine::GameObject> pathAllowShow;
    Engine::Ref<ObstacleView> obstacle;
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<AiCountCollider> aiCountCollider;
    Engine::Ref<Engine::GameObject> _lastUnit;
    float timer = kFullTime;

    static float FullTime();
    // The first level's clearing reward: 900 mana and 100 coins, with the reward popup.
    static void PayReward();
    // Work done per second of play by k heroes.
    static float Rate(int fighters);

    Engine::GameObject* LastUnit() const { return _lastUnit.Get(); }
    MonsterView* Target() const;
    int FighterCount() const;
    // Heroes that may be sent: shown, alive and in no other target's team.
    std::vector<HeroView*> GetActive() const;

    bool CanShow() const override;
    bool IsAllowed(const Engine::GameObject* unit) const override;
    bool HasDefenders() const override { return _lastUnit.Get() != nullptr; }
    void Spawn(Engine::Transform&, Engine::Transform&) override {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Clear();
    void Store();
    static void DeleteKeys();
    Engine::Routine RestoreFighters(int count);
    const std::string& Name() const;
    bool _cleared = false;
};
