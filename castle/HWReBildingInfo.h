#pragma once

#include "battle/UnitInfo.h"
#include "castle/BuildingParamInfo.h"
#include "castle/RebuildView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/HButton.h"
#include "shell/ui/Widget.h"

#include <string>

class CoinsController;

// The rebuild window of a ruin on the level map, opened with [its name plate,
// the ruin]: rebuilds it for its opening price or, once rebuilt on this level,
// upgrades it. Rebuilding a mine counts for the mines quest, the copper mine
// on the second level also opens the tax office, and everything here is free
// until the tutorial has recorded its rebuild step (`rebuildClick`).
class HWReBildingInfo : public Widget {
public:
    Engine::Ref<Engine::Image> _primaryIcon;
    Engine::Ref<Engine::Image> _strip;
    Engine::Sprite _greenStrip, _darkStrip;
    Engine::Ref<Engine::TextLabel> _levelText, _name, _nameFullHeader, _desc;
    Engine::Ref<HButton> _buyUpgrade;
    Engine::Ref<Engine::Button> _close;
    Engine::Ref<BuildingParamInfo> _paramInfo, _paramInfoCurrent;
    Engine::Ref<RebuildView> _rv;
    std::string _unitName;
    int _level = 0;
    CoinsController* _coinsController = nullptr;

    bool IsClosing() const { return _closing; }

    using Widget::Show;
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;

    void UpgradeClick();
    void OnClose();

private:
    bool _closing = false;
};
