#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// What FromJsonOverwrite found. When `validJson` is false the record was not
// touched. Fields listed in `wrongTypes` ("heroes[2].level") kept the value
// they had before (list elements keep their default), everything else present
// in the text was applied.
struct JsonReadResult {
    bool validJson = false;
    std::string error;
    std::vector<std::string> wrongTypes;

    bool HasWrongTypes() const { return !wrongTypes.empty(); }
    bool Ok() const { return validJson && wrongTypes.empty(); }
};

namespace JsonDetail {

// Read-only view of one parsed value; valid while its JsonDocument lives.
class JsonView {
public:
    bool IsNull() const;
    bool IsArray() const;
    bool IsObject() const;
    bool GetBool(bool& out) const;
    // Integral numbers only (5 and 5.0, not 5.5), and only when they fit.
    bool GetInt64(std::int64_t& out) const;
    bool GetUInt64(std::uint64_t& out) const;
    bool GetDouble(double& out) const;
    const std::string* GetString() const;
    std::size_t Size() const;
    JsonView At(std::size_t index) const;
    std::optional<JsonView> Find(std::string_view key) const;
    // Member names of an object, in the document's order; empty for any other value.
    std::vector<std::string> Keys() const;

private:
    friend class JsonDocument;
    explicit JsonView(const void* node) : node_(node) {}
    const void* node_;
};

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Never throws; on failure `error` holds the parser's message.
    bool Parse(std::string_view text, std::string& error);
    JsonView Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

void AppendInt(std::string& out, std::int64_t value);
void AppendUInt(std::string& out, std::uint64_t value);
// The one JSON string writer: quoted, with the short escapes, other control
// characters as \u00XX and ill-formed UTF-8 as U+FFFD so the text always
// parses back. escapeLineSeparators also writes U+0085, U+2028 and U+2029 as
// escapes (the object-document format does; engine records do not).
void AppendQuoted(std::string& out, std::string_view text, bool escapeLineSeparators);

// How plain records write the values in which the JSON writers here differ.
struct RecordFormat {
    // Quoted and escaped; ill-formed UTF-8 is written as U+FFFD so the text
    // always parses back.
    static void AppendString(std::string& out, std::string_view text);
    // Shortest text that reads back to the same value (negative zero as -0.0);
    // NaN and infinities, which JSON cannot hold, are written as 0 with a warning.
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The values every JSON writer here writes alike: bool, enums as their
// number, integers, and, in the writer's own `Format` (AppendFloat,
// AppendDouble, AppendString), float, double and std::string.
template <class T>
concept JsonScalar = std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

template <class Format, JsonScalar T>
void WriteScalar(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteScalar<Format>(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendInt(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUInt(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        Format::AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        Format::AppendDouble(out, value);
    } else {
        Format::AppendString(out, value);
    }
}

struct ProbeVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

// Key path of the value being read, built into text only when it is reported.
struct PathNode {
    const PathNode* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;

    // "heroes[2].level"
    std::string Text() const;
};

struct ReadContext {
    JsonReadResult& result;
    void WrongType(const PathNode& at);
};

}  // namespace JsonDetail

// A plain record names its stored fields once, in stored order:
//   template <class V> void Visit(V& v) { v("soft", soft); v("heroes", heroes); }
// Fields may be bool, integers, enums (stored as numbers), float, double,
// std::string, std::optional<std::string>, nested records and std::vector of
// any of these. Fields left out of Visit are not stored.
template <class T>
concept JsonRecordType = std::is_class_v<T> && requires(T& record, JsonDetail::ProbeVisitor& v) {
    record.Visit(v);
};

namespace JsonDetail {

template <class T>
void WriteValue(std::string& out, const T& value);
template <class T>
void ReadValue(JsonView json, T& out, ReadContext& ctx, const PathNode& at);

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    template <class F>
    void operator()(std::string_view key, const F& field) {
        if (!first_) out_.push_back(',');
        first_ = false;
        RecordFormat::AppendString(out_, key);
        out_.push_back(':');
        WriteValue(out_, field);
    }

private:
    std::string& out_;
    bool first_ = true;
};

class Reader {
public:
    Reader(JsonView object, ReadContext& ctx, const PathNode* parent) : object_(object), ctx_(ctx), parent_(parent) {}
    template <class F>
    void operator()(std::string_view key, F& field) {
        const std::optional<JsonView> value = object_.Find(key);
        if (!value) return;
        const PathNode node{parent_, key, 0, false};
        ReadValue(*value, field, ctx_, node);
    }

private:
    JsonView object_;
    ReadContext& ctx_;
    const PathNode* parent_;
};

// True when the value rounds to a finite float (below the midpoint of FLT_MAX and 2^128).
inline bool FitsFloat(double value) { return std::fabs(value) < 0x1.ffffffp127; }

template <class T>
bool ReadIntegral(JsonView json, T& out) {
    if constexpr (std::is_signed_v<T>) {
        std::int64_t v = 0;
        if (!json.GetInt64(v) || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
    } else {
        std::uint64_t v = 0;
        if (!json.GetUInt64(v) || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
    }
    return true;
}

template <class T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (JsonScalar<T>) {
        WriteScalar<RecordFormat>(out, value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        RecordFormat::AppendString(out, value ? std::string_view(*value) : std::string_view());
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.push_back(',');
            first = false;
            WriteValue<typename T::value_type>(out, element);
        }
        out.push_back(']');
    } else if constexpr (JsonRecordType<T>) {
        out.push_back('{');
        Writer writer(out);
        // Visit is shared with the reader, hence not const; the writer only reads.
        const_cast<T&>(value).Visit(writer);
        out.push_back('}');
    } else {
        static_assert(sizeof(T) == 0, "type cannot be stored in a JSON record");
    }
}

template <class T>
void ReadValue(JsonView json, T& out, ReadContext& ctx, const PathNode& at) {
    if constexpr (std::is_same_v<T, bool>) {
        bool v = false;
        if (json.GetBool(v))
            out = v;
        else
            ctx.WrongType(at);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (ReadIntegral(json, raw))
            out = static_cast<T>(raw);
        else
            ctx.WrongType(at);
    } else if constexpr (std::is_integral_v<T>) {
        if (!ReadIntegral(json, out)) ctx.WrongType(at);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!json.GetDouble(v) || (std::is_same_v<T, float> && !FitsFloat(v))) {
            ctx.WrongType(at);
        } else {
            out = static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        if (json.IsNull()) {
            out = std::string();
        } else if (const std::string* text = json.GetString()) {
            out = *text;
        } else {
            ctx.WrongType(at);
        }
    } else if constexpr (IsVector<T>::value) {
        if (json.IsNull()) {
            out.clear();
            return;
        }
        if (!json.IsArray()) {
            ctx.WrongType(at);
            return;
        }
        // A present list replaces the old one; its entries are built fresh.
        T fresh;
        fresh.reserve(json.Size());
        for (std::size_t i = 0; i < json.Size(); ++i) {
            typename T::value_type element{};
            const PathNode node{&at, {}, i, true};
            ReadValue(json.At(i), element, ctx, node);
            fresh.push_back(std::move(element));
        }
        out = std::move(fresh);
    } else if constexpr (JsonRecordType<T>) {
        if (!json.IsObject()) {
            ctx.WrongType(at);
            return;
        }
        Reader reader(json, ctx, &at);
        out.Visit(reader);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from a JSON record");
    }
}

}  // namespace JsonDetail

// The engine's JSON for plain records. Writing: declared key order, no white
// space, "" for an absent string, [] for an empty list. Reading overwrites only
// the keys present: unknown keys are ignored, a present list replaces the whole
// list (entries built from their defaults), a present nested record is
// overwritten field by field. Neither call throws.
class JsonRecord {
public:
    template <JsonRecordType T>
    static std::string ToJson(const T& record) {
        std::string out;
        JsonDetail::WriteValue(out, record);
        return out;
    }

    template <JsonRecordType T>
    static JsonReadResult FromJsonOverwrite(std::string_view text, T& record) {
        JsonReadResult result;
        JsonDetail::JsonDocument document;
        if (!document.Parse(text, result.error)) return result;
        const JsonDetail::JsonView root = document.Root();
        if (!root.IsObject()) {
            result.error = "JSON text is not an object";
            return result;
        }
        result.validJson = true;
        JsonDetail::ReadContext ctx{result};
        JsonDetail::Reader reader(root, ctx, nullptr);
        record.Visit(reader);
        return result;
    }
};

}  // namespace Engine
