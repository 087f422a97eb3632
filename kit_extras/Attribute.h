#pragma once

#include "kit_extras/AttributeModifier.h"

#include <cstdint>

namespace WickerTools {

// A bounded numeric value of a unit: current value with a minimum and a
// maximum, keyed by an id above 0. Copied by value; the rules below change
// only this copy (an AttributeSet stores it back).
struct Attribute {
    std::int32_t id = 0;
    float minValue = 0;
    float maxValue = 0;
    float currentValue = 0;

    bool IsValid() const { return id > 0; }

    // The value rules: ADD, SET or MULTIPLY the current value, then the bounds step.
    bool ApplyAttributeMF(const AttributeModifier& mf);
    // The maximum rules: ADD, SET or MULTIPLY the maximum; CLAMP refills the current value.
    bool ApplyAttributeMaxValueMF(const AttributeModifier& mf);

    void AddValue(float value, bool clamp, bool overflowAllowed);
    void SetValue(float value, bool clamp, bool overflowAllowed);
    void MultiplyValue(float value, bool clamp, bool overflowAllowed, bool roundToInt);
    // Only the bounds step: CLAMP into [min, max], else the range follows the
    // value (the maximum only without OVERFLOW).
    void ClampValue(bool clamp, bool overflowAllowed);

    bool operator==(const Attribute&) const = default;

private:
    bool CheckModifier(const AttributeModifier& mf) const;
};

}  // namespace WickerTools
