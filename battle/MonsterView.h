#pragma once

#include "battle/BattleUnit.h"
#include "battle/IMark.h"
#include "battle/IUnitInfo.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/ITapWindow.h"

#include <memory>
#include <string>

class DefendersSpawner;

// A monster's identity (name, class, level, power, its hut) and its role as a
// fight target: the heroes in `Fighters` fight it. It answers the battle's
// monster questions from its hut.
class MonsterView : public BattleUnit, public IUnitInfo, public IMark, public ITapWindow {
public:
    std::string template_;                   // preview armature shown in the monster's window
    Engine::Ref<Engine::GameObject> target;  // mark shown when marked
    std::string unitName;
    std::string ClassName;
    Engine::Ref<Engine::TextLabel> _levelText;
    std::string MonsterName;
    std::string Power;
    std::string _missionId;
    int _lvl = 0;

    DefendersSpawner* ds() const { return _ds.Get(); }
    void SetDs(DefendersSpawner* hut);
    const std::string& MissionIdText() const { return _missionId; }

    std::string UnitName() const override { return unitName; }
    int Lvl() const override { return _lvl; }
    // 1-based: shows "Lvl." + level, keeps level - 1.
    void SetLvl(int level);

    bool Mark() const override;
    void SetMark(bool on) override;
    const std::shared_ptr<FighterList>& Fighters() const override { return _fighters; }
    void SetFighters(std::shared_ptr<FighterList> list) {
        _fighters = list ? std::move(list) : std::make_shared<FighterList>();
    }

    // The monster window (HWMonsterInfo::OpenOnTap).
    void OpenTapWindow(UIHandler& host, Engine::GameObject& tapped) override;

    void Awake() override;
    void OnDestroy() override;

    bool HasHut() const override;
    bool IsBossHut() const override;
    int HutMaxNum() const override;
    int HutUnitIndex(const Engine::GameObject& unit) const override;
    int HutUnitCount() const override;
    bool HutFightTeam(std::vector<Engine::GameObject*>& team) const override;
    std::string MissionId() const override { return _missionId; }
    void OnKilledInHut() override;
    // A boss-slot death that gives experience: the slot's kill count so far.
    int CountBossKill() override;
    bool IsBossSlotChest() const override;

private:
    Engine::Ref<DefendersSpawner> _ds;
    std::shared_ptr<FighterList> _fighters = std::make_shared<FighterList>();
};
