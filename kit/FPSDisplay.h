#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

#include <optional>
#include <string>

namespace Engine {
class TextLabel;
}

namespace WickerTools {

// Frames per second over each measuring interval (unscaled time), shown as
// "{n} FPS" on the object's text label: green above 24, yellow from 15 to 24,
// red below 15.
class FPSDisplay : public Engine::Component {
public:
    float MeasureInterval = 0.5f;
    float ElapsedTime = 0;
    int FramesCount = 0;

    void Start() override;
    void Update() override;

    const std::string& Text() const { return m_text; }
    Engine::Color TextColor() const { return m_color; }
    // The colour of a frame rate.
    static Engine::Color ColorFor(int fps);
    // The text when there is no label to show it.
    std::optional<std::string> PlainText() const override;

private:
    Engine::Ref<Engine::TextLabel> TextLabel;
    std::string m_text;
    Engine::Color m_color = Engine::Color::White();
};

}  // namespace WickerTools
