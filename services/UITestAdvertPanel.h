#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class TextLabel;
}  // namespace Engine

// The mediation stand-in's advert on screen: a full-screen "test advert"
// panel on its own top canvas, kept across scene loads, with a countdown and
// a close button. It ends by itself when the countdown runs out (completed);
// a tap on Close before that ends it early. The answer is given exactly once.
class UITestAdvertPanel : public Engine::Component {
public:
    Engine::Ref<Engine::TextLabel> Countdown;
    Engine::Ref<Engine::Button> CloseButton;

    // Opens the panel for `seconds` of real time; `done` hears whether it ran to its end.
    static UITestAdvertPanel* Open(const std::string& kind, double seconds, std::function<void(bool)> done);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool completed);
    void OnCloseClick() { Finish(false); }

    double m_left = 0;
    std::function<void(bool)> m_done;
    bool m_hooked = false;
};
