#include "kit/ObjectJson.h"

#include "platform/serial/Utf8.h"
#include "platform/text/NumberFormat.h"

#include <cmath>

namespace WickerTools::ObjectJsonDetail {
namespace {

template <class T>
void AppendReal(std::string& out, T value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    std::string text = Engine::NumberFormat::ToString(value);
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    out += text;
}

}  // namespace

void ObjectFormat::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string safe = Engine::Utf8::Repair(text);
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
                } else if (u == 0xC2 && i + 1 < safe.size() && static_cast<unsigned char>(safe[i + 1]) == 0x85) {
                    out += "\\u0085";
                    ++i;
                } else if (u == 0xE2 && i + 2 < safe.size() && static_cast<unsigned char>(safe[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(safe[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(safe[i + 2]) == 0xA9)) {
                    out += static_cast<unsigned char>(safe[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                    i += 2;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void ObjectFormat::AppendDouble(std::string& out, double value) { AppendReal(out, value); }
void ObjectFormat::AppendFloat(std::string& out, float value) { AppendReal(out, value); }

bool ReadReal(JsonView json, double& out) {
    if (json.GetDouble(out)) return true;
    const std::string* text = json.GetString();
    if (!text) return false;
    if (*text == "NaN")
        out = std::nan("");
    else if (*text == "Infinity")
        out = HUGE_VAL;
    else if (*text == "-Infinity")
        out = -HUGE_VAL;
    else
        return false;
    return true;
}

void ReadState::WrongType(JsonView json, std::string_view typeName, const Path& at) {
    std::string shown;
    if (json.IsNull())
        shown = "null";
    else if (json.IsArray())
        shown = "[...]";
    else if (json.IsObject())
        shown = "{...}";
    else if (const std::string* text = json.GetString())
        shown = "\"" + *text + "\"";
    else if (bool b = false; json.GetBool(b))
        shown = b ? "true" : "false";
    else if (double d = 0; json.GetDouble(d))
        shown = Engine::NumberFormat::ToString(d);
    error = "Error converting value " + shown + " to type '" + std::string(typeName) + "'. Path '" + at.Text() + "'.";
}

}  // namespace WickerTools::ObjectJsonDetail
