/*
 * Reads JSON through nlohmann's parser and writes it by appending text directly, without building
 * a tree. JsonDocument owns the parsed tree and JsonView is a bare pointer into it, so views must
 * not outlive the document, and views of inner values end with the next Parse. Getters refuse a
 * value of the wrong kind and leave the output untouched. ReadContext collects the paths of such
 * values, spelled out from a chain of PathNodes.
 */
#include "platform/serial/JsonRecord.h"

#include "platform/core/Log.h"
#include "platform/serial/Utf8.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <exception>

namespace Engine::JsonDetail {
namespace {

using Json = nlohmann::json;

// The cast is unchecked: the pointer must be that of a live Json value.
const Json& Node(const void* node) { return *static_cast<const Json*>(node); }

// std::to_chars ignores the locale, so the decimal separator is a point everywhere. For reals it
// writes the shortest text that reads back as the same value.
template <class T>
void AppendNumber(std::string& out, T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
}

// T stays float for floats: widened to double, 0.1f would come out as 0.10000000149011612 instead
// of 0.1.
template <class T>
void AppendReal(std::string& out, T value) {
    // JSON has no spelling for NaN or infinity, and writing one would make the whole text
    // unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("JSON: a non-finite number was written as 0");
        out.push_back('0');
        return;
    }
    // "-0" would read back as the integer 0.
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    AppendNumber(out, value);
}

// Exact conversion of an integral double to int64, or nothing.
bool IntegralDouble(double value, double min, double max) {
    // The upper limit is exclusive because 2^63 and 2^64 are exact doubles while the largest
    // integers just below them are not. With an inclusive limit, 2^63 would pass and overflow the
    // cast.
    return std::isfinite(value) && std::trunc(value) == value && value >= min && value < max;
}

}  // namespace

struct JsonDocument::Impl {
    Json root;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    try {
        impl_->root = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        // A failed parse leaves a null root, so values from an earlier text cannot be read by
        // mistake.
        impl_->root = Json();
        error = e.what();
        return false;
    }
}

JsonView JsonDocument::Root() const { return JsonView(&impl_->root); }

bool JsonView::IsNull() const { return Node(node_).is_null(); }
bool JsonView::IsArray() const { return Node(node_).is_array(); }
bool JsonView::IsObject() const { return Node(node_).is_object(); }

bool JsonView::GetBool(bool& out) const {
    const Json& j = Node(node_);
    if (!j.is_boolean()) return false;
    out = *j.get_ptr<const Json::boolean_t*>();
    return true;
}

bool JsonView::GetInt64(std::int64_t& out) const {
    const Json& j = Node(node_);
    // Unsigned first: the signed accessor also answers for unsigned values.
    if (const auto* v = j.get_ptr<const Json::number_unsigned_t*>()) {
        // Larger values do not fit; the cast would turn 2^63 into a negative number.
        if (*v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(*v);
        return true;
    }
    if (const auto* v = j.get_ptr<const Json::number_integer_t*>()) {
        out = *v;
        return true;
    }
    if (const auto* v = j.get_ptr<const Json::number_float_t*>()) {
        // A number written as 5.0 or 1e3 is stored as a double and still accepted, as 5 or 1000;
        // 2.5 is refused.
        if (!IntegralDouble(*v, -9223372036854775808.0, 9223372036854775808.0)) return false;
        out = static_cast<std::int64_t>(*v);
        return true;
    }
    return false;
}

bool JsonView::GetUInt64(std::uint64_t& out) const {
    const Json& j = Node(node_);
    if (const auto* v = j.get_ptr<const Json::number_unsigned_t*>()) {
        out = *v;
        return true;
    }
    if (const auto* v = j.get_ptr<const Json::number_integer_t*>()) {
        // The parser stores integers without a minus sign as unsigned, so what arrives here is
        // negative, or 0 from "-0".
        if (*v < 0) return false;
        out = static_cast<std::uint64_t>(*v);
        return true;
    }
    if (const auto* v = j.get_ptr<const Json::number_float_t*>()) {
        if (!IntegralDouble(*v, 0.0, 18446744073709551616.0)) return false;
        out = static_cast<std::uint64_t>(*v);
        return true;
    }
    return false;
}

bool JsonView::GetDouble(double& out) const {
    const Json& j = Node(node_);
    if (!j.is_number()) return false;
    // Integers are accepted too, but beyond 2^53 they may be rounded.
    out = j.get<double>();
    return true;
}

// The string belongs to the tree and is not copied; any other kind of value gives nullptr.
const std::string* JsonView::GetString() const { return Node(node_).get_ptr<const Json::string_t*>(); }

std::size_t JsonView::Size() const {
    const Json& j = Node(node_);
    // Objects also give 0, although the library would count their members, so a loop over At never
    // runs on one.
    return j.is_array() ? j.size() : 0;
}

// The library does not check the index here, so it must be below Size().
JsonView JsonView::At(std::size_t index) const { return JsonView(&Node(node_)[index]); }

std::optional<JsonView> JsonView::Find(std::string_view key) const {
    const Json& j = Node(node_);
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return JsonView(&*it);
}

// The library's default object is a sorted map, so keys come in sorted order, not in the order of
// the text, and a repeated key is listed once.
std::vector<std::string> JsonView::Keys() const {
    std::vector<std::string> keys;
    const Json& j = Node(node_);
    if (!j.is_object()) return keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Follows the parent links from the leaf to the root and prints them in reverse, so the parents
// must still be alive. The keys "items", index 2 and "name" give items[2].name: a dot goes before
// a key only when something precedes it, and never before an index.
std::string PathNode::Text() const {
    std::vector<const PathNode*> chain;
    for (const PathNode* node = this; node; node = node->parent) chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathNode& node = **it;
        if (node.isIndex) {
            path += '[';
            path += std::to_string(node.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += node.key;
        }
    }
    return path;
}

void ReadContext::WrongType(const PathNode& at) { result.wrongTypes.push_back(at.Text()); }

void AppendQuoted(std::string& out, std::string_view text, bool escapeLineSeparators) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Valid text is used in place; only malformed UTF-8 costs a repaired copy.
    const std::string repaired = Utf8::IsValid(text) ? std::string() : Utf8::Repair(text);
    const std::string_view safe = repaired.empty() ? text : std::string_view(repaired);
    // Reads past the end give 0, which matches none of the bytes tested below, so looking ahead
    // needs no length check.
    auto byte = [&](size_t i) { return i < safe.size() ? static_cast<unsigned char>(safe[i]) : 0u; };
    out.push_back('"');
    for (size_t i = 0; i < safe.size(); ++i) {
        const char c = safe[i];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[(u >> 4) & 0xF]);
                    out.push_back(kHex[u & 0xF]);
                } else if (escapeLineSeparators && u == 0xC2 && byte(i + 1) == 0x85) {
                    // C2 85 is the UTF-8 form of U+0085. The extra step skips its second byte,
                    // which would otherwise be copied after the escape.
                    out += "\\u0085";
                    ++i;
                } else if (escapeLineSeparators && u == 0xE2 && byte(i + 1) == 0x80 &&
                           (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
                    // The last byte alone tells the two separators apart: A8 is U+2028 and A9 is
                    // U+2029.
                    out += byte(i + 2) == 0xA8 ? "\\u2028" : "\\u2029";
                    i += 2;
                } else {
                    // Other bytes pass unchanged, so non-ASCII text stays UTF-8 and is not
                    // escaped.
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// JSON allows the line separators raw, so they are left as they are.
void RecordFormat::AppendString(std::string& out, std::string_view text) { AppendQuoted(out, text, false); }

void AppendInt(std::string& out, std::int64_t value) { AppendNumber(out, value); }
void AppendUInt(std::string& out, std::uint64_t value) { AppendNumber(out, value); }
void RecordFormat::AppendFloat(std::string& out, float value) { AppendReal(out, value); }
void RecordFormat::AppendDouble(std::string& out, double value) { AppendReal(out, value); }

}  // namespace Engine::JsonDetail
