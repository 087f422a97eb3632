#include "platform/core/FileIO.h"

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
    const fs::path& dir = folder.Path();
};

TEST_F(FileIOTest, WhatCannotBeReadGivesNothingAndTheReasonNeverAThrow) {
    fs::create_directories(dir / "folder");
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
    big[123'456] = 'y';
    std::ofstream(dir / "big", std::ios::binary) << big;
    EXPECT_EQ(FileIO::ReadText(dir / "big"), big);
    EXPECT_EQ(FileIO::ReadBytes(dir / "big", nullptr, 3), (std::vector<std::uint8_t>{'x', 'x', 'x'}));

    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(FileIO::WriteAtomically(dir / "big", bytes));
    EXPECT_EQ(FileIO::ReadBytes(dir / "big"), bytes);
    EXPECT_FALSE(fs::exists(dir / "big.tmp"));

    std::string error;
    fs::create_directories(dir / "folder" / "inside");
    EXPECT_FALSE(FileIO::WriteAtomically(dir / "folder", bytes, &error));
    EXPECT_TRUE(error.starts_with("cannot replace " + (dir / "folder").string())) << error;
    EXPECT_FALSE(fs::exists(dir / "folder.tmp"));
}

}  // namespace
}  // namespace Engine
