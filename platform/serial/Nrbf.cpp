/*
 * Converts one flat record to and from a binary stream: a header, a library record, a class record
 * with its member tables, the member values and an end mark. Write numbers the objects itself and
 * emits these parts in a fixed order; Read walks the same order and checks the parts against the
 * caller's schema as it goes. ByteWriter and ByteReader hold the byte encoding, low byte first,
 * and must stay mirror images. The read steps share one reader with its position and first error,
 * so a false from a helper ends the read, and the result receives its record only after the end
 * mark.
 */
#include "platform/serial/Nrbf.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

// Record type codes of the format.
constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
// A string member can arrive as an object with its own id and text, as a reference to an earlier
// one, or as null. Write emits only the first form, Read accepts all three.
constexpr std::uint8_t kBinaryObjectString = 0x06;
constexpr std::uint8_t kMemberReference = 0x09;
constexpr std::uint8_t kObjectNull = 0x0A;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kBinaryLibrary = 0x0C;

// Binary type codes of the member type table.
constexpr std::uint8_t kBinaryTypePrimitive = 0;
// A string member has no entry in the table of primitive codes that follows the binary types; a
// primitive member has one.
constexpr std::uint8_t kBinaryTypeString = 1;

// Object ids as the usual writers of the format number them: the root object is
// 1, the library takes the next id, strings follow in member order.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// Two string members thus get 3 and 4. Read does not count on these numbers and uses the ids it
// finds in the stream.
constexpr std::int32_t kFirstStringId = 3;

class ByteWriter {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    template <class U>
    void Unsigned(U v) {
        // Low byte first whatever the host's own order: 0x01020304 becomes 04 03 02 01.
        for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v)); }
    // Length-prefixed string: UTF-8 bytes after a 7-bit variable-length count.
    void String(std::string_view text) {
        // The count is in bytes, not characters, and goes out seven bits at a time, lowest first,
        // with the top bit set while more follow. 300 is written as AC 02; an empty string is a
        // single 00.
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        out.insert(out.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> out;
};

// The variant's active alternative picks the encoding. A string matches no branch and would write
// nothing, so Write has to handle strings before it calls this.
void WritePrimitive(ByteWriter& w, const NrbfValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bool has to come before the integral branch, because it is an integral type too and
            // make_unsigned does not accept it.
            if constexpr (std::is_same_v<T, bool>) {
                w.U8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, float>) {
                // The bit pattern is stored, not a converted number, so negative zero keeps its
                // sign.
                w.Unsigned(std::bit_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                w.Unsigned(std::bit_cast<std::uint64_t>(v));
            } else if constexpr (std::is_integral_v<T>) {
                w.Unsigned(static_cast<std::make_unsigned_t<T>>(v));
            }
        },
        value);
}

// Bounds-checked cursor: every read fails once the input is used up, and the
// first failure is kept as the error.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Returns false so that callers can fail in one statement. Only the first message is kept, so
    // a later failure cannot hide the cause; its offset is the position at the time of the call.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message) + " at offset " + std::to_string(pos_);
        return false;
    }
    const std::string& Error() const { return error_; }

    bool Take(std::size_t count, const std::uint8_t*& data) {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + count could
        // overflow for a huge count. With 10 bytes and pos_ at 8, a count of 4 fails since only 2
        // remain, and the position does not move.
        if (count > bytes_.size() - pos_) return Fail("unexpected end of data");
        // Points into the caller's bytes, with no copy, and is valid only as long as they are.
        data = bytes_.data() + pos_;
        pos_ += count;
        return true;
    }
    bool U8(std::uint8_t& v) {
        const std::uint8_t* p = nullptr;
        if (!Take(1, p)) return false;
        v = *p;
        return true;
    }
    template <class U>
    bool Unsigned(U& v) {
        const std::uint8_t* p = nullptr;
        if (!Take(sizeof(U), p)) return false;
        v = 0;
        // The inner cast widens the byte before the shift; without it the upper bytes of a 64-bit
        // value would shift an int beyond its width.
        for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!Unsigned(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool String(std::string& text) {
        std::uint32_t length = 0;
        // Undoes the writer's count: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!U8(b)) return false;
            // The fifth byte supplies bits 28 and up. Anything above 0x07 would set bit 31 or
            // announce a sixth byte, so this check both caps the length at 2^31 - 1 and ends the
            // loop.
            if (i == 4 && b > 0x07) return Fail("string length out of range");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        const std::uint8_t* p = nullptr;
        // The length is checked against the remaining input before the string is allocated, so a
        // huge count in a short stream costs no memory.
        if (!Take(length, p)) return false;
        text.assign(reinterpret_cast<const char*>(p), length);
        return true;
    }
    bool Expect(std::uint8_t recordType, const char* what) {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        if (b != recordType) {
            // Steps back so that the reported offset is that of the type byte itself.
            --pos_;
            return Fail(std::string("expected ") + what + " record, found type " + std::to_string(b));
        }
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Leaves out holding exactly the alternative T, which is what TypeOf later reports for the value.
template <class T>
bool ReadScalar(ByteReader& r, NrbfValue& out) {
    if constexpr (std::is_same_v<T, bool>) {
        std::uint8_t b = 0;
        if (!r.U8(b)) return false;
        // Any byte other than zero reads as true, although the writer uses only 1.
        out = b != 0;
    } else if constexpr (std::is_same_v<T, float>) {
        std::uint32_t bits = 0;
        if (!r.Unsigned(bits)) return false;
        out = std::bit_cast<float>(bits);
    } else if constexpr (std::is_same_v<T, double>) {
        std::uint64_t bits = 0;
        if (!r.Unsigned(bits)) return false;
        out = std::bit_cast<double>(bits);
    } else {
        std::make_unsigned_t<T> bits = 0;
        if (!r.Unsigned(bits)) return false;
        // The cast back to T restores the sign and also picks the variant's alternative; without
        // it an Int16 member would be stored as UInt16.
        out = static_cast<T>(bits);
    }
    return true;
}

// Turns the schema's type, known only at run time, into the template argument that fixes how many
// bytes are read.
bool ReadPrimitive(ByteReader& r, NrbfType type, NrbfValue& out) {
    switch (type) {
        case NrbfType::Boolean:
            return ReadScalar<bool>(r, out);
        case NrbfType::Byte:
            return ReadScalar<std::uint8_t>(r, out);
        case NrbfType::Double:
            return ReadScalar<double>(r, out);
        case NrbfType::Int16:
            return ReadScalar<std::int16_t>(r, out);
        case NrbfType::Int32:
            return ReadScalar<std::int32_t>(r, out);
        case NrbfType::Int64:
            return ReadScalar<std::int64_t>(r, out);
        case NrbfType::SByte:
            return ReadScalar<std::int8_t>(r, out);
        case NrbfType::Single:
            return ReadScalar<float>(r, out);
        case NrbfType::UInt16:
            return ReadScalar<std::uint16_t>(r, out);
        case NrbfType::UInt32:
            return ReadScalar<std::uint32_t>(r, out);
        case NrbfType::UInt64:
            return ReadScalar<std::uint64_t>(r, out);
        case NrbfType::String:
            break;
    }
    // Reached for String, which has its own reader, and for a value outside the enum.
    return r.Fail("unsupported member type");
}

// A string already read, kept so that a later member can refer to it by id.
struct StringObject {
    std::int32_t id;
    std::string text;
};

// Reads one string member in any of its three forms. References only work backwards: seen holds
// the strings of earlier members, so an id that comes later in the stream is unknown here.
bool ReadStringMember(ByteReader& r, std::int32_t rootId, std::int32_t libraryId, std::vector<StringObject>& seen,
                      NrbfValue& out) {
    std::uint8_t recordType = 0;
    if (!r.U8(recordType)) return false;
    // A null record carries no id, so it has to be settled before the id is read. It becomes an
    // empty string and cannot be told from one afterwards.
    if (recordType == kObjectNull) {
        out = std::string();
        return true;
    }
    std::int32_t id = 0;
    if (!r.I32(id)) return false;
    if (recordType == kMemberReference) {
        for (const StringObject& s : seen) {
            if (s.id == id) {
                out = s.text;
                return true;
            }
        }
        return r.Fail("reference to an unknown object " + std::to_string(id));
    }
    if (recordType != kBinaryObjectString)
        return r.Fail("expected a string record, found type " + std::to_string(recordType));
    // Ids are shared by all objects in the stream, so a string may not take the root's or the
    // library's.
    if (id <= 0 || id == rootId || id == libraryId) return r.Fail("bad string object id " + std::to_string(id));
    for (const StringObject& s : seen) {
        // Two strings with one id would make a later reference ambiguous.
        if (s.id == id) return r.Fail("duplicate object id " + std::to_string(id));
    }
    std::string text;
    if (!r.String(text)) return false;
    // The list gets its own copy because the text itself moves on to the caller.
    seen.push_back({id, text});
    out = std::move(text);
    return true;
}

}  // namespace

NrbfType TypeOf(const NrbfValue& value) {
    // Indexed by the position of the alternative in NrbfValue, so both must list the types in the
    // same order.
    static constexpr NrbfType kByIndex[] = {
        NrbfType::Boolean, NrbfType::Byte,   NrbfType::Double, NrbfType::Int16,  NrbfType::Int32,  NrbfType::Int64,
        NrbfType::SByte,   NrbfType::Single, NrbfType::UInt16, NrbfType::UInt32, NrbfType::UInt64, NrbfType::String,
    };
    // Compares only the counts; two alternatives in swapped order would still compile and be
    // mislabelled.
    static_assert(std::size(kByIndex) == std::variant_size_v<NrbfValue>);
    return kByIndex[value.index()];
}

const char* ToString(NrbfType type) {
    switch (type) {
        case NrbfType::Boolean:
            return "Boolean";
        case NrbfType::Byte:
            return "Byte";
        case NrbfType::Double:
            return "Double";
        case NrbfType::Int16:
            return "Int16";
        case NrbfType::Int32:
            return "Int32";
        case NrbfType::Int64:
            return "Int64";
        case NrbfType::SByte:
            return "SByte";
        case NrbfType::Single:
            return "Single";
        case NrbfType::UInt16:
            return "UInt16";
        case NrbfType::UInt32:
            return "UInt32";
        case NrbfType::UInt64:
            return "UInt64";
        case NrbfType::String:
            return "String";
    }
    // Only a number cast to the enum without being one of its values gets here.
    return "?";
}

// Returns the first member with that name, or nullptr. The pointer leads into members and is lost
// when that vector reallocates.
const NrbfValue* NrbfRecord::Find(std::string_view name) const {
    for (const NrbfMember& m : members) {
        if (m.name == name) return &m.value;
    }
    return nullptr;
}

std::vector<std::uint8_t> Nrbf::Write(const NrbfRecord& record) {
    ByteWriter w;
    w.U8(kSerializedStreamHeader);
    // Announces which object is the root; the class record below has to carry the same id or Read
    // refuses the stream.
    w.I32(kRootId);
    w.I32(-1);  // header id
    w.I32(1);   // major version
    w.I32(0);   // minor version

    // The library comes before the class because the class record ends with a reference to its id.
    w.U8(kBinaryLibrary);
    w.I32(kLibraryId);
    w.String(record.libraryName);

    w.U8(kClassWithMembersAndTypes);
    w.I32(kRootId);
    w.String(record.className);
    w.I32(static_cast<std::int32_t>(record.members.size()));
    for (const NrbfMember& m : record.members) w.String(m.name);
    // Names, binary types and primitive codes are three tables in member order. For an Int32, a
    // string and a bool, the second holds 0 1 0 and the third only the codes of the Int32 and the
    // bool.
    for (const NrbfMember& m : record.members) {
        w.U8(TypeOf(m.value) == NrbfType::String ? kBinaryTypeString : kBinaryTypePrimitive);
    }
    for (const NrbfMember& m : record.members) {
        if (TypeOf(m.value) != NrbfType::String) w.U8(static_cast<std::uint8_t>(TypeOf(m.value)));
    }
    w.I32(kLibraryId);

    // Each string gets a new id, even when its text equals an earlier one.
    std::int32_t nextId = kFirstStringId;
    for (const NrbfMember& m : record.members) {
        if (const auto* text = std::get_if<std::string>(&m.value)) {
            w.U8(kBinaryObjectString);
            w.I32(nextId++);
            w.String(*text);
        } else {
            WritePrimitive(w, m.value);
        }
    }
    w.U8(kMessageEnd);
    // w.out is a member and not a local variable, so without std::move it would be copied.
    return std::move(w.out);
}

NrbfReadResult Nrbf::Read(std::span<const std::uint8_t> bytes, const NrbfSchema& expected) {
    NrbfReadResult result;
    ByteReader r(bytes);
    // Only of use after the reader has failed, since it takes its message from there. The result
    // goes back without the partly read record, which is a separate local.
    const auto failed = [&]() {
        result.error = r.Error();
        return result;
    };

    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    // The chain stops at the first failure, and its order is the order of the fields in the
    // stream.
    if (!r.Expect(kSerializedStreamHeader, "serialization header") || !r.I32(rootId) || !r.I32(headerId) ||
        !r.I32(major) || !r.I32(minor)) {
        return failed();
    }
    if (major != 1 || minor != 0) {
        r.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        return failed();
    }

    NrbfRecord record;
    std::int32_t libraryId = 0;
    if (!r.Expect(kBinaryLibrary, "library") || !r.I32(libraryId) || !r.String(record.libraryName)) return failed();
    if (libraryId <= 0) {
        r.Fail("bad library id " + std::to_string(libraryId));
        return failed();
    }

    std::int32_t objectId = 0, memberCount = 0;
    if (!r.Expect(kClassWithMembersAndTypes, "class with members and types") || !r.I32(objectId) ||
        !r.String(record.className)) {
        return failed();
    }
    // The class record must be the announced root, and its id must differ from the library's so
    // that ids stay distinct.
    if (objectId <= 0 || objectId != rootId || objectId == libraryId) {
        r.Fail("bad object id " + std::to_string(objectId) + " (root " + std::to_string(rootId) + ")");
        return failed();
    }
    if (record.className != expected.className) {
        r.Fail("expected class \"" + expected.className + "\", found \"" + record.className + "\"");
        return failed();
    }
    if (!r.I32(memberCount)) return failed();
    // Checked before anything is sized, so the vectors below take their size from the schema and
    // not from the stream. A negative count fails here too.
    if (memberCount != static_cast<std::int32_t>(expected.members.size())) {
        r.Fail("class \"" + expected.className + "\" has " + std::to_string(memberCount) + " members, expected " +
               std::to_string(expected.members.size()));
        return failed();
    }

    // slot[i] = index in the schema of the i-th member in the stream.
    const std::size_t count = expected.members.size();
    // Members may come in any order: with a schema of a, b and a stream of b, a, slot becomes {1,
    // 0}.
    std::vector<std::size_t> slot(count);
    std::vector<bool> taken(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        if (!r.String(name)) return failed();
        std::size_t k = 0;
        while (k < count && (taken[k] || expected.members[k].name != name)) ++k;
        // The name is unknown or was already used. Since the counts agree and each name takes a
        // free entry, finishing the loop means that no schema member is missing.
        if (k == count) {
            r.Fail("unexpected member \"" + name + "\" in class \"" + expected.className + "\"");
            return failed();
        }
        taken[k] = true;
        slot[i] = k;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const NrbfExpectedMember& member = expected.members[slot[i]];
        std::uint8_t binaryType = 0;
        if (!r.U8(binaryType)) return failed();
        const std::uint8_t want = member.type == NrbfType::String ? kBinaryTypeString : kBinaryTypePrimitive;
        if (binaryType != want) {
            r.Fail("member \"" + member.name + "\" has binary type " + std::to_string(binaryType) + ", expected " +
                   ToString(member.type));
            return failed();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const NrbfExpectedMember& member = expected.members[slot[i]];
        // Skipped without reading a byte, since the table has no entry for strings.
        if (member.type == NrbfType::String) continue;
        std::uint8_t primitive = 0;
        if (!r.U8(primitive)) return failed();
        // A differing type is refused and not converted, so an Int64 where the schema says Int32
        // fails even if the value would fit.
        if (primitive != static_cast<std::uint8_t>(member.type)) {
            r.Fail("member \"" + member.name + "\" has primitive type " + std::to_string(primitive) + ", expected " +
                   ToString(member.type));
            return failed();
        }
    }
    std::int32_t classLibrary = 0;
    if (!r.I32(classLibrary)) return failed();
    if (classLibrary != libraryId) {
        r.Fail("class refers to library " + std::to_string(classLibrary) + ", expected " + std::to_string(libraryId));
        return failed();
    }

    // Filled by schema index, while strings grows in stream order.
    std::vector<NrbfValue> values(count);
    std::vector<StringObject> strings;
    // Values carry no name, and primitives no type either, so they have to be taken in stream
    // order with the types checked above deciding their width.
    for (std::size_t i = 0; i < count; ++i) {
        const NrbfExpectedMember& member = expected.members[slot[i]];
        const bool ok = member.type == NrbfType::String
                            ? ReadStringMember(r, rootId, libraryId, strings, values[slot[i]])
                            : ReadPrimitive(r, member.type, values[slot[i]]);
        if (!ok) return failed();
    }
    if (!r.Expect(kMessageEnd, "message end")) return failed();

    // The members come out in schema order, whatever order the stream had.
    for (std::size_t k = 0; k < count; ++k) record.members.push_back({expected.members[k].name, std::move(values[k])});
    result.record = std::move(record);
    return result;
}

}  // namespace Engine
