/*
 * Drives the save component through scene loads, pause and shutdown, using a temporary data folder
 * and comparing the record in memory with what reached the disk. Whole records are compared as
 * JSON text against the authored new-game values. The loaded record is the shared save asset,
 * which outlives a scene, so the tests that loop over damaged saves reset it for every round.
 */
#include "shell/GameData.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "shell/SaverAsset.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

// A data folder with its preference store installed; OnDisk reads back what
// reached the disk.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() {
        // Both scenes hold their own Data component, so going from A to B makes one write and the
        // other load.
        rt.RegisterScene("A", [](Scene&) { GameObject::Create("Data")->AddComponent<Game::Data>(); });
        rt.RegisterScene("B", [](Scene&) { GameObject::Create("Data")->AddComponent<Game::Data>(); });
    }

    std::unique_ptr<PrefStore> OnDisk() const { return data_.OnDisk(); }
    static std::string NewGameJson() { return JsonRecord::ToJson(SaverAsset::Authored()); }

    // Members are destroyed in reverse order, so the folder is still there while the runtime is
    // torn down.
    Testing::TempDataFolder data_;
    Runtime rt;
};

TEST_F(SaveFixture, NoStoredSavePublishesTheNewGameValues) {
    rt.LoadSceneNow("A");
    // The published record is the shared asset itself, not a copy.
    ASSERT_EQ(Game::Data::saver, &SaverAsset::Get());
    EXPECT_EQ(JsonRecord::ToJson(*Game::Data::saver), NewGameJson());
    EXPECT_EQ(Game::Data::consts(), GameObject::Find("Data")->GetComponent<Game::Data>());
    EXPECT_FALSE(PlayerPrefs::HasKey("Save"));  // loading writes nothing
}

TEST_F(SaveFixture, NewGameValuesLetANewPlayerStart) {
    // Reads the authored values without loading a scene. Only signs and emptiness are checked for
    // the currencies and heroes, so their exact amounts can change freely.
    const Saver& s = SaverAsset::Authored();
    EXPECT_EQ(s.level, 0);
    EXPECT_GT(s.soft, 0);
    EXPECT_GT(s.hard, 0);
    EXPECT_GT(s.picks, 0);
    EXPECT_FALSE(s.heroes.empty());
}

TEST_F(SaveFixture, StoredSaveIsLoadedOverTheAssetAndValidated) {
    // "hard" is not in the text and keeps its authored value. Of the three inventory entries only
    // "Bow|2" is left after validation.
    PlayerPrefs::SetString("Save", R"({"soft":777,"level":4,"inventory":["220000|1","Bow|2","Bow|9"]})");
    rt.LoadSceneNow("A");
    const Saver& s = *Game::Data::saver;
    EXPECT_EQ(s.soft, 777);
    EXPECT_EQ(s.level, 4);
    EXPECT_EQ(s.hard, SaverAsset::Authored().hard);
    EXPECT_EQ(s.inventory, (std::vector<std::string>{"Bow|2"}));
}

TEST_F(SaveFixture, DamagedSaveIsKeptAsSaveBadAndTheGameGoesOn) {
    // The first text breaks off inside the object. The second is well-formed JSON but an array,
    // and is reported with the same message. The third has a good "soft" before a wrong "hard",
    // which shows whether a partial read leaks into the record.
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {R"({"soft":12,"hard":)", "Save is not valid JSON"},
        {R"([1,2,3])", "Save is not valid JSON"},
        {R"({"soft":999,"hard":"many","heroes":[{"level":"x"}]})", "Save field has the wrong type: hard"},
    };
    rt.RegisterScene("Empty", [](Scene&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rt.LoadSceneNow("Empty");  // leaving A writes the save; set the damaged text after that
        SaverAsset::Reset();
        PlayerPrefs::SetString("Save", c.text);
        LogCapture log;
        rt.LoadSceneNow("A");
        // Wrong types are logged one line per field, so a text may produce more than one error.
        EXPECT_GE(log.CountContaining(c.logged), 1);
        // Nothing of the damaged text was applied, not even its good fields.
        EXPECT_EQ(JsonRecord::ToJson(*Game::Data::saver), NewGameJson());
        EXPECT_EQ(OnDisk()->GetString("Save.bad"), c.text);  // on disk already
        // Now "Save" is overwritten with the new-game record, and the copy of the damaged text
        // must not be touched by it.
        Game::Data::Save();
        auto disk = OnDisk();
        EXPECT_EQ(disk->GetString("Save"), NewGameJson());
        EXPECT_EQ(disk->GetString("Save.bad"), c.text);
    }
}

TEST_F(SaveFixture, ASaveStoredAsANumberIsKeptAsSaveBad) {
    struct Case {
        PrefValue stored;
        const char* kept;
        const char* logged;
    } cases[] = {
        {std::int32_t{42}, "42", "Save is not a text (stored as a whole number); kept as Save.bad"},
        {0.5f, "0.5", "Save is not a text (stored as a number); kept as Save.bad"},
    };
    rt.RegisterScene("Empty", [](Scene&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        rt.LoadSceneNow("Empty");  // leaving A writes the save; store the damaged value after that
        SaverAsset::Reset();
        // The setter is chosen by the type held in the variant, so the store really contains a
        // number of that type under "Save".
        if (const auto* i = std::get_if<std::int32_t>(&c.stored))
            PlayerPrefs::SetInt("Save", *i);
        else
            PlayerPrefs::SetFloat("Save", std::get<float>(c.stored));
        LogCapture log;
        rt.LoadSceneNow("A");
        EXPECT_EQ(log.Count(LogLevel::Error, c.logged), 1);
        EXPECT_EQ(JsonRecord::ToJson(*Game::Data::saver), NewGameJson());
        EXPECT_EQ(OnDisk()->GetString("Save.bad"), c.kept);
        Game::Data::Save();
        EXPECT_EQ(OnDisk()->GetString("Save"), NewGameJson());
        EXPECT_EQ(OnDisk()->GetString("Save.bad"), c.kept);
    }
}

TEST_F(SaveFixture, DamagedSaveOnDiskSurvivesEveryLaterWrite) {
    {
        // Writes the damaged text straight to disk through a separate store, along with an older
        // bad copy that the load has to replace.
        auto seed = OnDisk();
        seed->SetString("Save", "not json");
        seed->SetString("Save.bad", "an older copy");
        ASSERT_TRUE(seed->Save());
    }
    // The installed store was opened before the seed was written, so it is dropped and reopened to
    // read the file as a fresh start would.
    PlayerPrefs::Install(nullptr);
    data_.ReopenPrefs();
    rt.LoadSceneNow("A");
    EXPECT_EQ(OnDisk()->GetString("Save.bad"), "not json");  // the newest copy replaces the older one
    // Leaving A writes the new-game record under "Save", so B loads a good text and has no reason
    // to touch the bad copy. The pause then writes once more.
    rt.LoadSceneNow("B");
    rt.SendApplicationPause(true);
    EXPECT_EQ(OnDisk()->GetString("Save.bad"), "not json");
    EXPECT_EQ(OnDisk()->GetString("Save"), NewGameJson());
}

TEST_F(SaveFixture, PauseAndQuitWriteAndFlushResumeDoesNot) {
    rt.LoadSceneNow("A");
    Game::Data::saver->soft = 41;
    // Resuming passes false, which writes nothing, so the key is still absent from disk.
    rt.SendApplicationPause(false);
    EXPECT_FALSE(OnDisk()->HasKey("Save"));
    rt.SendApplicationPause(true);
    EXPECT_EQ(OnDisk()->GetString("Save"), JsonRecord::ToJson(*Game::Data::saver));
    EXPECT_NE(OnDisk()->GetString("Save").find("\"soft\":41"), std::string::npos);

    // A value different from the 41 written on pause, so finding 42 on disk proves that shutdown
    // made its own write.
    Game::Data::saver->soft = 42;
    rt.Shutdown();
    EXPECT_NE(OnDisk()->GetString("Save").find("\"soft\":42"), std::string::npos);
    EXPECT_FALSE(data_.Prefs().HasUnsavedChanges());
}

TEST_F(SaveFixture, SceneLoadWritesFirstSoTheNextSceneKeepsTheChanges) {
    rt.LoadSceneNow("A");
    Game::Data::saver->soft = 1234;
    Game::Data::saver->inventory.push_back("Sword|1");
    // The load is requested here and carried out by the next step, in which A's component saves
    // before B's component loads.
    rt.LoadScene("B");
    rt.Step(0.02f);
    EXPECT_EQ(rt.ActiveScene().name(), "B");
    EXPECT_EQ(Game::Data::saver->soft, 1234);
    EXPECT_EQ(Game::Data::saver->inventory.back(), "Sword|1");
    // The shared asset would still hold 1234 in memory without a write, so this disk check is what
    // proves that leaving the scene saved it.
    EXPECT_NE(OnDisk()->GetString("Save").find("\"soft\":1234"), std::string::npos);
}

TEST_F(SaveFixture, ALaterLoadOverwritesOnlyTheStoredKeys) {
    rt.LoadSceneNow("A");
    // The load starts from a copy of the current record, with 99 and 77, and overwrites only the
    // fields the text names: soft becomes 5 and hard stays 77.
    PlayerPrefs::SetString("Save", R"({"soft":5})");
    Game::Data::saver->soft = 99;
    Game::Data::saver->hard = 77;
    GameObject::Create("Second")->AddComponent<Game::Data>();
    EXPECT_EQ(Game::Data::saver->soft, 5);
    EXPECT_EQ(Game::Data::saver->hard, 77);
    // The component that loaded last is the one published, even though the first still exists.
    EXPECT_EQ(Game::Data::consts(), GameObject::Find("Second")->GetComponent<Game::Data>());
}

}  // namespace
