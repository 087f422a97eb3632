/*
 * Exercises saving and loading against real files under a temporary root. The fixture points the
 * engine's data path and resource root at two sibling folders before each test, so "persist" is
 * the writable side and "data" the packaged one. Round trips check the contents, while refused,
 * empty, cut and missing inputs check which kind of nothing comes back and, in several cases, how
 * many log lines it costs.
 */
#include "kit/SaveLoadData.h"

#include "platform/storage/DataPath.h"
#include "platform/storage/Resources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace WickerTools;
using Engine::LogCapture;

namespace {

// A settings-file style record kept as MS-NRBF.
struct Volumes {
    float sound = 1, music = 1;
    // The member names here, in ToNrbf and in FromNrbf must agree, or a record written by this
    // type would not read back.
    static Engine::NrbfSchema NrbfSchema() {
        return {"Volumes", {{"sound", Engine::NrbfType::Single}, {"music", Engine::NrbfType::Single}}};
    }
    Engine::NrbfRecord ToNrbf() const { return {"Game", "Volumes", {{"sound", sound}, {"music", music}}}; }
    static std::optional<Volumes> FromNrbf(const Engine::NrbfRecord& r) {
        auto s = r.Get<float>("sound");
        auto m = r.Get<float>("music");
        // A record lacking either member gives no object rather than one with a default filled in.
        if (!s || !m) return std::nullopt;
        return Volumes{*s, *m};
    }
};

// The defaults double as expected values: saving an untouched Plain must give level 3 and name
// "x", in the order Visit names them.
struct Plain {
    int level = 3;
    std::string name = "x";
    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("name", name);
    }
};

class SaveLoadDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only "data" is created here; the folder for saves is left for the first save to make.
        std::filesystem::create_directories(root / "data");
        Engine::DataPath::Set(root / "persist");
        Engine::Resources::SetRoot(root / "data");
        folder = Engine::DataPath::Text() + "/saves/";
    }
    void Write(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    Testing::TempFolder root{"sld"};
    std::string folder;
};

TEST_F(SaveLoadDataTest, BytesRoundTripInsideTheDataFolder) {
    // The 0 and 255 would show up any handling of the bytes as text, such as stopping at a zero.
    const std::vector<std::uint8_t> data{1, 2, 3, 0, 255};
    ASSERT_TRUE(SaveLoadData::SaveBytesToFile("slot", folder, data, ".dat"));
    EXPECT_TRUE(std::filesystem::exists(root / "persist" / "saves" / "slot.dat"));
    EXPECT_EQ(SaveLoadData::LoadBytesFromFile("slot", folder, ".dat"), data);
    EXPECT_FALSE(SaveLoadData::LoadBytesFromFile("other", folder, ".dat"));
    EXPECT_EQ(SaveLoadData::SaveConfigPath(), Engine::DataPath::Text() + "/v1.0/");
}

TEST_F(SaveLoadDataTest, PathNameAndPostfixAreJoinedWithoutASeparator) {
    const std::vector<std::uint8_t> data{7};
    const std::string noSlash = Engine::DataPath::Text() + "/cfg";
    ASSERT_TRUE(SaveLoadData::SaveBytesToFile("slot", noSlash, data, ".dat"));
    EXPECT_TRUE(std::filesystem::exists(root / "persist" / "cfgslot.dat"));
    // The folder named by Path is created even though the file lands beside it and not in it.
    EXPECT_TRUE(std::filesystem::is_directory(root / "persist" / "cfg"));
    EXPECT_FALSE(std::filesystem::exists(root / "persist" / "cfg" / "slot.dat"));
    EXPECT_EQ(SaveLoadData::LoadBytesFromFile("slot", noSlash, ".dat"), data);
}

TEST_F(SaveLoadDataTest, NamesThatLeaveTheirFolderAreRefused) {
    const std::vector<std::uint8_t> data{1};
    struct Case {
        const char* what;
        std::string name;
        std::string path;
    };
    // The first three fail on the name. The last two fail on the folder: "saves/../../" climbs
    // from the data folder to its parent.
    const Case cases[] = {
        {"parent in the name", "../escape", folder},
        {"folder in the name", "sub/file", folder},
        {"backslash", "a\\b", folder},
        {"folder outside the data folder", "file", (root / "elsewhere").string() + "/"},
        {"folder climbing out", "file", folder + "../../"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(SaveLoadData::SaveBytesToFile(c.name, c.path, data, ".dat"));
        EXPECT_FALSE(SaveLoadData::LoadBytesFromFile(c.name, c.path, ".dat"));
        // One refusal comes from the save and one from the load.
        EXPECT_EQ(log.CountContaining("[ERROR] Refused"), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(root / "escape.dat"));
    // A refused save must not create the folder it was asked to write to.
    EXPECT_FALSE(std::filesystem::exists(root / "elsewhere"));
}

TEST_F(SaveLoadDataTest, SaveAsJsonReportsThatItWrote) {
    ASSERT_TRUE(SaveLoadData::SaveAsJSON(Plain{}, folder, "plain"));
    std::ifstream in(root / "persist" / "saves" / "plain.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, R"({"level":3,"name":"x"})");
    LogCapture log;
    EXPECT_FALSE(SaveLoadData::SaveAsJSON(Plain{}, folder, "../plain"));
}

TEST_F(SaveLoadDataTest, TextFilesAreJoinedWithoutLineBreaks) {
    Write(root / "persist" / "notes.txt", "one\r\ntwo\nthree\n");
    Write(root / "persist" / "empty.txt", "");
    EXPECT_EQ(SaveLoadData::LoadTextFile((root / "persist" / "notes.txt").string()), "onetwothree");
    EXPECT_EQ(SaveLoadData::LoadTextFile((root / "persist" / "empty.txt").string()), "");
    LogCapture log;
    // The folder check comes before any look at the disk, so the result is the same whether or not
    // this file exists.
    EXPECT_FALSE(SaveLoadData::LoadTextFile("/etc/hostname"));
    EXPECT_EQ(log.CountContaining("[ERROR] Refused"), 1);
}

TEST_F(SaveLoadDataTest, NrbfObjectsRoundTripAndBadStreamsGiveNothing) {
    const Volumes v{0.25f, 0.5f};
    const std::vector<std::uint8_t> bytes = SaveLoadData::ToByteArray(v);
    auto back = SaveLoadData::FromByteArray<Volumes>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sound, 0.25f);
    EXPECT_EQ(back->music, 0.5f);

    // No bytes give nothing by an early return, before the reader is called; the cut stream below
    // does reach it and must fill in the error.
    EXPECT_FALSE(SaveLoadData::FromByteArray<Volumes>({}));
    std::string error;
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_FALSE(SaveLoadData::FromByteArray<Volumes>(cut, &error));
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(SaveLoadData::SaveBytesToFile("a", folder, bytes, ".vol"));
    ASSERT_TRUE(SaveLoadData::SaveBytesToFile("b", folder, cut, ".vol"));
    // Results follow name order, so "a.vol" is entry 0 and the cut "b.vol" entry 1. A file that
    // does not read keeps its place as an empty entry instead of being dropped.
    auto all = SaveLoadData::LoadObjects<Volumes>(folder, "*.vol");
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_TRUE((*all)[0]);
    EXPECT_FALSE((*all)[1]);
    // With no matching file the outer optional is empty, not a list of size 0.
    EXPECT_FALSE(SaveLoadData::LoadObjects<Volumes>(folder, "*.none"));
    EXPECT_EQ(SaveLoadData::LoadObjectFromFile<Volumes>(folder + "a.vol")->music, 0.5f);

    ASSERT_TRUE(SaveLoadData::SaveObjectToResourceFolder(v, "defaults"));
    // Saving adds ".bytes" to the name, while loading asks for the resource without an extension.
    EXPECT_EQ(SaveLoadData::LoadObjectFromResourcesData<Volumes>("defaults")->sound, 0.25f);
}

TEST_F(SaveLoadDataTest, JsonResourcesGiveNothingWhenEmptyMissingOrBroken) {
    Write(root / "data" / "good.json", R"({"level":9})");
    Write(root / "data" / "empty.json", "");
    Write(root / "data" / "broken.json", R"({"level":)");
    // The text has no "name" member, and the object still reads.
    EXPECT_EQ(SaveLoadData::LoadObjectFromJSONRes<Plain>("good")->level, 9);
    EXPECT_FALSE(SaveLoadData::LoadObjectFromJSONRes<Plain>("empty"));
    EXPECT_FALSE(SaveLoadData::LoadObjectFromJSONRes<Plain>("missing"));
    // Capturing starts after the empty and missing cases, so the single error counted belongs to
    // the broken text.
    LogCapture log;
    EXPECT_FALSE(SaveLoadData::LoadObjectFromJSONRes<Plain>("broken"));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_EQ(SaveLoadData::LoadTextFileFromRes("good"), R"({"level":9})");
}

}  // namespace
