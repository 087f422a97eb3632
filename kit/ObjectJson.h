#pragma once

#include "kit/DateTime.h"
#include "platform/serial/JsonRecord.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace WickerTools {

// The object-graph JSON of the kit's stored values (scrambled preferences,
// locale files). Records name their public fields once with the same Visit as
// the engine's plain records; unlike the plain-record writer this one writes
// an absent value (empty optional, null pointer) as null, dates as ISO 8601,
// enums as numbers, whole floats with ".0", and skips a member whose pointer
// leads back into a record being written (a reference loop). Reading fills a
// fresh value from the members present and ignores unknown ones; a text that
// is not JSON or holds a value of the wrong type is an error, never a throw.
namespace ObjectJsonDetail {

using Engine::JsonDetail::IsVector;
using Engine::JsonDetail::JsonView;
using Engine::JsonDetail::ReadIntegral;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
// Dictionaries with text keys, written as objects of key-value members.
template <class T>
struct IsTextMap : std::false_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};

// How object-graph JSON writes strings (also escaping U+0085, U+2028 and
// U+2029), whole reals ("2.0") and non-finite ones ("NaN", "Infinity").
struct ObjectFormat {
    static void AppendString(std::string& out, std::string_view text);
    static void AppendDouble(std::string& out, double value);
    static void AppendFloat(std::string& out, float value);
};
// Reads a number, or the texts "NaN", "Infinity" and "-Infinity".
bool ReadReal(JsonView json, double& out);

struct WriteState {
    std::vector<const void*> open;  // records being written, outermost first
    bool IsOpen(const void* p) const {
        for (const void* q : open)
            if (q == p) return true;
        return false;
    }
};

template <class T>
void Write(std::string& out, const T& value, WriteState& st);

// True when writing the value would re-enter a record already being written.
template <class T>
bool LoopsBack(const T& value, const WriteState& st) {
    if constexpr (IsShared<T>::value)
        return value && st.IsOpen(value.get());
    else
        return false;
}

class MemberWriter {
public:
    MemberWriter(std::string& out, WriteState& st) : out_(out), st_(st) {}
    template <class F>
    void operator()(std::string_view key, const F& field) {
        if (LoopsBack(field, st_)) return;
        if (!first_) out_.push_back(',');
        first_ = false;
        ObjectFormat::AppendString(out_, key);
        out_.push_back(':');
        Write(out_, field, st_);
    }

private:
    std::string& out_;
    WriteState& st_;
    bool first_ = true;
};

template <class T>
void Write(std::string& out, const T& value, WriteState& st) {
    if constexpr (Engine::JsonDetail::JsonScalar<T>) {
        Engine::JsonDetail::WriteScalar<ObjectFormat>(out, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        ObjectFormat::AppendString(out, value.ToIso8601());
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            Write(out, *value, st);
        else
            out += "null";
    } else if constexpr (IsShared<T>::value) {
        if (value)
            Write(out, *value, st);
        else
            out += "null";
    } else if constexpr (IsTextMap<T>::value) {
        out.push_back('{');
        bool first = true;
        for (const auto& [key, element] : value) {
            if (LoopsBack(element, st)) continue;
            if (!first) out.push_back(',');
            first = false;
            ObjectFormat::AppendString(out, key);
            out.push_back(':');
            Write<typename T::mapped_type>(out, element, st);
        }
        out.push_back('}');
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (LoopsBack(element, st)) continue;
            if (!first) out.push_back(',');
            first = false;
            Write<typename T::value_type>(out, element, st);
        }
        out.push_back(']');
    } else if constexpr (Engine::JsonRecordType<T>) {
        st.open.push_back(&value);
        out.push_back('{');
        MemberWriter writer(out, st);
        // Visit is shared with the reader, hence not const; the writer only reads.
        const_cast<T&>(value).Visit(writer);
        out.push_back('}');
        st.open.pop_back();
    } else {
        static_assert(sizeof(T) == 0, "type cannot be written as object-graph JSON");
    }
}

// Where a value sits in the document, for error messages.
using Path = Engine::JsonDetail::PathNode;

struct ReadState {
    std::string error;
    bool Failed() const { return !error.empty(); }
    void WrongType(JsonView json, std::string_view typeName, const Path& at);
};

template <class T>
void Read(JsonView json, T& out, ReadState& st, const Path& at);

class MemberReader {
public:
    MemberReader(JsonView object, ReadState& st, const Path& at) : object_(object), st_(st), at_(at) {}
    template <class F>
    void operator()(std::string_view key, F& field) {
        if (st_.Failed()) return;
        const std::optional<JsonView> value = object_.Find(key);
        if (!value) return;
        const Path node{&at_, key, 0, false};
        Read(*value, field, st_, node);
    }

private:
    JsonView object_;
    ReadState& st_;
    const Path& at_;
};

template <class T>
void Read(JsonView json, T& out, ReadState& st, const Path& at) {
    if (st.Failed()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.GetBool(out)) st.WrongType(json, "Boolean", at);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (ReadIntegral(json, raw))
            out = static_cast<T>(raw);
        else
            st.WrongType(json, "Enum", at);
    } else if constexpr (std::is_integral_v<T>) {
        if (!ReadIntegral(json, out)) st.WrongType(json, std::is_signed_v<T> ? "Int" : "UInt", at);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (ReadReal(json, v))
            out = static_cast<T>(v);
        else
            st.WrongType(json, "Double", at);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.IsNull())
            out.clear();
        else if (const std::string* text = json.GetString())
            out = *text;
        else
            st.WrongType(json, "String", at);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const std::string* text = json.GetString();
        std::optional<DateTime> parsed = text ? DateTime::ParseIso8601(*text) : std::nullopt;
        if (parsed)
            out = *parsed;
        else
            st.WrongType(json, "DateTime", at);
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            out.reset();
            return;
        }
        typename T::value_type value{};
        Read(json, value, st, at);
        if (!st.Failed()) out = std::move(value);
    } else if constexpr (IsShared<T>::value) {
        if (json.IsNull()) {
            out.reset();
            return;
        }
        auto value = std::make_shared<typename T::element_type>();
        Read(json, *value, st, at);
        if (!st.Failed()) out = std::move(value);
    } else if constexpr (IsTextMap<T>::value) {
        if (json.IsNull()) {
            out.clear();
            return;
        }
        if (!json.IsObject()) {
            st.WrongType(json, "Dictionary", at);
            return;
        }
        T fresh;
        const std::vector<std::string> keys = json.Keys();
        for (const std::string& key : keys) {
            if (st.Failed()) break;
            typename T::mapped_type element{};
            const Path node{&at, key, 0, false};
            Read(*json.Find(key), element, st, node);
            fresh.emplace(key, std::move(element));
        }
        if (!st.Failed()) out = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        if (json.IsNull()) {
            out.clear();
            return;
        }
        if (!json.IsArray()) {
            st.WrongType(json, "List", at);
            return;
        }
        T fresh;
        fresh.reserve(json.Size());
        for (size_t i = 0; i < json.Size() && !st.Failed(); ++i) {
            typename T::value_type element{};
            const Path node{&at, {}, i, true};
            Read(json.At(i), element, st, node);
            fresh.push_back(std::move(element));
        }
        if (!st.Failed()) out = std::move(fresh);
    } else if constexpr (Engine::JsonRecordType<T>) {
        if (json.IsNull()) return;
        if (!json.IsObject()) {
            st.WrongType(json, "Object", at);
            return;
        }
        MemberReader reader(json, st, at);
        out.Visit(reader);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read from object-graph JSON");
    }
}

}  // namespace ObjectJsonDetail

class ObjectJson {
public:
    template <class T>
    static std::string Serialize(const T& value) {
        std::string out;
        ObjectJsonDetail::WriteState st;
        ObjectJsonDetail::Write(out, value, st);
        return out;
    }

    // Reads a whole value of T from the text into `out` (left untouched on
    // failure); false with the reason in `error` when the text is empty, not
    // JSON, or of the wrong shape for T.
    template <class T>
    static bool Deserialize(std::string_view text, T& out, std::string* error = nullptr) {
        std::string why;
        Engine::JsonDetail::JsonDocument document;
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            why = "No JSON content found.";
        } else if (document.Parse(text, why)) {
            T fresh{};
            ObjectJsonDetail::ReadState st;
            ObjectJsonDetail::Read(document.Root(), fresh, st, ObjectJsonDetail::Path{});
            if (!st.Failed()) {
                out = std::move(fresh);
                return true;
            }
            why = st.error;
        }
        if (error) *error = why;
        return false;
    }
};

}  // namespace WickerTools
