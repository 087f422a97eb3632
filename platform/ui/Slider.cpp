/*
 * Keeps a value between two limits and shows it by stretching the anchors of a fill rectangle.
 * Value changes meet in Set, which clamps, rounds, drops an unchanged value and updates the fill
 * before it raises the event. Presses and drags arrive there as a fraction of the slider's width.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}
void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Ordering the limits first lets minValue be the larger one, since std::clamp needs low <=
    // high.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* rt) {
    fill_ = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (auto* f = fill_.Get()) {
        f->SetAnchors({0, 0}, {normalizedValue(), 1});
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !rt->LaidOut() || rt->WindowRect().w <= 0) return;
    // At x = 150 on a slider starting at 100 and 200 wide, the fraction is 0.25.
    SetNormalizedValue((e.position.x - rt->WindowRect().x) / rt->WindowRect().w);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

}  // namespace Engine
