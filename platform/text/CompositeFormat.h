#pragma once

#include "platform/text/NumberCulture.h"
#include "platform/text/NumberFormat.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A value that writes itself for a format item's format string ("{0:%m}"),
// like .NET's IFormattable. Nothing means the format is bad.
class Formattable {
public:
    virtual ~Formattable() = default;
    virtual std::optional<std::string> Format(std::string_view format, const NumberCulture& culture) const = 0;
};

// One argument of a composite format: an integer, a float or double (with its
// own number text), a string, a char, a bool ("True"/"False"), nothing (a null
// C string, written as ""), or a Formattable, which must outlive the argument.
class FormatArg {
public:
    FormatArg() = default;
    template <PlainInteger T>
    FormatArg(T value) : kind_(Kind::Integer), integer_(IntegerValue::Of(value)) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(bool value) : kind_(Kind::Text), text_(value ? "True" : "False") {}
    FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}
    FormatArg(const char* value) : kind_(value ? Kind::Text : Kind::None), text_(value ? value : "") {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const Formattable& value) : kind_(Kind::Custom), custom_(&value) {}

    // The text for a format item's format string; nothing when the format is bad.
    // Strings, chars and bools ignore the format, as in .NET.
    std::optional<std::string> Format(std::string_view format, const NumberCulture& culture) const;

private:
    enum class Kind { None, Integer, Float, Double, Text, Custom };
    Kind kind_ = Kind::None;
    IntegerValue integer_;
    float float_ = 0;
    double double_ = 0;
    std::string text_;
    const Formattable* custom_ = nullptr;
};

// .NET composite formatting (String.Format): "{index[,alignment][:format]}"
// items, "{{" and "}}" for braces. A positive alignment pads on the left, a
// negative one on the right, counting UTF-16 units. An item's format ends at
// the first "}" and may not hold "{". A bad format (unmatched brace, bad
// item, index past the arguments, a format the argument refuses) logs an
// error and gives the format text unchanged.
class CompositeFormat {
public:
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return Format(NumberCulture::Invariant(), format, args...);
    }
    template <class... Args>
    static std::string Format(const NumberCulture& culture, std::string_view format, const Args&... args) {
        const std::initializer_list<FormatArg> list{FormatArg(args)...};
        return FormatList(culture, format, std::span<const FormatArg>(list.begin(), list.size()));
    }
    static std::string FormatList(const NumberCulture& culture, std::string_view format,
                                  std::span<const FormatArg> args);
    // Nothing for a bad format; nothing is logged.
    static std::optional<std::string> TryFormatList(const NumberCulture& culture, std::string_view format,
                                                    std::span<const FormatArg> args);
};

}  // namespace Engine
