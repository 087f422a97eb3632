/*
 * Moves the object up and fades its labels frame by frame, then switches itself off.
 */
#include "castle/RiseAndFade.h"

#include "castle/DamageText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>

void RiseAndFade::Start() { startY_ = transform().localPosition().y; }

void RiseAndFade::Update() {
    elapsed_ += Engine::Time::DeltaTime();
    // Progress from 0 to 1; a duration of zero or less ends the motion in the first update.
    const float t = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    Engine::Vector3 at = transform().localPosition();
    at.y = startY_ + height * t;
    transform().SetLocalPosition(at);
    if (fade)
        for (Engine::TextLabel* label : gameObject().GetComponentsInChildren<Engine::TextLabel>(true)) {
            Engine::Color c = label->color();
            // Full until t = 0.5, then falling: t = 0.75 gives 0.5.
            c.a = std::clamp(2.0f * (1.0f - t), 0.0f, 1.0f);
            label->SetColor(c);
        }
    if (t >= 1.0f) {
        // Stops further updates, so the end is handled once.
        SetEnabled(false);
        if (auto* text = GetComponent<DamageText>()) text->Destroy();
    }
}
