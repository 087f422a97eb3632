#pragma once

#include "kit_extras/Panel.h"
#include "platform/core/Ref.h"

#include <string>

namespace Engine {
class TextLabel;
}

namespace WickerTools {

class UIShowHideElement;

// A short toast: shows a localised text and hides itself after a delay of
// real time, counted down frame by frame from the frame it was shown in.
class UIPopupMessage : public Panel {
public:
    Engine::Ref<Engine::TextLabel> Description;
    Engine::Ref<UIShowHideElement> SHE;

    void Show(const std::string& sid, float a_delayBeforeHide);
    void Hide();
    bool IsCountingDown() const { return static_cast<bool>(HideDelayCroutineHandle); }
    using Panel::Show;

    void OnDisable() override { HideDelayCroutineHandle = {}; }

private:
    Engine::Routine HideCountdown(float delay);
    Engine::RoutineHandle HideDelayCroutineHandle;
};

}  // namespace WickerTools
