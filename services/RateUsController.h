#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

namespace Engine {
class Transform;
}

namespace WickerTools {

class UIRateUs;

// Asks the player to rate the game with the UIRateUs popup. The answer is
// kept in the scrambled preferences: rated (1) is final, a decline or close
// (-1) asks again once RateUsDelaySec have passed since it (stored as ISO 8601
// UTC; an unreadable time counts as passed). Yes starts the device's review flow.
class RateUsController : public Engine::Component {
public:
    static constexpr const char* RateUsResultSaveKey = "RateUsResult";
    static constexpr const char* RateUsLastShow = "RateUsLastShow";

    float RateUsDelaySec = 259200;
    Engine::Ref<Engine::Transform> RateUsPanelParent;
    std::string UIInfoPanelRef = "UIRateUs";
    Engine::Ref<UIRateUs> UIRateUsInstance;

    void ShowRateUs(int IntParam = 0, bool BoolParam = false, float FloatParam = 0);
    virtual void OnYesClick();
    virtual void OnNoClick();
    virtual void OnCloseClick();
    virtual bool ShowRateUsCondition(int IntParam, bool BoolParam, float FloatParam);
    virtual void ShowRateUsPanel();
    virtual int GetRateUsResult();
    virtual bool IsRateUsDelayElapsed();
    virtual Engine::Routine PlatformNativeRateUs();
    Engine::Routine ReRateUsRoutine();

private:
    Engine::Routine ShowPanelRoutine();
    void Decline();
    void DetachAndClose();
};

}  // namespace WickerTools
