#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue, shown by the fill rectangle's right
// anchor and set by pressing or dragging along the slider.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Event<float> onValueChanged;

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* rt);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(const PointerEventData& e);
    float value_ = 0;
    Ref<RectTransform> fill_;
};

}  // namespace Engine
