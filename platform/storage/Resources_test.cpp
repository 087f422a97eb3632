/*
 * Checks name lookup, confinement and the choice of root against fixture files and a temporary
 * folder. The root is shared by the whole process, so the fixture class sets it before each of its
 * tests and clears it afterwards, while the environment test does this by hand.
 */
#include "platform/storage/Resources.h"

#include "platform/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(WICKER_SOURCE_DIR) / "platform/storage/testdata/res";

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(kFixtures); }
    void TearDown() override { Resources::SetRoot({}); }
};

TEST_F(ResourcesTest, LoadsTextByPathWithOrWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Locale_EN"), R"({"langCode":"EN","data":[]})");
    EXPECT_EQ(Resources::LoadText("Locale_EN.json"), R"({"langCode":"EN","data":[]})");
    EXPECT_EQ(Resources::LoadText("sub/notes.txt"), "line one\nline two\n");  // byte-order mark dropped
    // Found as notes.txt, the second extension tried: 3 mark bytes plus two lines of 9 bytes make
    // 21.
    EXPECT_EQ(Resources::LoadBytes("sub/notes")->size(), 21u);                // bytes keep it
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Locale_XX"), std::nullopt);
    // A folder is not a regular file, so it counts as missing and logs nothing.
    EXPECT_EQ(Resources::LoadText("sub"), std::nullopt);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
    // Some of these would end up inside the root, such as "sub/..", but any ".." part is refused
    // without working out where it leads. The explicit length 5 keeps the NUL and the "x" after it
    // in the string.
    const std::string cases[] = {"",   "/etc/passwd",    "../storage/PrefStore.h", "sub/../../res/Locale_EN",
                                 "..", "sub\\notes.txt", std::string("sub\0x", 5), "sub/.."};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_EQ(log.CountContaining("Resources: refused path"), 1);
    }
}

TEST_F(ResourcesTest, LinksThatPointOutsideAreRefused) {
    Testing::TempFolder folder("res");
    const fs::path& root = folder.Path();
    fs::create_directories(root / "inside");
    fs::create_symlink(kFixtures / "Locale_EN.json", root / "outside.json");
    // A link in the middle of a path is fine as long as its target stays below the root.
    fs::create_symlink(root / "inside", root / "alias");
    { std::ofstream(root / "inside" / "ok.txt") << "ok"; }
    Resources::SetRoot(root);
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("outside"), std::nullopt);
    EXPECT_EQ(log.CountContaining("outside the data folder"), 1);
    EXPECT_EQ(Resources::LoadText("alias/ok.txt"), "ok");
}

TEST(Resources, RootComesFromTheEnvironmentElseTheSourceTree) {
    const char* old = getenv("WICKER_DATA_DIR");
    // Copied because changing the environment may invalidate the pointer from getenv; afterwards
    // "old" only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("WICKER_DATA_DIR", kFixtures.c_str(), 1);
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), kFixtures);

    unsetenv("WICKER_DATA_DIR");
    // Root() keeps its first answer, so it must be cleared after each change to the variable.
    Resources::SetRoot({});
    EXPECT_TRUE(fs::is_directory(Resources::Root()));
    // Holds whichever candidate wins, since each of them ends in "data".
    EXPECT_EQ(Resources::Root().filename(), "data");
    if (old) setenv("WICKER_DATA_DIR", saved.c_str(), 1);
    Resources::SetRoot({});
}

}  // namespace
}  // namespace Engine
