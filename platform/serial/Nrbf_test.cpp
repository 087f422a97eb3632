/*
 * Checks Nrbf::Write and Nrbf::Read against streams spelled out by hand, so the wire layout is
 * pinned by bytes rather than by the code agreeing with itself. Cat joins shared pieces (header,
 * library, class record, member values, end byte) into whole streams, and each test swaps or
 * inserts pieces to get its variant. The tests go from exact output, through round trips and
 * accepted variations, to refused input and finally to cut or altered files. The shared constants
 * are built at start-up in the order they are written, so a stream built from pieces has to stay
 * below them.
 */
#include "platform/serial/Nrbf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the parts in list order; an empty part adds nothing. Named constants and inline braces
// mix freely, because each inner brace becomes its own Bytes. Braces pick the element-list
// constructor, so {0x0A} is one byte of value 10 and not ten zero bytes.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// clang-format off
// The settings files, byte by byte. Every integer is little-endian; every string
// is a length-prefixed string (one length byte below 128, then the UTF-8 bytes).
//
// Serialization header: record type 0x00, root object id 1, header id -1,
// format version 1.0.
const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Library record 0x0C with library id 2 (the id after the root object) and the
// assembly name "Wicker, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
// (61 = 0x3D bytes).
const char* const kLibraryName = "Wicker, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// Spells the same text as kLibraryName, and the two have to change together: the golden test
// writes from the string and compares with these bytes. The rows add up to 8 + 8 + 9 + 8 + 9 + 12
// + 7 = 61, the length byte.
const Bytes kLibrary = {0x0C, 0x02, 0x00, 0x00, 0x00, 0x3D,
                        0x57, 0x69, 0x63, 0x6B, 0x65, 0x72, 0x2C, 0x20,                          // "Wicker, "
                        0x56, 0x65, 0x72, 0x73, 0x69, 0x6F, 0x6E, 0x3D,                          // "Version="
                        0x31, 0x2E, 0x30, 0x2E, 0x30, 0x2E, 0x30, 0x2C, 0x20,                    // "1.0.0.0, "
                        0x43, 0x75, 0x6C, 0x74, 0x75, 0x72, 0x65, 0x3D,                          // "Culture="
                        0x6E, 0x65, 0x75, 0x74, 0x72, 0x61, 0x6C, 0x2C, 0x20,                    // "neutral, "
                        0x50, 0x75, 0x62, 0x6C, 0x69, 0x63, 0x4B, 0x65, 0x79, 0x54, 0x6F, 0x6B,  // "PublicKeyTok"
                        0x65, 0x6E, 0x3D, 0x6E, 0x75, 0x6C, 0x6C};                               // "en=null"

// Class with members and types 0x05: object id 1 (the root), class name, member
// count, member names, one binary type per member (0 = primitive), one primitive
// type per primitive member (8 = Int32, 11 = Single), library id 2.
const Bytes kDataVersionClass = {
    0x05, 0x01, 0x00, 0x00, 0x00,
    0x0B, 0x44, 0x61, 0x74, 0x61, 0x56, 0x65, 0x72, 0x73, 0x69, 0x6F, 0x6E,  // "DataVersion"
    0x02, 0x00, 0x00, 0x00,                                                  // 2 members
    0x05, 0x6D, 0x61, 0x6A, 0x6F, 0x72,                                      // "major"
    0x05, 0x6D, 0x69, 0x6E, 0x6F, 0x72,                                      // "minor"
    0x00, 0x00,                                                              // primitive, primitive
    0x08, 0x08,                                                              // Int32, Int32
    0x02, 0x00, 0x00, 0x00};                                                 // library 2
// The name length 0x12 is 18, nine bytes on each of the two rows. 0x0B plays two parts here, as
// the length 11 of both member names and as the type code of Single, and a third in kEnd; only its
// position tells them apart.
const Bytes kGameConfigurationsClass = {
    0x05, 0x01, 0x00, 0x00, 0x00,
    0x12, 0x47, 0x61, 0x6D, 0x65, 0x43, 0x6F, 0x6E, 0x66, 0x69,  // "GameConfi"
    0x67, 0x75, 0x72, 0x61, 0x74, 0x69, 0x6F, 0x6E, 0x73,        // "gurations"
    0x02, 0x00, 0x00, 0x00,
    0x0B, 0x73, 0x6F, 0x75, 0x6E, 0x64, 0x56, 0x6F, 0x6C, 0x75, 0x6D, 0x65,  // "soundVolume"
    0x0B, 0x6D, 0x75, 0x73, 0x69, 0x63, 0x56, 0x6F, 0x6C, 0x75, 0x6D, 0x65,  // "musicVolume"
    0x00, 0x00,
    0x0B, 0x0B,  // Single, Single
    0x02, 0x00, 0x00, 0x00};

// Member values follow the class record without record headers; MessageEnd 0x0B
// closes the stream. Single is IEEE 754 binary32: 1.0 = 0x3F800000, 0.5 = 0x3F000000.
const Bytes kEnd = {0x0B};
// Low byte first, so 0x3F800000 is stored as 00 00 80 3F.
const Bytes kOne = {0x00, 0x00, 0x80, 0x3F};
const Bytes kHalf = {0x00, 0x00, 0x00, 0x3F};
// Serves as Int32 0 and as Single 0.0, since both are four zero bytes; the class record before it
// decides which one is read.
const Bytes kZero = {0x00, 0x00, 0x00, 0x00};
const Bytes kInt1 = {0x01, 0x00, 0x00, 0x00};

// clang-format on

const Bytes kDataVersionFile = Cat({kHeader, kLibrary, kDataVersionClass, kInt1, kZero, kEnd});

// Both schemas list their members in the order of the class records above. Read returns members in
// schema order, which is what lets the golden test compare them by index.
const NrbfSchema kDataVersionSchema{"DataVersion", {{"major", NrbfType::Int32}, {"minor", NrbfType::Int32}}};
const NrbfSchema kConfigsSchema{"GameConfigurations",
                                {{"soundVolume", NrbfType::Single}, {"musicVolume", NrbfType::Single}}};

// The float parameters convert integer arguments, as in Configs(1, 0), before they reach the
// variant. The alternative held there decides the wire type, so both members come out as Single.
NrbfRecord Configs(float sound, float music) {
    return {kLibraryName, "GameConfigurations", {{"soundVolume", sound}, {"musicVolume", music}}};
}

// One record in both its forms: Write must turn record into bytes, and Read must turn bytes back
// into an equal record.
struct GoldenCase {
    const char* what;
    NrbfRecord record;
    Bytes bytes;
};

TEST(Nrbf, WritesTheSettingsFilesByteForByte) {
    // Equal volumes cannot show whether the two values were exchanged; the cases with 1 and 0 and
    // with 0.5 and 1 can.
    const GoldenCase cases[] = {
        {"first start: version 1.0",
         {kLibraryName, "DataVersion", {{"major", std::int32_t{1}}, {"minor", std::int32_t{0}}}},
         kDataVersionFile},
        {"default volumes", Configs(1, 1), Cat({kHeader, kLibrary, kGameConfigurationsClass, kOne, kOne, kEnd})},
        {"music off", Configs(1, 0), Cat({kHeader, kLibrary, kGameConfigurationsClass, kOne, kZero, kEnd})},
        {"odd stored sound volume", Configs(0.5f, 1),
         Cat({kHeader, kLibrary, kGameConfigurationsClass, kHalf, kOne, kEnd})},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Nrbf::Write(c.record), c.bytes);
        // Read accepts one class per schema, so the schema has to follow the class of the case.
        const NrbfSchema& schema = c.record.className == "DataVersion" ? kDataVersionSchema : kConfigsSchema;
        const NrbfReadResult read = Nrbf::Read(c.bytes, schema);
        // Stops the test on failure, because the lines below dereference the optional record.
        ASSERT_TRUE(read.Ok()) << read.error;
        // The schema names no library, so this is the check that the name in the stream is handed
        // back unchanged.
        EXPECT_EQ(read.record->libraryName, kLibraryName);
        // Has to stop on a mismatch, or the loop below could index past the shorter list.
        ASSERT_EQ(read.record->members.size(), c.record.members.size());
        for (std::size_t i = 0; i < c.record.members.size(); ++i) {
            EXPECT_EQ(read.record->members[i].name, c.record.members[i].name);
            // Variant equality compares the alternative as well as the value, so an Int32 0 read
            // as Single 0.0 would fail although the bytes are the same.
            EXPECT_EQ(read.record->members[i].value, c.record.members[i].value);
        }
    }
}

// The two type lists differ in length: two members give the binary types 01 00, but only count
// adds a primitive type, 08. The text value with its record header comes before the bare four
// bytes of count, in member order.
TEST(Nrbf, StringMembersAreObjectRecordsNumberedAfterTheLibrary) {
    // A string member has binary type 1 and no primitive type; its value is a
    // BinaryObjectString record (0x06) with the next object id, 3.
    const NrbfRecord record{"L", "Note", {{"text", std::string("hi")}, {"count", std::int32_t{7}}}};
    // clang-format off
    const Bytes expected = Cat({
        kHeader,
        {0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 0x4C},                    // library 2, "L"
        {0x05, 0x01, 0x00, 0x00, 0x00, 0x04, 0x4E, 0x6F, 0x74, 0x65,   // class, object 1, "Note"
         0x02, 0x00, 0x00, 0x00,                                       // 2 members
         0x04, 0x74, 0x65, 0x78, 0x74,                                 // "text"
         0x05, 0x63, 0x6F, 0x75, 0x6E, 0x74,                           // "count"
         0x01, 0x00,                                                   // string, primitive
         0x08,                                                         // Int32 (primitive members only)
         0x02, 0x00, 0x00, 0x00},                                      // library 2
        {0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 0x68, 0x69},              // string object 3, "hi"
        {0x07, 0x00, 0x00, 0x00},                                      // count 7
        kEnd});
    // clang-format on
    EXPECT_EQ(Nrbf::Write(record), expected);
}

// Covers each alternative of NrbfValue, with values that expose a wrong width or sign: 250 would
// read as -6 in a signed byte, 65000 as -536 in an Int16, and -9000000000 does not fit in 32 bits.
TEST(Nrbf, EveryPrimitiveTypeAndLongStringsRoundTrip) {
    // 300 is 2 * 128 + 44. The low seven bits, 0x2C, go first with the high bit set to announce
    // another byte, giving 0xAC, and the 2 follows.
    const std::string longText(300, 'x');  // two length bytes: 0xAC 0x02
    const NrbfRecord record{kLibraryName,
                            "AllKinds",
                            {{"b", true},
                             {"u8", std::uint8_t{250}},
                             {"d", -2.5e300},
                             {"i16", std::int16_t{-12345}},
                             {"i32", std::int32_t{-7}},
                             {"i64", std::int64_t{-9000000000LL}},
                             {"s8", std::int8_t{-100}},
                             {"f", 3.4028235e38f},
                             {"u16", std::uint16_t{65000}},
                             {"u32", std::uint32_t{4000000000u}},
                             {"u64", std::uint64_t{18000000000000000000ull}},
                             {"long", longText},
                             {"empty", std::string()}}};
    NrbfSchema schema{"AllKinds", {}};
    // Deriving the schema from the record keeps names and types in step, so a member added above
    // needs no second edit.
    for (const NrbfMember& m : record.members) schema.members.push_back({m.name, TypeOf(m.value)});

    const Bytes bytes = Nrbf::Write(record);
    const NrbfReadResult read = Nrbf::Read(bytes, schema);
    ASSERT_TRUE(read.Ok()) << read.error;
    for (const NrbfMember& m : record.members) {
        SCOPED_TRACE(m.name);
        // Find returns null for an unknown name, so this has to stop the test before the
        // dereference below.
        ASSERT_NE(read.record->Find(m.name), nullptr);
        EXPECT_EQ(*read.record->Find(m.name), m.value);
    }
    EXPECT_EQ(read.record->Get<std::string>("long"), longText);
    // Get does not convert: asking for another type gives nullopt, just as a missing name does.
    EXPECT_EQ(read.record->Get<float>("long"), std::nullopt);
}

TEST(Nrbf, ReaderTakesMembersInAnyOrderAndResolvesStringReferences) {
    // musicVolume before soundVolume, as another writer may order them.
    Bytes swapped = Cat({kHeader, kLibrary, kGameConfigurationsClass, kHalf, kOne, kEnd});
    // The stream names soundVolume first, with 0.5, while this schema puts musicVolume first. The
    // result has to follow the schema's order with each value still tied to its own name; the two
    // values differ so that an exchange would show.
    const NrbfSchema reversed{"GameConfigurations",
                              {{"musicVolume", NrbfType::Single}, {"soundVolume", NrbfType::Single}}};
    NrbfReadResult read = Nrbf::Read(swapped, reversed);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.record->members[0].name, "musicVolume");
    EXPECT_EQ(read.record->Get<float>("soundVolume"), 0.5f);
    EXPECT_EQ(read.record->Get<float>("musicVolume"), 1.0f);

    // Two string members: the second refers back to the first (0x09 + id), and
    // a null string (0x0A) reads as "".
    const NrbfSchema strings{"Pair", {{"a", NrbfType::String}, {"b", NrbfType::String}, {"c", NrbfType::String}}};
    // All three members are strings, so the binary types 01 01 01 are followed directly by the
    // library id, with no primitive types between. Only the first value defines an object, id 3,
    // which the second then names.
    const Bytes pair = Cat({kHeader,
                            {0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 0x4C},
                            {0x05, 0x01, 0x00, 0x00, 0x00, 0x04, 0x50, 0x61, 0x69, 0x72, 0x03, 0x00, 0x00, 0x00,
                             0x01, 0x61, 0x01, 0x62, 0x01, 0x63, 0x01, 0x01, 0x01, 0x02, 0x00, 0x00, 0x00},
                            {0x06, 0x03, 0x00, 0x00, 0x00, 0x02, 0x6F, 0x6B},
                            {0x09, 0x03, 0x00, 0x00, 0x00},
                            {0x0A},
                            kEnd});
    read = Nrbf::Read(pair, strings);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.record->Get<std::string>("a"), "ok");
    EXPECT_EQ(read.record->Get<std::string>("b"), "ok");
    // The optional holds an empty string here and is not nullopt: a null in the stream still
    // counts as a present member.
    EXPECT_EQ(read.record->Get<std::string>("c"), "");
}

// errorFragment is a part of the expected message. It shows that the input was refused for the
// intended reason and not by some earlier check, and leaves the rest of the wording free.
struct BadCase {
    const char* what;
    Bytes bytes;
    NrbfSchema schema;
    const char* errorFragment;
};

TEST(Nrbf, ReaderRejectsAnythingButTheExpectedRecord) {
    Bytes wrongLibraryRef = kDataVersionClass;
    // The record ends with the four-byte library id, so size() - 4 is its lowest byte. The id
    // changes from 2 to 5, the number the expected error names.
    wrongLibraryRef[wrongLibraryRef.size() - 4] = 0x05;
    Bytes otherRoot = kHeader;
    // Byte 0 is the record type and bytes 1 to 4 are the root id, so the header now announces
    // object 7 while the class record still carries id 1.
    otherRoot[1] = 0x07;
    Bytes version2 = kHeader;
    // The record type takes 1 byte and the two ids 4 each, so index 9 is the low byte of the major
    // version.
    version2[9] = 0x02;
    // Each length byte gives seven bits, so these five encode 2^35 - 1, above the limit of 2^31 -
    // 1.
    const Bytes lengthTooLong = {0x0C, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // Decodes to 127 + 127 * 128 + 3 * 16384 = 65535, a length within range. The case below
    // supplies only two bytes after it, so the check against the remaining bytes has to refuse it.
    const Bytes lengthPastEnd = {0x0C, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x03};

    // Several cases keep the well-formed kDataVersionFile and change only the schema, so the
    // refusal can come only from the comparison with what was expected. The others change, drop or
    // replace pieces of the stream itself.
    const BadCase cases[] = {
        {"empty input", {}, kDataVersionSchema, "unexpected end"},
        {"another class", Cat({kHeader, kLibrary, kGameConfigurationsClass, kOne, kOne, kEnd}), kDataVersionSchema,
         "expected class \"DataVersion\""},
        {"a member of another type",
         kDataVersionFile,
         {"DataVersion", {{"major", NrbfType::Int32}, {"minor", NrbfType::Single}}},
         "member \"minor\""},
        {"a member of another name",
         kDataVersionFile,
         {"DataVersion", {{"major", NrbfType::Int32}, {"patch", NrbfType::Int32}}},
         "unexpected member \"minor\""},
        {"a missing member",
         kDataVersionFile,
         {"DataVersion", {{"major", NrbfType::Int32}, {"minor", NrbfType::Int32}, {"build", NrbfType::Int32}}},
         "has 2 members"},
        {"string where a primitive is expected",
         kDataVersionFile,
         {"DataVersion", {{"major", NrbfType::Int32}, {"minor", NrbfType::String}}},
         "binary type 0"},
        {"root id that is not the class", Cat({otherRoot, kLibrary, kDataVersionClass, kInt1, kZero, kEnd}),
         kDataVersionSchema, "bad object id"},
        {"format version 2.0", Cat({version2, kLibrary, kDataVersionClass, kInt1, kZero, kEnd}), kDataVersionSchema,
         "format version"},
        {"class without its library", Cat({kHeader, kDataVersionClass, kInt1, kZero, kEnd}), kDataVersionSchema,
         "expected library"},
        {"class naming an unknown library", Cat({kHeader, kLibrary, wrongLibraryRef, kInt1, kZero, kEnd}),
         kDataVersionSchema, "library 5"},
        {"no message end", Cat({kHeader, kLibrary, kDataVersionClass, kInt1, kZero, kLibrary}), kDataVersionSchema,
         "expected message end"},
        {"five-byte length above 2^31-1", Cat({kHeader, lengthTooLong}), kDataVersionSchema, "length out of range"},
        {"length past the end", Cat({kHeader, lengthPastEnd, {0x41, 0x42}}), kDataVersionSchema, "unexpected end"},
        {"string member pointing at nothing",
         Cat({kHeader,
              {0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 0x4C},
              {0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 0x53, 0x01, 0x00, 0x00, 0x00, 0x01, 0x61, 0x01, 0x02, 0x00, 0x00,
               0x00},
              {0x09, 0x09, 0x00, 0x00, 0x00},
              kEnd}),
         {"S", {{"a", NrbfType::String}}},
         "unknown object 9"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const NrbfReadResult read = Nrbf::Read(c.bytes, c.schema);
        EXPECT_FALSE(read.Ok());
        // The actual message is printed on a mismatch, which shows which check answered instead.
        EXPECT_NE(read.error.find(c.errorFragment), std::string::npos) << read.error;
    }
}

// A shortened file can never pass, because the closing MessageEnd byte is always among those lost.
// An altered file may pass, so there the test asks only for a definite outcome.
TEST(Nrbf, EveryTruncationIsRejectedAndNoMutationReadsOutOfBounds) {
    // files and schemas are parallel arrays: a file added here needs its schema at the same index.
    const Bytes files[] = {kDataVersionFile, Nrbf::Write(Configs(1, 0)),
                           Nrbf::Write({"L", "S", {{"a", std::string("text")}, {"b", std::int64_t{5}}}})};
    const NrbfSchema schemas[] = {
        kDataVersionSchema, kConfigsSchema, {"S", {{"a", NrbfType::String}, {"b", NrbfType::Int64}}}};
    for (std::size_t f = 0; f < std::size(files); ++f) {
        const Bytes& file = files[f];
        // The whole file has to be accepted first; otherwise the refusals below would prove
        // nothing about the cut.
        ASSERT_TRUE(Nrbf::Read(file, schemas[f]).Ok());
        // Runs from the empty input up to one byte short of the whole file.
        for (std::size_t length = 0; length < file.size(); ++length) {
            // A copy of exactly `length` bytes, so a read past it is caught by the sanitizers.
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            const NrbfReadResult read = Nrbf::Read(cut, schemas[f]);
            EXPECT_FALSE(read.Ok()) << "file " << f << " cut to " << length << " bytes";
            EXPECT_FALSE(read.error.empty());
        }
        for (std::size_t i = 0; i < file.size(); ++i) {
            // The values include the edges of the length prefix: 0x7F is the largest one-byte
            // length, while 0x80 and 0xFF have the high bit that calls for another byte.
            for (const std::uint8_t value : std::initializer_list<std::uint8_t>{0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                // Starts from the intact file each time, so at most one byte differs from it.
                Bytes mutated = file;
                mutated[i] = value;
                const NrbfReadResult read = Nrbf::Read(mutated, schemas[f]);
                // Some changes leave a valid stream: setting the low byte of major to 0x7F just
                // makes it 127. So either a record or a non-empty error is right, and nothing in
                // between.
                EXPECT_TRUE(read.Ok() || !read.error.empty());
            }
        }
    }
}

}  // namespace
}  // namespace Engine
