#pragma once

#include "kit_extras/Panel.h"
#include "kit_extras/UIPopupMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <deque>
#include <functional>
#include <string>

namespace WickerTools {

// Spawns and recycles toast messages under itself: up to three live at a
// time; beyond that the oldest is shown again with the new text, on top.
class UIPopUps : public Engine::Component {
public:
    static constexpr int kMaxMessages = 3;

    std::string InfoPanelRef;  // address of the message template

    void ShowInfoPanel(const std::string& SidText, float a_showTime);
    // Instantiates the referenced template asynchronously under this object;
    // the callback gets the new object's panel (none when it has none).
    void Spawn(const std::string& reference, std::function<void(Panel*)> callback);
    size_t MessageCount();

private:
    std::deque<Engine::Ref<UIPopupMessage>> InfoPanels;
};

}  // namespace WickerTools
