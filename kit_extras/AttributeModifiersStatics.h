#pragma once

#include "kit_extras/AttributeModifier.h"

#include <string_view>
#include <vector>

namespace WickerTools {

// Stateless operations on modifiers: flag tests, combining, reverting and
// the "id|TYPE|value|FLAG,FLAG" text form.
class AttributeModifiersStatics {
public:
    static bool IsValid(const AttributeModifier& mf);
    static bool ClampAttribute(const AttributeModifier& mf) { return Has(mf, AttributeModifier::CLAMP); }
    static bool Crit(const AttributeModifier& mf) { return Has(mf, AttributeModifier::CRIT); }
    static bool RoundToInt(const AttributeModifier& mf) { return Has(mf, AttributeModifier::ROUND); }
    static bool Overflow(const AttributeModifier& mf) { return Has(mf, AttributeModifier::OVERFLOW); }

    // Same attribute, no SET: ADD+ADD sums, anything else multiplies; flags OR-ed.
    static AttributeModifier Combine(const AttributeModifier& one, const AttributeModifier& two);
    // Left fold of Combine starting with mf; mf itself for a missing list or an invalid mf.
    static AttributeModifier Combined(const AttributeModifier& mf, const std::vector<AttributeModifier>* list);
    // The opposite change: 1 / value for MULTIPLY, -value for ADD; SET cannot be reverted.
    static AttributeModifier Revert(const AttributeModifier& mf);

    // The text form; the empty modifier for anything that does not read.
    static AttributeModifier FromString(std::string_view text);

private:
    static bool Has(const AttributeModifier& mf, AttributeModifier::EPayloadFlags flag) {
        return (mf.flags & flag) != 0;
    }
};

}  // namespace WickerTools
