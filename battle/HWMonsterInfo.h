#pragma once

#include "platform/core/Ref.h"
#include "shell/ui/Widget.h"

class MonsterInfo;
class UIHandler;
class MonsterView;
class UnitInfo;

// The monster window, opened by the window host on a world tap on a monster
// with [its name plate, its monster view]. It hides the HUD groups but the
// bottom panel while open; its content fills itself and opens the fight
// team. Its close control is the content's HideUnitInfo, which also
// releases the held fight; the window's own Hide runs once.
class HWMonsterInfo : public Widget {
public:
    Engine::Ref<MonsterInfo> _monsterInfo;
    Engine::Ref<Engine::GameObject> _close;

    // The window host's opener for a world tap: nothing on a boss level;
    // otherwise a monster in the tapped object or its parents, with an active
    // name plate other than "Castle" and a hut (if any) that allows it, opens
    // the window.
    static Engine::GameObject* OpenOnTap(::UIHandler& host, Engine::GameObject& tapped);

    void Init(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show() override;
    void Hide() override;

    UnitInfo* ShownInfo() const { return _unitInfo.Get(); }

private:
    void DestroyDelay();
    static void SendHud(bool show);

    Engine::Ref<UnitInfo> _unitInfo;
    Engine::Ref<MonsterView> _hv;
    bool _hide = false;
};
