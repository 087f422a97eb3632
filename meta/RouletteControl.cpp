/*
 * Turns a wheel to a chosen slot and reports it. Run fixes the target angle and the speed;
 * messages arriving by name then start the per-frame Adjust routine and raise OnEnd. Angle and
 * SetAngle go through the wheel's transform, which LayoutRim reads in every late update to place
 * the slots.
 */
#include "meta/RouletteControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float RouletteControl::ShortestAngle(float from, float to) {
    float x = to - from;
    // The floor wraps the difference into one turn, a negative one too: 350 to 10 gives -340, then
    // 20. From 0 to 270 the result is 270, then -90.
    x = std::clamp(x - std::floor(x / 360.f) * 360.f, 0.f, 360.f);
    return x > 180.f ? x - 360.f : x;
}

float RouletteControl::Angle() const {
    const Engine::RectTransform* wheel = rectTransformRoulette.Get();
    return wheel ? wheel->transform().localRotation() : 0.f;
}

void RouletteControl::Run(int position) {
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Play");
    selectPrize = position;
    // With 8 slots, slot 6 is at 270 degrees. From angle 0 that is a turn of -90, so over 3
    // seconds the speed is 30 degrees a second.
    selectAngle = 360.f / static_cast<float>(std::max(1, countSlots)) * static_cast<float>(position);
    const float d = ShortestAngle(Angle(), selectAngle);
    speedRotate = std::abs(d / timeAdjustment);
}

void RouletteControl::PositionAdjustment() { StartCoroutine(Adjust()); }

Engine::Routine RouletteControl::Adjust() {
    while (Angle() != selectAngle) {
        const float step = speedRotate * Engine::Time::DeltaTime();
        const float d = ShortestAngle(Angle(), selectAngle);
        // Within a step (or no step left): the slot's angle exactly.
        SetAngle(std::abs(d) <= step ? selectAngle : Angle() + (d > 0 ? step : -step));
        co_await Engine::NextFrame{};
    }
}

void RouletteControl::End() { OnEnd.Invoke(selectPrize); }

void RouletteControl::OnMessage(std::string_view name, const std::any& /*arg*/) {
    if (name == "PositionAdjustment") PositionAdjustment();
    if (name == "End") End();
}

void RouletteControl::SetAngle(float degrees) {
    if (Engine::RectTransform* wheel = rectTransformRoulette.Get()) wheel->transform().SetLocalRotation(degrees);
    angleAdjustment = degrees;
}

void RouletteControl::LateUpdate() { LayoutRim(); }

void RouletteControl::LayoutRim() {
    Engine::RectTransform* wheel = rectTransformRoulette.Get();
    if (!wheel || rimRadius <= 0) return;
    const float slot = 360.f / static_cast<float>(std::max(1, countSlots));
    int i = 0;
    for (const auto& child : wheel->transform().Children()) {
        // A slot whose own angle equals the wheel's gets a = 0, the top of the rim. The index
        // advances for each child, even one without a RectTransform.
        const float a = (Angle() - slot * static_cast<float>(i++)) * std::numbers::pi_v<float> / 180.f;
        if (auto* r = child->GetComponent<Engine::RectTransform>())
            r->SetAnchoredPosition({-rimRadius * std::sin(a), rimRadius * std::cos(a)});
    }
}
