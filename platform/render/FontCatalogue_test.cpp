/*
 * Checks the font catalogue in two ways: against small tables with fake files in a temporary
 * folder, and against the tables the game ships with. The fixture's files hold no font data, and
 * the log is captured so that both the answers and the number of warnings can be compared.
 */
#include "platform/render/FontCatalogue.h"

#include "platform/core/Log.h"
#include "platform/render/RenderConfig.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine {
namespace {

// Two fake font folders; the catalogue only checks that files exist.
class FontCatalogueTest : public testing::Test {
protected:
    void SetUp() override {
        // Regular.ttf exists in both folders, so the path that comes back shows which folder was
        // searched first.
        root_.Write("first/Regular.ttf", "x");
        root_.Write("second/Regular.ttf", "x");
        root_.Write("second/Bold.ttf", "x");
    }
    std::string Dir(const char* name) const { return (root_ / name).string(); }

    Testing::TempFolder root_{"fonts"};
};

TEST_F(FontCatalogueTest, FindsFilesInSearchOrderAndReadsBold) {
    LogCapture log;
    FontCatalogue fonts({Dir("first"), Dir("second")});
    fonts.LoadText("name,file,bold\ndefault,Regular.ttf,0\nGrobold SDF,Bold.ttf,1\nOdd,Bold.ttf,maybe\n", "fonts.csv");
    EXPECT_EQ(fonts.Resolve("default").file, Dir("first") + "/Regular.ttf");
    const FontFace& grobold = fonts.Resolve("Grobold SDF");
    EXPECT_EQ(grobold.file, Dir("second") + "/Bold.ttf");
    EXPECT_TRUE(grobold.bold);
    EXPECT_EQ(log.Count(LogLevel::Warning, "fonts.csv:4: bad bold \"maybe\""), 1);
    EXPECT_FALSE(fonts.Resolve("Odd").bold);
}

TEST_F(FontCatalogueTest, UnknownOrMissingFontsFallBackToTheDefaultOnce) {
    LogCapture log;
    FontCatalogue fonts({Dir("first")});
    fonts.LoadText("name,file,bold\ndefault,Regular.ttf,0\nGone SDF,Gone.ttf,0\n", "fonts.csv");
    EXPECT_EQ(log.Count(LogLevel::Warning, "fonts.csv:3: font file \"Gone.ttf\" not found"), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fonts.Resolve("Comic SDF").name, "default");
        EXPECT_EQ(fonts.Resolve("Gone SDF").name, "default");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font \"Comic SDF\" is unknown; using the default font"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font \"Gone SDF\" has no file; using the default font"), 1);
    EXPECT_EQ(fonts.Resolve("").name, "default");
    // Three in total: one from loading the Gone row, then one for each of the two names despite
    // six Resolve calls. The empty name adds none.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
}

TEST_F(FontCatalogueTest, WithoutADefaultResolveGivesAnEmptyFace) {
    LogCapture log;
    FontCatalogue fonts({Dir("first")});
    // Nothing was loaded, so even the default is absent and the built-in empty face comes back.
    EXPECT_TRUE(fonts.Resolve("Grobold SDF").file.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Font \"Grobold SDF\" is unknown; no default font either"), 1);
}

TEST(FontCatalogue, AuthoredTableFindsEveryFile) {
    LogCapture log;
    FontCatalogue fonts = RenderConfig{}.LoadFonts();
    // Find is used rather than Resolve, so a missing row shows up as null instead of being hidden
    // by the fallback.
    for (const char* name : {"default", "glyph", "Grobold SDF", "LiberationSans SDF"}) {
        const FontFace* face = fonts.Find(name);
        ASSERT_NE(face, nullptr) << name;
        EXPECT_TRUE(std::filesystem::exists(face->file)) << name;
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace Engine
