/*
 * Expands .NET-style items such as {0,8:format} in one pass from left to right. Each item is
 * parsed in full, its argument formats itself, and the result is padded and appended. A single
 * error discards the output: TryFormatList then returns nothing, while FormatList logs it and
 * returns the format string unchanged.
 */
#include "platform/text/CompositeFormat.h"

#include "platform/core/Log.h"

namespace Engine {
namespace {

// Index and alignment stay below this, as in .NET.
constexpr int ItemLimit = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length in UTF-16 units of UTF-8 text.
int Utf16Length(std::string_view text) {
    int n = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing. A four-byte character needs a surrogate pair
        // and counts 2; "é", two bytes long, counts 1.
        if ((byte & 0xC0) != 0x80) n += byte >= 0xF0 ? 2 : 1;
    }
    return n;
}

}  // namespace

std::optional<std::string> FormatArg::Format(std::string_view format, const NumberCulture& culture) const {
    switch (kind_) {
        case Kind::Integer:
            return NumberFormat::TryFormat(integer_, format, culture);
        case Kind::Float:
            return NumberFormat::TryFormat(float_, format, culture);
        case Kind::Double:
            return NumberFormat::TryFormat(double_, format, culture);
        case Kind::Text:
            // Text ignores the item format, so no format given for it can fail.
            return text_;
        case Kind::Custom:
            return custom_->Format(format, culture);
        case Kind::None:
            break;
    }
    return std::string();
}

std::optional<std::string> CompositeFormat::TryFormatList(const NumberCulture& culture, std::string_view format,
                                                          std::span<const FormatArg> args) {
    std::string out;
    const size_t n = format.size();
    size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    const auto readNumber = [&](int& value) {
        if (i >= n || !IsDigit(format[i])) return false;
        value = 0;
        while (i < n && IsDigit(format[i])) {
            value = value * 10 + (format[i++] - '0');
            // Checked after each digit, so the value stays below 10,000,000 and cannot overflow an
            // int however many digits follow.
            if (value >= ItemLimit) return false;
        }
        return true;
    };

    while (i < n) {
        const char ch = format[i++];
        if (ch == '}') {
            // Doubled braces stand for one. "{{{0}}}" reads as "{{", "{0}", "}}" and gives the
            // argument in single braces.
            if (i < n && format[i] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i < n && format[i] == '{') {
            out += '{';
            ++i;
            continue;
        }

        int index = 0;
        // Spaces are skipped after the index but not before it, so "{0 }" is accepted and "{ 0}"
        // is an error.
        if (!readNumber(index)) return std::nullopt;
        skipSpaces();
        int width = 0;
        bool leftAligned = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && format[i] == '-') {
                leftAligned = true;
                ++i;
            }
            if (!readNumber(width)) return std::nullopt;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            // The item format runs to the first "}" and has no brace escapes; "{0:}" gives an
            // empty format, just like "{0}".
            while (i < n && format[i] != '}') {
                if (format[i] == '{') return std::nullopt;
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') return std::nullopt;
        ++i;
        if (static_cast<size_t>(index) >= args.size()) return std::nullopt;

        const std::optional<std::string> text = args[index].Format(itemFormat, culture);
        if (!text) return std::nullopt;
        // With width 5, "ab" gets 3 spaces: in front for {0,5}, behind for {0,-5}. Text longer
        // than the width gives a negative pad and is written whole, not cut.
        const int pad = width - Utf16Length(*text);
        if (pad > 0 && !leftAligned) out.append(static_cast<size_t>(pad), ' ');
        out += *text;
        if (pad > 0 && leftAligned) out.append(static_cast<size_t>(pad), ' ');
    }
    return out;
}

std::string CompositeFormat::FormatList(const NumberCulture& culture, std::string_view format,
                                        std::span<const FormatArg> args) {
    if (std::optional<std::string> text = TryFormatList(culture, format, args)) return *std::move(text);
    Log::Error("Bad composite format \"" + std::string(format) + "\"");
    return std::string(format);
}

}  // namespace Engine
