#pragma once

#include "shell/ui/Widget.h"

#include <any>

// The pause window, opened by the window host on UI_PAUSE_MENU true. It
// hides the HUD groups and the top HUD panel while open and closes itself on
// UI_PAUSE_MENU false; the game's time scale belongs to the battle input.
class HWPauseMenu : public Widget {
public:
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show() override;
    void Hide() override;
    void OnPauseMenu(const std::any& value);
    void OnDestroy() override;

private:
    void SetLevelInfo(bool show);
    void SendHud(bool show);

    bool _hidden = false;
};
