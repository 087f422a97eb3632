#pragma once

#include "kit_extras/PopupPanel.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace Engine {
class Button;
class Runtime;
}  // namespace Engine

namespace WickerTools {

// The rate-us popup: Yes, No and the popup's Close button, with the
// controller's answers attached while it is shown. Destroyed when closed.
class UIRateUs : public PopupPanel {
public:
    static constexpr std::string_view kTemplate = "UIRateUs";
    using Callback = Engine::Delegate<>;

    Engine::Ref<Engine::Button> YesButton;
    Engine::Ref<Engine::Button> NoButton;
    Callback CurrentYesCallback;
    Callback CurrentNoCallback;
    Callback CurrentCloseCallback;

    UIRateUs() {
        DeleteOnClose = true;
        BackgroundAlpha = 0.82f;
    }
    void Toggle(bool show, Callback yes, Callback no, Callback close);
    void ToggleListeners(bool on, Callback yes, Callback no, Callback close);

    static void RegisterTemplate(Engine::Runtime& runtime);
};

}  // namespace WickerTools
