#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <functional>

class UpgradeCastle;

// One entry of the building window's list: a building's icon, its offered
// level counted from 1, a "new" or "level up" marker lit while the player can
// pay for it (and the castle allows it); a tap hands (building, level) to the
// window and marks the entry selected.
class UpgradeButton : public Engine::Component {
public:
    std::function<void(const UpgradeCastle*, int)> OnClick;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::GameObject> _new, _up;
    Engine::Sprite _normal, _normalNotBuilt, _selected, _newEnabled, _newDisabled, _upEnabled, _upDisabled;
    Engine::Ref<Engine::TextLabel> _levelText;

    const UpgradeCastle* GetUpgradeCastle() const { return _upgradeCastle; }
    int Level() const { return _level; }

    void Init(const UpgradeCastle* upgradeCastle, int level, int castleLevel,
              std::function<void(const UpgradeCastle*, int)> onClick);
    void Selected(bool on);
    void Click();

private:
    const UpgradeCastle* _upgradeCastle = nullptr;
    int _level = 0;
};
