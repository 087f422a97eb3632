#pragma once

#include "battle/BattleUnit.h"
#include "heroes/BoostType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/ui/ITapWindow.h"

#include <memory>
#include <string>

namespace Engine {
class ArmatureComponent;
class NavMeshAgent;
class TextLabel;
class Transform;
}  // namespace Engine
class DamageTaker;
class HeroController;
class XpBar;
struct HeroData;

// The hero unit (and the tax worker, which sets `taxWorker`): its name and
// roster index, its armature and level label, the stats its controller
// applies, the normal/double walking speed, the class's every-tenth-hit
// multiplier, and on death the factory's resurrection of a saved hero that
// was not consumed by training.
class HeroView : public BattleUnit, public ITapWindow {
public:
    static inline int deadCount = 0;
    static inline int selectCount = 0;

    std::string UnitName;
    Engine::Ref<Engine::TextLabel> Level;
    Engine::Ref<XpBar> xpBar;
    Engine::Event<int> Exp;
    Engine::Ref<Engine::GameObject> armatureParent;
    Engine::Ref<Engine::ArmatureComponent> armature;
    int Index = 0;
    int attackCounter = 0;
    bool taxWorker = false;

    HeroView();
    ~HeroView() override;

    // The hero card, for a tap on the hero or one of its direct children
    // that carries a unit label other than the castle's.
    void OpenTapWindow(UIHandler& host, Engine::GameObject& tapped) override;

    HeroController* Controller() const { return controller_.get(); }
    void SetController(std::unique_ptr<HeroController> controller);
    HeroData* GetHeroData() const;
    std::string Rank() const;
    int Lvl() const;
    // The unit's patrol walks home; false without a patrol state.
    bool IsGoingHome() const;
    const std::string& ArmatureName() const { return armatureName_; }

    void SetLevel(int level);
    void UpdateHero(const std::string& armName);
    void Die();
    // The boost's effect on the unit: the medical kit's once, a potion's for
    // effectTime seconds.
    void PlayEffectBoosters(BoostType type, float effectTime);
    std::string _prefabSimpleVFX = "vfx/simple";
    static void CountDead();
    void SetHp(int hp);
    void SetCurrentHp(int hp);
    void SetDmg(int dmg);
    // Current and maximum hit points of the unit's damage taker (0 without one).
    int CurrentHp() const;
    int MaxHp() const;
    int Damage() const;
    void GetExp(int expForHit);
    void UpdateXpBar(int exp, int levelXp);

    // Battle questions.
    bool IsHero() const override { return !taxWorker; }
    int Mult() override;
    Engine::ArmatureComponent* DeathArmature() override;
    void OnDeathFinished() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    DamageTaker* Taker() const;
    void DisposeController();

    std::unique_ptr<HeroController> controller_;
    Engine::Ref<Engine::NavMeshAgent> _navMeshAgent;
    Engine::Ref<DamageTaker> taker_;
    std::string armatureName_;
    std::string _lastAnimName;
};
