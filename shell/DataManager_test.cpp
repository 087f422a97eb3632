/*
 * Checks the settings manager against real files in a temporary folder, usually through a small
 * settings scene that also holds the volume switches. A test prepares the files, calls Open to
 * load the scene, and then compares the bytes on disk, the values in memory and the log. Stored
 * golden files pin the exact format, which a round trip through the program's own reader and
 * writer could not do. Because the file work is shared by the whole process, tests that need a new
 * read either change the data folder or reset the shared record.
 */
#include "shell/DataManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/DataPath.h"
#include "shell/AudioManager.h"
#include "shell/VolumeControl.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, so a missing file shows up as a mismatch
// with the golden bytes rather than as an exception.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Golden(const char* name) { return ReadBytes(std::filesystem::path(WICKER_SOURCE_DIR) / "shell/testdata" / name); }

// A settings screen: the manager and the two switches with their pictures.
struct Settings {
    DataManager* manager;
    VolumeControl* volume;
};

// The constructor only registers the scene, so a test can still write files or change the data
// folder before Open makes the manager read them.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() {
        rt.RegisterScene("Settings", [](Scene&) {
            GameObject::Create("Data")->AddComponent<DataManager>();
            GameObject* ui = GameObject::Create("Volume");
            auto* volume = ui->AddComponent<VolumeControl>();
            volume->musicOn = GameObject::Create("MusicOn", &ui->transform());
            volume->musicOff = GameObject::Create("MusicOff", &ui->transform());
            volume->soundOn = GameObject::Create("SoundOn", &ui->transform());
            volume->soundOff = GameObject::Create("SoundOff", &ui->transform());
        });
    }
    // Each call loads the scene afresh and gives a new manager and volume control. Pointers from
    // an earlier call belong to the scene that was replaced, so use only the newest result.
    Settings Open() {
        rt.LoadSceneNow("Settings");
        rt.Step(0.02f);  // VolumeControl starts
        return {DataManager::instance(), rt.FindObjectOfType<VolumeControl>()};
    }
    std::filesystem::path File(const char* name) const { return data_ / name; }

    Testing::TempDataFolder data_;
    Runtime rt;
};

// The settings file must not appear just because the game was started: it is first written when a
// volume changes, and until then both volumes are the default 1.
TEST_F(SettingsFixture, FirstStartWritesTheVersionFileOnly) {
    Settings s = Open();
    ASSERT_NE(s.manager, nullptr);
    EXPECT_EQ(ReadBytes(File("DataVersion.dat")), Golden("DataVersion_1_0.dat"));
    EXPECT_FALSE(std::filesystem::exists(File("GameConfigs.dat")));
    EXPECT_EQ(s.manager->configs.soundVolume, 1.0f);
    EXPECT_EQ(s.manager->configs.musicVolume, 1.0f);
    EXPECT_TRUE(s.volume->Sound());
    EXPECT_TRUE(s.volume->Music());
    EXPECT_FALSE(s.volume->musicOff->activeSelf());
}

// A version file that already holds this version is left untouched (no
// write and no disk sync at every start); an older one is rewritten.
TEST_F(SettingsFixture, TheVersionFileIsRewrittenOnlyWhenItHoldsAnotherVersion) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool rewritten;
    };
    const Case cases[] = {
        {"this version", Golden("DataVersion_1_0.dat"), false},
        {"an older version", DataManager::ToBytes(DataVersion{0, 9}), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Together with the separate folders v0 and v1, this makes each case start as a new
        // process would.
        DataManager::ResetSharedFiles();
        const std::filesystem::path dir = data_ / ("v" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        DataPath::Set(dir);
        WriteBytes(dir / "DataVersion.dat", c.bytes);
        // The file is dated a day back, so any write shows as a changed time. The final bytes are
        // the same in both cases and could not tell a rewrite from an untouched file.
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::filesystem::last_write_time(dir / "DataVersion.dat", old);
        LogCapture log;
        Open();
        EXPECT_EQ(ReadBytes(dir / "DataVersion.dat"), Golden("DataVersion_1_0.dat"));
        EXPECT_EQ(std::filesystem::last_write_time(dir / "DataVersion.dat") != old, c.rewritten);
        // An older version that can still be read is an ordinary update, not damage, so it is
        // replaced without a warning.
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    }
}

TEST_F(SettingsFixture, MusicOffWritesMusicZeroAndKeepsSound) {
    Settings s = Open();
    GameObject* sound = GameObject::Create("AudioManager");
    auto* director = sound->AddComponent<AudioManager>();
    director->soundSource = sound->AddComponent<AudioSource>();
    director->musicSource = sound->AddComponent<AudioSource>();
    // No frame is stepped after the director is added, so the silent music channel below comes
    // from this call and not from the director's Start reading the settings.
    s.volume->ChangeMusic();
    EXPECT_EQ(director->musicSource->volume(), 0.0f);  // the director follows at once
    EXPECT_EQ(director->soundSource->volume(), 1.0f);
    EXPECT_FALSE(s.volume->Music());
    EXPECT_TRUE(s.volume->musicOff->activeSelf());
    EXPECT_FALSE(s.volume->musicOn->activeSelf());
    EXPECT_EQ(ReadBytes(File("GameConfigs.dat")), Golden("GameConfigs_sound1_music0.dat"));

    // The next scene's manager reads it back.
    Settings again = Open();
    // These values arrive through the shared copy in memory, since the file work for this folder
    // is already done.
    EXPECT_EQ(again.manager->configs.musicVolume, 0.0f);
    EXPECT_EQ(again.manager->configs.soundVolume, 1.0f);
    EXPECT_FALSE(again.volume->Music());
    EXPECT_TRUE(again.volume->Sound());
}

// Sound is stored as 0.5, which the switch shows as off because only 1 counts as on. Changing the
// music turns it from 1 to 0 and saves both values, so the sound becomes 0 too. Changing the sound
// then goes from off to 1.
TEST_F(SettingsFixture, AVolumeOtherThanOneShowsOffAndIsStoredAsZeroAtTheNextChange) {
    WriteBytes(File("GameConfigs.dat"), DataManager::ToBytes(GameConfigurations{0.5f, 1.0f}));
    Settings s = Open();
    EXPECT_FALSE(s.volume->Sound());
    EXPECT_TRUE(s.volume->Music());
    s.volume->ChangeMusic();
    std::string error;
    auto stored = DataManager::ReadGameConfigurations(ReadBytes(File("GameConfigs.dat")), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->soundVolume, 0.0f);
    EXPECT_EQ(stored->musicVolume, 0.0f);
    s.volume->ChangeSound();
    stored = DataManager::ReadGameConfigurations(ReadBytes(File("GameConfigs.dat")), error);
    EXPECT_EQ(stored->soundVolume, 1.0f);
}

// The files kept aside as <name>.bad-<UTC time> in the folder.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& dir, const std::string& name) {
    std::vector<std::filesystem::path> out;
    // Matches by prefix because the time at the end of the name is not known in advance.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with(name + ".bad-")) out.push_back(e.path());
    return out;
}

TEST_F(SettingsFixture, UnreadableFilesAreKeptAsideAndTheManagerGoesOn) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool directory;
    };
    // The third case is a well-formed record of the wrong class: correct for the version file but
    // unreadable as settings, so only one of the two files is damaged there. The directory case
    // covers a path that exists but cannot be read as a file.
    const Case cases[] = {
        {"empty", {}, false},
        {"garbage", {0x00, 0x01, 0x02}, false},
        {"the wrong class", DataManager::ToBytes(DataVersion{}), false},
        {"a directory", {}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir = data_ / std::to_string(n++);
        std::filesystem::create_directories(dir);
        // Moving to a new folder is enough to repeat the file work here, as the shared record is
        // dropped when its folder no longer matches.
        DataPath::Set(dir);
        for (const char* name : {"DataVersion.dat", "GameConfigs.dat"}) {
            if (c.directory)
                std::filesystem::create_directories(dir / name / "inside");
            else
                WriteBytes(dir / name, c.bytes);
        }
        // True for the empty, garbage and directory cases, and false for the wrong class, whose
        // bytes are exactly the current version record.
        const bool versionIsBad = c.directory || c.bytes != DataManager::ToBytes(DataVersion{});
        LogCapture log;
        Settings s = Open();
        ASSERT_NE(s.manager, nullptr);
        EXPECT_EQ(log.CountContaining("Ignoring an unreadable " + (dir / "DataVersion.dat").string()),
                  versionIsBad ? 1 : 0);
        EXPECT_EQ(log.CountContaining("Cannot read " + (dir / "GameConfigs.dat").string()), 1);
        EXPECT_EQ(ReadBytes(dir / "DataVersion.dat"), Golden("DataVersion_1_0.dat"));
        EXPECT_EQ(s.manager->configs.soundVolume, 1.0f);
        EXPECT_EQ(s.manager->configs.musicVolume, 1.0f);
        EXPECT_TRUE(s.volume->Sound() && s.volume->Music());
        // What could not be read is kept, never overwritten.
        const auto keptVersion = KeptAside(dir, "DataVersion.dat");
        const auto keptConfigs = KeptAside(dir, "GameConfigs.dat");
        ASSERT_EQ(keptVersion.size(), versionIsBad ? 1u : 0u);
        ASSERT_EQ(keptConfigs.size(), 1u);
        // Loading does not write a replacement for the settings, unlike the version file, which is
        // back in place by now.
        EXPECT_FALSE(std::filesystem::exists(dir / "GameConfigs.dat"));
        if (!c.directory) {
            EXPECT_EQ(ReadBytes(keptConfigs[0]), c.bytes);
            if (versionIsBad) {
                EXPECT_EQ(ReadBytes(keptVersion[0]), c.bytes);
            }
        }
    }
}

// Saving leaves sound 1 and music 0 in memory, then the file is given the opposite pair, 0 and 1,
// and the version file is deleted. A second manager that touched the disk would either pick up the
// swapped volumes or recreate the version file.
TEST_F(SettingsFixture, TheFilesAreReadAndWrittenOncePerProcess) {
    Settings s = Open();
    s.volume->ChangeMusic();
    std::filesystem::remove(File("DataVersion.dat"));
    WriteBytes(File("GameConfigs.dat"), DataManager::ToBytes(GameConfigurations{0.0f, 1.0f}));
    Settings again = Open();
    EXPECT_FALSE(std::filesystem::exists(File("DataVersion.dat")));
    // The next scene's manager has what the first one saved, not what the file says now.
    EXPECT_EQ(again.manager->configs.soundVolume, 1.0f);
    EXPECT_EQ(again.manager->configs.musicVolume, 0.0f);
}

// Second finds First already published and removes its own object, leaving one manager. Loading
// another scene must then publish that scene's manager, so the pointer may not stay with the old
// one.
TEST_F(SettingsFixture, OneManagerPerSceneAndTheNextSceneHasItsOwn) {
    rt.RegisterScene("Two", [](Scene&) {
        GameObject::Create("First")->AddComponent<DataManager>();
        GameObject::Create("Second")->AddComponent<DataManager>();
    });
    rt.LoadSceneNow("Two");
    rt.Step(0.02f);
    EXPECT_EQ(rt.FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(DataManager::instance()->gameObject().Name(), "First");
    Settings s = Open();
    EXPECT_EQ(DataManager::instance(), s.manager);
    EXPECT_EQ(s.manager->gameObject().Name(), "Data");
}

}  // namespace
