#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace WickerTools {

// One change to an attribute: add to, multiply or set the current value (or
// the maximum) of the attribute with id `attribute`. The flags CLAMP, ROUND
// and OVERFLOW change how it applies; the others are tags for listeners.
struct AttributeModifier {
    enum class EModifierType : std::int32_t { NONE = 0, ADD = 1, MULTIPLY = 2, SET = 3 };
    enum EPayloadFlags : std::int32_t {
        NONE = 0,
        CLAMP = 1,
        CRIT = 2,
        FIRE = 4,
        ICE = 8,
        ROUND = 16,
        RANGE = 32,
        MELEE = 64,
        OVERFLOW = 128,
    };

    std::int32_t attribute = 0;
    EModifierType type = EModifierType::NONE;
    float value = 0;
    std::int32_t flags = NONE;

    bool operator==(const AttributeModifier&) const = default;

    static std::string_view TypeName(EModifierType type);
    static std::optional<EModifierType> ParseType(std::string_view text);
    static std::optional<std::int32_t> ParseFlag(std::string_view text);
};

}  // namespace WickerTools
