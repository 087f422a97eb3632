/*
 * Writes strings and real numbers as object-graph JSON, reads reals back, and words the error for
 * a value of the wrong type. AppendReal and ReadReal must agree on the quoted words for non-finite
 * numbers, or a stored value could not be read again.
 */
#include "kit/ObjectJson.h"

#include "platform/text/NumberFormat.h"

#include <cmath>

namespace WickerTools::ObjectJsonDetail {
namespace {

template <class T>
void AppendReal(std::string& out, T value) {
    // JSON has no literal for NaN or infinity, so they are written as strings.
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    std::string text = Engine::NumberFormat::ToString(value);
    // A text with neither a point nor an exponent gets ".0", so "2" becomes "2.0" while "1E+20"
    // stays as it is.
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    out += text;
}

}  // namespace

void ObjectFormat::AppendString(std::string& out, std::string_view text) {
    Engine::JsonDetail::AppendQuoted(out, text, true);
}

void ObjectFormat::AppendDouble(std::string& out, double value) { AppendReal(out, value); }
void ObjectFormat::AppendFloat(std::string& out, float value) { AppendReal(out, value); }

bool ReadReal(JsonView json, double& out) {
    if (json.GetDouble(out)) return true;
    const std::string* text = json.GetString();
    if (!text) return false;
    // The match is exact: "nan" or a number in quotes is refused.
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
    // A non-empty error is what makes Failed true, so setting it also stops the reading of further
    // members and elements.
    error = "Error converting value " + shown + " to type '" + std::string(typeName) + "'. Path '" + at.Text() + "'.";
}

}  // namespace WickerTools::ObjectJsonDetail
