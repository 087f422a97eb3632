// Start-up and the save through the real binary: the preloader leads to the
// saved level, a damaged save is kept aside, and a kill after a flush loses
// nothing.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/SaverAsset.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Engine::JsonRecord;

std::string NewGameSave() { return JsonRecord::ToJson(SaverAsset::Authored()); }

// The stored save without what the level scene adds: the recruits it adds to
// the roster (the new-game heroes do not fill the slots, so recruits join at
// once) and the records of the quests the quests panel lists.
std::optional<std::string> WithoutSceneAdditions(const std::optional<std::string>& stored) {
    if (!stored) return stored;
    nlohmann::json save = nlohmann::json::parse(*stored, nullptr, false);
    if (save.is_discarded() || !save.contains("heroes")) return stored;
    if (save.contains("questSaverData")) save["questSaverData"] = nlohmann::json::array();
    nlohmann::json& heroes = save["heroes"];
    const size_t authored = SaverAsset::Authored().heroes.size();
    if (heroes.is_array() && heroes.size() > authored)
        heroes.erase(heroes.begin() + static_cast<long>(authored), heroes.end());
    Saver record = SaverAsset::Authored();
    JsonRecord::FromJsonOverwrite(save.dump(), record);
    return JsonRecord::ToJson(record);
}

std::optional<std::string> StoredSave(const e2e::TempDir& dir) {
    return WithoutSceneAdditions(e2e::ReadPrefString(dir.path(), "Save"));
}

void StorePref(const e2e::TempDir& dir, const char* key, const std::string& value) {
    auto prefs = Engine::PrefStore::Open(dir.path());
    prefs->SetString(key, value);
    ASSERT_TRUE(prefs->Save());
}

// A first run taps "Accept" on the terms panel, as a player would.
std::vector<std::string> HeadlessRun(const e2e::TempDir& dir, const char* seconds, bool firstRun = true) {
    std::vector<std::string> args{"--headless", "--seconds",          seconds, "--data-dir", dir.path().string(),
                                  "--dump",     dir.File("dump.json")};
    if (firstRun) {
        dir.Write("accept.txt", e2e::AcceptTermsLine());
        args.insert(args.end(), {"--script", dir.File("accept.txt")});
    }
    return args;
}

TEST(StartupE2E, EmptyDataFolderReachesLvl1WithANewGameSave) {
    e2e::TempDir dir;
    auto r = e2e::Run(HeadlessRun(dir, "5"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl1");
    EXPECT_EQ(StoredSave(dir), NewGameSave());
    EXPECT_EQ(e2e::ReadPrefString(dir.path(), "Save.bad"), std::nullopt);
}

TEST(StartupE2E, DamagedSaveIsKeptAsideAndTheGameStillReachesLvl1) {
    e2e::TempDir dir;
    const std::string damaged = R"({"soft":50,"level":)";
    StorePref(dir, "Save", damaged);
    auto r = e2e::Run(HeadlessRun(dir, "5"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl1");
    EXPECT_EQ(e2e::ReadPrefString(dir.path(), "Save.bad"), damaged);
    EXPECT_EQ(StoredSave(dir), NewGameSave());
    EXPECT_NE(r.output.find("Save is not valid JSON"), std::string::npos) << r.output;
}

TEST(StartupE2E, FoldersInPlaceOfTheSettingsFilesAreKeptAsideAndTheGameStarts) {
    e2e::TempDir dir;
    for (const char* name : {"DataVersion.dat", "GameConfigs.dat"})
        std::filesystem::create_directories(dir.path() / name / "inside");
    auto r = e2e::Run(HeadlessRun(dir, "2"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl1");
    EXPECT_NE(r.output.find("Ignoring an unreadable " + dir.File("DataVersion.dat") + " (is a directory)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Cannot read " + dir.File("GameConfigs.dat") + " (is a directory)"), std::string::npos)
        << r.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "DataVersion.dat"));
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store that can be read but not written (a folder where its write-ahead
// index goes): the saved game is played read-only, the log says so, no terms
// panel or new game is put over it, and the file is left as it was.
TEST(StartupE2E, AStoreThatCannotBeWrittenStillPlaysTheSavedGame) {
    e2e::TempDir dir;
    std::filesystem::path file;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":1234,"level":4})");
        prefs->SetInt("UserAcceptTerms", 1);
        ASSERT_TRUE(prefs->Save());
        file = prefs->File();
    }
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::create_directory(file.string() + "-wal");
    const std::string before = Bytes(file);
    auto r = e2e::Run(HeadlessRun(dir, "5", false));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json dump = e2e::ReadJson(dir.File("dump.json"));
    EXPECT_EQ(dump["scene"], "Lvl5");
    const nlohmann::json* accept = e2e::FindObject(dump, "Accept");
    EXPECT_FALSE(accept && accept->value("active", false)) << "the terms panel over a saved game";
    EXPECT_NE(r.output.find("the saved values are loaded read-only"), std::string::npos) << r.output;
    EXPECT_EQ(Bytes(file), before);
    std::filesystem::remove(file.string() + "-wal");
    const std::optional<std::string> save = e2e::ReadPrefString(dir.path(), "Save");
    ASSERT_TRUE(save);
    EXPECT_NE(save->find("1234"), std::string::npos) << *save;
}

// Starts the binary without waiting; its output is dropped.
pid_t Start(std::vector<std::string> args) {
    args.insert(args.begin(), e2e::Binary());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

TEST(StartupE2E, AProcessKilledAfterAFlushRestartsWithThatSave) {
    e2e::TempDir dir;
    // Stored in a form the game rewrites in its own: the unknown key goes.
    StorePref(dir, "Save", R"({"level":4,"soft":1234,"unknownKey":true})");
    Saver expectedRecord = SaverAsset::Authored();
    JsonRecord::FromJsonOverwrite(R"({"level":4,"soft":1234})", expectedRecord);
    const std::string expected = JsonRecord::ToJson(expectedRecord);

    dir.Write("script.txt", e2e::AcceptTermsLine() + "at 0.5 background\n");
    // Far longer than the test: the run ends only by the kill.
    const pid_t pid = Start(
        {"--headless", "--seconds", "1e9", "--data-dir", dir.path().string(), "--script", dir.File("script.txt")});
    ASSERT_GT(pid, 0);
    bool flushed = false;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !flushed && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        flushed = StoredSave(dir) == expected;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // on into the background
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(flushed);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    EXPECT_EQ(StoredSave(dir), expected);

    auto r = e2e::Run(HeadlessRun(dir, "1", false));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl5");
    EXPECT_EQ(StoredSave(dir), expected);
}

}  // namespace
