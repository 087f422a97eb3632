#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <vector>

class MonsterView;
class UnitInfo;
class Widget;

// The content of the monster window: the tapped monster, or every living
// monster of its hut, as figures with the group's summed attack, health and
// level. Opening it holds the fight ("PauseInfo"); HideUnitInfo releases it
// and closes the window. It hosts the fight-team section, which sits above
// the battle: the window's template binds `showTeam` to it.
class MonsterInfo : public Engine::Component {
public:
    // A group's figures shrink by at most this factor.
    static constexpr float kGroupShrink = 1.8f;

    Engine::Ref<Engine::TextLabel> unitName;
    Engine::Ref<Engine::Image> primaryIcon;
    Engine::Ref<Engine::TextLabel> lvlText;
    Engine::Ref<Engine::Image> secondaryIcon;
    Engine::Ref<Engine::TextLabel> classText;
    Engine::Ref<Engine::TextLabel> attr1, attr2;
    Engine::Ref<Engine::Image> _bgBossAndEnemy;
    Engine::Sprite _bgBoss;
    Engine::Ref<Widget> _window;
    Engine::Ref<Engine::GameObject> _handFightButton;
    Engine::Ref<Engine::Image> _bgEnemy;
    // Figure positions by group size (index n - 1), for up to three figures.
    std::vector<std::vector<Engine::Vector2>> _offsets{{{0, 0}}, {{-95, 0}, {95, 0}}, {{-95, 45}, {95, 45}, {0, -55}}};
    // Scale of a figure built from a monster's field figure (a monster
    // without a preview template of its own).
    float figureScale = 150;
    // Figure scale of a lone boss (a boss slot of one monster).
    float bossScale = 100;
    // The fight-team section: opens the team for one monster of the group.
    std::function<void(MonsterView& unit, bool isBoss)> showTeam;

    void ShowUnitInfo(UnitInfo* unitInfo, MonsterView* hv);
    void HideUnitInfo();
    void Hide();

    MonsterView* Shown() const { return _hv.Get(); }
    Engine::GameObject* Figure() const { return _armature.Get(); }
    // Every figure of the current opening, in list order.
    std::vector<Engine::GameObject*> Figures() const;

private:
    Engine::GameObject* BuildFigure(MonsterView& unit);
    void PlayIdle(Engine::GameObject& figure);
    void OpenTeam(MonsterView& unit, bool isBoss);

    Engine::Ref<Engine::GameObject> _armature;
    Engine::Ref<MonsterView> _hv;
    std::vector<Engine::Ref<Engine::GameObject>> _figures;
};
