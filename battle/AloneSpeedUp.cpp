/*
 * Adds a speed effect to the EffectControl found by Start while the unit is alone, driven by the
 * two alone messages.
 */
#include "battle/AloneSpeedUp.h"

#include "battle/EffectControl.h"
#include "platform/core/GameObject.h"

void AloneSpeedUp::Start() { effectControl = gameObject().GetComponentInParent<EffectControl>(); }

void AloneSpeedUp::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnTriggerAloneStart") OnTriggerAloneStart();
    if (name == "OnTriggerAloneEnd") OnTriggerAloneEnd();
}

void AloneSpeedUp::OnTriggerAloneStart() {
    if (EffectControl* effects = effectControl.Get()) effects->AddEffect("Speed", speedUpAmount, EffectControl::kNever);
}

void AloneSpeedUp::OnTriggerAloneEnd() {
    // Names the amount used when adding, so speedUpAmount must not change in between.
    if (EffectControl* effects = effectControl.Get()) effects->RemoveConstantEffect("Speed", speedUpAmount);
}
