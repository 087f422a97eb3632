#pragma once

#include "meta/HPWheelOfFortune.h"
#include "meta/RouletteControl.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <string>

class UIHandler;

// The wheel's HUD icon: counts the day's finished spins ("ADCounter", reset
// on the first frame of a later day), names the next kind of spin ("Free",
// "5/5 Left", or the time to midnight once only gem spins are left) and opens
// the wheel panel with the matching offer. Hidden on the first three scenes
// of the build and on boss levels.
class WheelOfFortuneIcon : public Engine::Component {
public:
    static constexpr const char* counterPrefName = "ADCounter";
    static constexpr const char* timerPrefName = "DayEnergyRewardTime";
    static constexpr int maxCount = 6;

    Engine::Ref<RouletteControl> _rouletteControll;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<UIHandler> _uIHandler;
    Engine::Ref<Engine::TextLabel> _caption;
    // The icon's own object, shown and hidden (this component's object stays on).
    Engine::Ref<Engine::GameObject> _icon;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Click();
    void Finished(int slot);
    void ShowTicket();
    // The offer for a count of the day's spins and the icon's caption.
    static WheelData DataFor(int count, const std::string& caption);
    // The stored local date and time; the earliest date for "0" or a bad text.
    static int64_t StoredResetTime();
    static std::string Caption(int count, bool clockBehind);

private:
    void SetShown(bool on);
};
