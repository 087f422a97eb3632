#pragma once

#include <string_view>

namespace Engine {
class Runtime;
}

namespace WickerTools {

// The kit extras' authored templates: the toast message, the reward-icon
// burst's icon and container, a popup panel, the screen fader and the
// configuration singleton. A game
// that uses the extras registers them once per runtime.
class KitExtrasTemplates {
public:
    static constexpr std::string_view kPopupMessage = "UIPopupMessage";
    static constexpr std::string_view kResIcon = "UIResVFXAsync";
    static constexpr std::string_view kResBunch = "UIResVFXBunchAsync";
    static constexpr std::string_view kPopupPanel = "PopupPanel";
    static constexpr std::string_view kLoader = "UILoaderBetween";
    // The configuration singleton's template, under the name the kit loads at start-up.
    static constexpr std::string_view kConfigs = "Configs";

    static void Register(Engine::Runtime& rt);
};

}  // namespace WickerTools
