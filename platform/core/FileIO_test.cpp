/*
 * Exercises reading, atomic replacement and moving aside on real files in a temporary folder. The
 * cases check the returned values, the error texts and what is left on disk afterwards. The last
 * one installs a manual clock so that the stamped names are known in advance.
 */
#include "platform/core/FileIO.h"

#include "platform/core/DeviceClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <sys/stat.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
protected:
    Testing::TempFolder folder{"fileio"};
    // Refers into folder, so it must be declared after it.
    const fs::path& dir = folder.Path();
};

TEST_F(FileIOTest, WhatCannotBeReadGivesNothingAndTheReasonNeverAThrow) {
    fs::create_directories(dir / "folder");
    // The pipe has no writer, so a blocking open for reading would hang here.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder", "is a directory"},
        {"pipe", "is not a regular file"},
        {"missing", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(FileIO::ReadBytes(dir / c.name, &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_FALSE(FileIO::ReadText(dir / c.name));
    }
}

TEST_F(FileIOTest, ReadsWholeFilesOrTheirStartAndReplacesAtomically) {
    std::string big(200'000, 'x');
    // 200,000 bytes need several reads of the 65,536-byte buffer. The odd byte falls in the second
    // full block, so lost or swapped blocks would show up in the comparison.
    big[123'456] = 'y';
    std::ofstream(dir / "big", std::ios::binary) << big;
    EXPECT_EQ(FileIO::ReadText(dir / "big"), big);
    EXPECT_EQ(FileIO::ReadBytes(dir / "big", nullptr, 3), (std::vector<std::uint8_t>{'x', 'x', 'x'}));

    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(FileIO::WriteAtomically(dir / "big", bytes));
    EXPECT_EQ(FileIO::ReadBytes(dir / "big"), bytes);
    EXPECT_FALSE(fs::exists(dir / "big.tmp"));

    std::string error;
    // A file cannot be renamed over a folder, so the temporary is written in full and only the
    // last step fails; it must then be removed.
    fs::create_directories(dir / "folder" / "inside");
    EXPECT_FALSE(FileIO::WriteAtomically(dir / "folder", bytes, &error));
    EXPECT_TRUE(error.starts_with("cannot replace " + (dir / "folder").string())) << error;
    EXPECT_FALSE(fs::exists(dir / "folder.tmp"));
}

TEST_F(FileIOTest, DamagedFilesMoveAsideUnderTheClocksTimeWithTheirSidecarsAndNeverOverEachOther) {
    ManualClockSource clock(FromDateParts(2026, 3, 4, 5, 6, 7));
    DeviceClock::Install(&clock);
    const std::string stamped = (dir / "store.bad-20260304T050607Z").string();
    // Both rounds run at the same clock time, so the second finds the first name taken and gets
    // "-2".
    for (const std::string& expected : {stamped, stamped + "-2"}) {
        std::ofstream(dir / "store") << "damaged";
        std::ofstream(dir / "store-wal") << "log";
        EXPECT_EQ(FileIO::MoveAside(dir / "store", nullptr, {"-journal", "-wal"}), expected);
        EXPECT_FALSE(fs::exists(dir / "store"));
        EXPECT_EQ(FileIO::ReadText(expected), "damaged");
        EXPECT_EQ(FileIO::ReadText(expected + "-wal"), "log");
    }
    // A name held only by a sidecar is taken too.
    std::ofstream(stamped + "-3-journal") << "other";
    std::ofstream(dir / "store") << "again";
    // The plain name and "-2" are taken by files and "-3" by its journal, which leaves "-4".
    EXPECT_EQ(FileIO::MoveAside(dir / "store", nullptr, {"-journal"}), stamped + "-4");

    std::string error;
    EXPECT_EQ(FileIO::MoveAside(dir / "missing", &error), fs::path());
    EXPECT_FALSE(error.empty());
    // The clock source is a local object, so it is uninstalled before it goes out of scope.
    DeviceClock::Install(nullptr);
}

}  // namespace
}  // namespace Engine
