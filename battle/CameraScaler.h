#pragma once

#include "battle/HAnimationType.h"
#include "battle/MonsterView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class DefendersSpawner;

// The battle camera's sizing and the boss fight. When created it picks the
// orthographic size for the screen's shape (tablet, wide or normal);
// cameraClamp puts the bottom edge of the view at world y -1.25. On a boss
// level the boss zone sends the first six heroes against the boss and shows
// their heads; a tap on a charged head strikes the boss for three times the
// hero's attack, and every hero melee hit plays its class's effect there.
class CameraScaler : public Engine::Component {
public:
    static constexpr float kTabletAspect = 20.f / 27.f;
    static constexpr float kWideAspect = 0.5f;
    static constexpr float kBottomEdgeY = -1.25f;
    static constexpr int kBossFighters = 6;
    static constexpr float kBossZoneDelay = 0.3f;
    static constexpr int kSpecialAttackFactor = 3;
    // How often a running boss zone looks for heroes to fill free places.
    static constexpr float kRecruitSeconds = 0.5f;

    static inline Engine::Ref<CameraScaler> instance;

    float _tabletSize = 8;
    float _wideSize = 6.1f;
    float _normalSize = 6.8f;
    Engine::Vector2 _monsterPos;
    Engine::Ref<MonsterView> _mv;
    // Set on boss levels: the boss zone starts by itself once the boss lives.
    bool watchBoss = false;

    // What the boss fight needs of the heroes and the bottom panel, filled by
    // them. Empty: no class (an adventurer's effects), no heads, no charge.
    struct BossHooks {
        // The hero's class text; nothing for a hero without a roster record.
        std::function<std::optional<std::string>(Engine::GameObject& hero)> heroRank;
        // Rebuilds the boss heads for these fighters; a head tap calls onTap.
        // Without restart the heads of heroes already shown keep counting.
        std::function<void(const std::vector<Engine::GameObject*>& fighters,
                           std::function<void(Engine::GameObject& hero)> onTap, bool restart)>
            showHeads;
        // Restarts the cooldown of the hero's head when it is charged; false
        // when the hero has no head or it is still cooling down.
        std::function<bool(Engine::GameObject& hero)> useChargedHead;
        // The number of heroes sent against the boss.
        std::function<void(int count)> setSelectCount;
    };
    static BossHooks& Hooks();

    // The size for a screen of that aspect (width / height).
    float SizeFor(float aspect) const;
    void cameraClamp();

    // Starts the boss-zone routine.
    void BossZone();
    // restart false: only the heads of heroes who joined start cooling down.
    void UpdateHeroes(bool restart = true);
    // The head tap's special attack.
    void ShowUnitInfo(Engine::GameObject* hero);
    // The hit effect of a hero's melee strike while the boss zone runs.
    void DefaultAttack(Engine::GameObject& hero);
    // The melee hit effect of a class for a draw of 1 to 9.
    static HAnimationType HitEffect(const std::string& rank, int draw);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine BossZoneRoutine();
    // The boss hut's newest living monster view, or nullptr.
    MonsterView* LivingBoss();
    // The boss hut's last road is open (no boss hut: always).
    bool BossOpen() const;
    // Hero units on the field in scene order, at most `max`.
    static std::vector<Engine::GameObject*> FieldHeroes(size_t max);
    static void SendToBoss(Engine::GameObject& hero);
    std::string Rank(Engine::GameObject& hero) const;
    void Recruit();

    Engine::Ref<DefendersSpawner> _bossHut;
    bool _zonePending = false;
    float _recruitTimer = 0;
};
