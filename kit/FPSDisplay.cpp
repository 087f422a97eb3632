/*
 * Counts frames and adds up their unscaled time until the measuring interval is reached, then
 * turns the two sums into a rate, a text and a colour and starts again from zero. Start must find
 * the label first; without one the text is still kept and PlainText hands it out.
 */
#include "kit/FPSDisplay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"

namespace WickerTools {

void FPSDisplay::Start() { TextLabel.Reset(gameObject().GetComponent<Engine::TextLabel>()); }

Engine::Color FPSDisplay::ColorFor(int fps) {
    if (fps > 24) return {0.f, 1.f, 0.f, 1.f};
    if (fps >= 15) return {1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
    return {1.f, 0.f, 0.f, 1.f};
}

// The frame that reports is not itself counted: at 1/64 s per frame, 32 frames fill 0.5 s and the
// 33rd shows 32 / 0.5 = 64.
void FPSDisplay::Update() {
    if (ElapsedTime < MeasureInterval) {
        ++FramesCount;
        ElapsedTime += Engine::Time::UnscaledDeltaTime();
        return;
    }
    // A measuring interval of 0 or less (set in the editor) leaves no time to divide by.
    const int fps = ElapsedTime > 0 ? static_cast<int>(static_cast<float>(FramesCount) / ElapsedTime) : 0;
    m_text = std::to_string(fps) + " FPS";
    m_color = ColorFor(fps);
    if (Engine::TextLabel* label = TextLabel.Get()) {
        label->SetText(m_text);
        label->SetColor(m_color);
    }
    ElapsedTime = 0;
    FramesCount = 0;
}

std::optional<std::string> FPSDisplay::PlainText() const {
    if (TextLabel.IsValid() || m_text.empty()) return std::nullopt;
    return m_text;
}

}  // namespace WickerTools
