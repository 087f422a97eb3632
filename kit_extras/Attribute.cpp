/*
 * Applies one modifier to a bounded value or to its maximum. Both entry points first run
 * CheckModifier, which logs and refuses a modifier that is invalid or meant for another id, then
 * switch on the type. The value path ends in ClampValue, where the bounds either limit the value
 * or move with it; the maximum path skips that step and does its own rounding and refill.
 */
#include "kit_extras/Attribute.h"

#include "kit_extras/AttributeModifiersStatics.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Rounding.h"

namespace WickerTools {

namespace {
constexpr std::string_view kBadParameters = "ApplyAttributeMF -> Bad Parameters!";
using Type = AttributeModifier::EModifierType;
}  // namespace

bool Attribute::CheckModifier(const AttributeModifier& mf) const {
    if (!AttributeModifiersStatics::IsValid(mf)) {
        Engine::Log::Error(kBadParameters);
        return false;
    }
    if (mf.attribute != id) {
        Engine::Log::Error(Engine::CompositeFormat::Format(
            "Trying to apply wrong modifier to the attribute!  MF: {0}  ATTRIB: {1} ", mf.attribute, id));
        Engine::Log::Error(kBadParameters);
        return false;
    }
    return true;
}

bool Attribute::ApplyAttributeMF(const AttributeModifier& mf) {
    if (!CheckModifier(mf)) return false;
    const bool clamp = AttributeModifiersStatics::ClampAttribute(mf);
    const bool overflow = AttributeModifiersStatics::Overflow(mf);
    switch (mf.type) {
        case Type::ADD:
            AddValue(mf.value, clamp, overflow);
            break;
        case Type::SET:
            SetValue(mf.value, clamp, overflow);
            break;
        case Type::MULTIPLY:
            MultiplyValue(mf.value, clamp, overflow, AttributeModifiersStatics::RoundToInt(mf));
            break;
        // Reached by type numbers without a name, which IsValid lets through because the only type
        // it refuses is NONE.
        default:
            Engine::Log::Error(kBadParameters);
            return false;
    }
    return true;
}

bool Attribute::ApplyAttributeMaxValueMF(const AttributeModifier& mf) {
    if (!CheckModifier(mf)) return false;
    switch (mf.type) {
        case Type::SET:
            maxValue = mf.value;
            break;
        case Type::ADD:
            maxValue = maxValue + mf.value;
            break;
        case Type::MULTIPLY:
            maxValue = maxValue * mf.value;
            break;
        default:
            Engine::Log::Error(kBadParameters);
            return false;
    }
    // ROUND counts for ADD and SET too here, while the value path rounds only MULTIPLY. It comes
    // before the refill so that the current value gets the rounded maximum: 10 * 1.25 = 12.5
    // becomes 12.
    if (AttributeModifiersStatics::RoundToInt(mf))
        maxValue = static_cast<float>(Engine::RoundHalfToEven(static_cast<double>(maxValue)));
    if (AttributeModifiersStatics::ClampAttribute(mf)) currentValue = maxValue;
    return true;
}

void Attribute::AddValue(float value, bool clamp, bool overflowAllowed) {
    currentValue = currentValue + value;
    ClampValue(clamp, overflowAllowed);
}

void Attribute::SetValue(float value, bool clamp, bool overflowAllowed) {
    currentValue = value;
    ClampValue(clamp, overflowAllowed);
}

void Attribute::MultiplyValue(float value, bool clamp, bool overflowAllowed, bool roundToInt) {
    // For 0 only the multiplication is skipped: the bounds step still runs and ApplyAttributeMF
    // returns true, so an AttributeSet stores and reports the attribute.
    if (value == 0.f) {
        Engine::Log::Error("Multiply attribute bu 0 is not allowed yet:)");
    } else {
        currentValue = currentValue * value;
        if (roundToInt) currentValue = static_cast<float>(Engine::RoundHalfToEven(static_cast<double>(currentValue)));
    }
    ClampValue(clamp, overflowAllowed);
}

// With a range of 0 to 10 and a current value of 13, CLAMP gives 10, OVERFLOW keeps 13 over a
// maximum of 10, and neither flag raises the maximum to 13. CLAMP wins if both are set. A value
// under the minimum lowers the minimum even with OVERFLOW.
void Attribute::ClampValue(bool clamp, bool overflowAllowed) {
    if (clamp) {
        if (currentValue < minValue) currentValue = minValue;
        if (currentValue > maxValue) currentValue = maxValue;
        return;
    }
    if (currentValue < minValue) minValue = currentValue;
    if (currentValue > maxValue && !overflowAllowed) maxValue = currentValue;
}

}  // namespace WickerTools
