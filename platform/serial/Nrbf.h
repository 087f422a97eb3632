#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// Primitive member types of the MS-NRBF binary format, with their wire codes.
// String members are objects in the format; they are listed here for the schema.
enum class NrbfType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    String = 18,
};

// A member value; its alternative decides the member's type. A null string in a
// stream reads as "".
using NrbfValue = std::variant<bool, std::uint8_t, double, std::int16_t, std::int32_t, std::int64_t, std::int8_t, float,
                               std::uint16_t, std::uint32_t, std::uint64_t, std::string>;

NrbfType TypeOf(const NrbfValue& value);
const char* ToString(NrbfType type);

struct NrbfMember {
    std::string name;
    NrbfValue value;
};

// One class instance with primitive and string members, in member order.
struct NrbfRecord {
    std::string libraryName;
    std::string className;
    std::vector<NrbfMember> members;

    const NrbfValue* Find(std::string_view name) const;
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const NrbfValue* value = Find(name);
        if (!value) return std::nullopt;
        if (const T* typed = std::get_if<T>(value)) return *typed;
        return std::nullopt;
    }
};

struct NrbfExpectedMember {
    std::string name;
    NrbfType type;
};

// What a reader accepts: exactly this class (any library) with exactly these
// members, each of its type, in any order.
struct NrbfSchema {
    std::string className;
    std::vector<NrbfExpectedMember> members;
};

struct NrbfReadResult {
    std::optional<NrbfRecord> record;  // members in schema order
    std::string error;
    bool Ok() const { return record.has_value(); }
};

// Writer and strict reader of a stream holding one class record: serialization
// header, library, class with members and types, member values, message end —
// the layout a binary formatter writes for a plain class of primitive and
// string fields. The reader checks every length against the bytes left, so
// truncated or hostile input gives an error and never a read out of bounds.
class Nrbf {
public:
    static std::vector<std::uint8_t> Write(const NrbfRecord& record);
    static NrbfReadResult Read(std::span<const std::uint8_t> bytes, const NrbfSchema& expected);
};

}  // namespace Engine
