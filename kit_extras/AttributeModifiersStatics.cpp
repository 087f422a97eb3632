/*
 * Reads modifiers from text and computes new ones from existing ones, without changing its inputs.
 * FromString splits the text into fields and leaves the type and the flags to ParseType and
 * ParseFlag, which try names before numbers. Combined folds a list through Combine. Failures to
 * read or combine come back as the default modifier, which IsValid refuses because its type is
 * NONE.
 */
#include "kit_extras/AttributeModifiersStatics.h"

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/NumberParse.h"

#include <algorithm>
#include <array>
#include <string>

namespace WickerTools {

namespace {
using Type = AttributeModifier::EModifierType;

// Gives one piece more than there are separators, empty pieces included: "a||b" gives "a", "" and
// "b". The pieces are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

const Engine::EnumNames<Type>& Types() {
    static const Engine::EnumNames<Type> kTypes{
        {Type::NONE, "NONE"}, {Type::ADD, "ADD"}, {Type::MULTIPLY, "MULTIPLY"}, {Type::SET, "SET"}};
    return kTypes;
}
constexpr std::array<std::pair<std::string_view, std::int32_t>, 9> kFlags{{
    {"NONE", AttributeModifier::NONE},
    {"CLAMP", AttributeModifier::CLAMP},
    {"CRIT", AttributeModifier::CRIT},
    {"FIRE", AttributeModifier::FIRE},
    {"ICE", AttributeModifier::ICE},
    {"ROUND", AttributeModifier::ROUND},
    {"RANGE", AttributeModifier::RANGE},
    {"MELEE", AttributeModifier::MELEE},
    {"OVERFLOW", AttributeModifier::OVERFLOW},
}};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string_view AttributeModifier::TypeName(EModifierType type) {
    // A type number without a name gives an empty view.
    return Types().Find(type).value_or(std::string_view{});
}

// Enum texts read as their names (case-sensitive, blanks around allowed) or
// as numbers; a number need not name a member.
std::optional<AttributeModifier::EModifierType> AttributeModifier::ParseType(std::string_view text) {
    const std::string_view t = Trim(text);
    if (auto named = Types().Parse(t)) return named;
    // The number is not checked against the enum: "2" gives MULTIPLY, while "9" gives a type that
    // IsValid accepts and the Attribute rules later refuse.
    if (auto n = Engine::NumberParse::ParseInt(t)) return static_cast<EModifierType>(*n);
    return std::nullopt;
}

// One flag: a name or a number (the caller splits a list on commas).
std::optional<std::int32_t> AttributeModifier::ParseFlag(std::string_view text) {
    const std::string_view t = Trim(text);
    for (const auto& [name, value] : kFlags)
        if (name == t) return value;
    // A number may carry several flags at once: "5" is CLAMP and FIRE together.
    if (auto n = Engine::NumberParse::ParseInt(t)) return *n;
    return std::nullopt;
}

bool AttributeModifiersStatics::IsValid(const AttributeModifier& mf) {
    return mf.type != Type::NONE && mf.attribute != -1;
}

AttributeModifier AttributeModifiersStatics::Combine(const AttributeModifier& one, const AttributeModifier& two) {
    if (!IsValid(one) || !IsValid(two) || one.attribute != two.attribute) return {};
    if (one.type == Type::SET || two.type == Type::SET) {
        Engine::Log::Error("Don't allow to combine SET type Attribute Modifiers!");
        return {};
    }
    // Starting from a copy of one keeps its type and attribute, so the order of the arguments
    // matters for mixed types: ADD 2 with MULTIPLY 3 gives ADD 6, the other way round MULTIPLY 6.
    AttributeModifier out = one;
    out.value = (one.type == Type::ADD && two.type == Type::ADD) ? one.value + two.value : one.value * two.value;
    out.flags = one.flags | two.flags;
    return out;
}

AttributeModifier AttributeModifiersStatics::Combined(const AttributeModifier& mf,
                                                      const std::vector<AttributeModifier>* list) {
    if (!list || !IsValid(mf)) return mf;
    AttributeModifier result = mf;
    // Once a step fails, result is the default modifier and the later steps fail too, so a single
    // entry for another attribute empties the whole result.
    for (const AttributeModifier& m : *list) result = Combine(result, m);
    return result;
}

AttributeModifier AttributeModifiersStatics::Revert(const AttributeModifier& mf) {
    if (!IsValid(mf)) return mf;
    AttributeModifier out = mf;
    switch (mf.type) {
        case Type::MULTIPLY:
            // 1 / 0 has no usable result, so the modifier is returned unchanged after the error,
            // as it is for SET. Flags are kept in all cases.
            if (mf.value == 0.f)
                Engine::Log::Error("Multiply value is 0!");
            else
                out.value = 1.f / mf.value;
            break;
        case Type::ADD:
            out.value = -mf.value;
            break;
        default: {
            Engine::Log::Error(Engine::CompositeFormat::Format(
                "Unable to generate Revert for AttributeModifier type: {0}", Types().Name(mf.type)));
            break;
        }
    }
    return out;
}

AttributeModifier AttributeModifiersStatics::FromString(std::string_view text) {
    if (text.empty()) return {};
    const std::vector<std::string_view> fields = Split(text, '|');
    // The flags field is optional; id, type and value are required.
    if (fields.size() < 3) return {};
    const auto id = Engine::NumberParse::ParseInt(fields[0]);
    const auto type = AttributeModifier::ParseType(fields[1]);
    if (!id || !type) return {};
    std::string number(fields[2]);
    // Accepts a decimal comma, so "1,5" reads as 1.5. This cannot clash with the commas between
    // flags, which sit in a later field.
    std::replace(number.begin(), number.end(), ',', '.');
    const auto value = Engine::NumberParse::ParseFloat(number);
    if (!value) return {};
    AttributeModifier mf;
    mf.attribute = *id;
    mf.type = *type;
    mf.value = *value;
    // Flags are read only with exactly four fields; a fifth field leaves them at 0. Unknown flag
    // names are skipped without failing the rest.
    if (fields.size() == 4)
        for (std::string_view piece : Split(fields[3], ','))
            if (auto flag = AttributeModifier::ParseFlag(piece)) mf.flags |= *flag;
    return mf;
}

}  // namespace WickerTools
