// The castle through the real binary: a built castle earns coins in the level
// scene; they reach the save and the coin counter.
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PrefStore.h"
#include "shell/SaverAsset.h"
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CastleE2E, ABuiltCastleEarnsCoinsIntoTheSave) {
    e2e::TempDir dir;
    {
        auto prefs = Engine::PrefStore::Open(dir.path());
        prefs->SetString("Save", R"({"soft":7,"savedSlots":[{"name":"Castle","level":0}]})");
        prefs->SetInt("UserAcceptTerms", 1);  // a returning player: no terms panel
        ASSERT_TRUE(prefs->Save());
    }
    auto r =
        e2e::Run({"--headless", "--seconds", "25", "--data-dir", dir.path().string(), "--dump", dir.File("dump.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Saver saver = SaverAsset::Authored();
    const auto stored = e2e::ReadPrefString(dir.path(), "Save");
    ASSERT_TRUE(stored);
    Engine::JsonRecord::FromJsonOverwrite(*stored, saver);
    // The level scene starts after the preloader's two seconds or more; the
    // castle at level 0 pays 40 coins every 10 s from then on.
    EXPECT_GE(saver.soft, 7 + 40);
    EXPECT_EQ((saver.soft - 7) % 40, 0) << saver.soft;
    // The coin counter shows what the save holds.
    const nlohmann::json dump = e2e::ReadJson(dir.File("dump.json"));
    const nlohmann::json* counter = e2e::FindObject(dump, "Coins");
    ASSERT_NE(counter, nullptr);
    const nlohmann::json* amount = e2e::FindObject(*counter, "Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ((*amount)["text"], std::to_string(saver.soft));
    ASSERT_EQ(saver.savedSlots.size(), 1u);
    EXPECT_EQ(saver.savedSlots[0].level, 0);
}

Saver StoredSave(const e2e::TempDir& dir) {
    Saver saver = SaverAsset::Authored();
    if (const auto stored = e2e::ReadPrefString(dir.path(), "Save"))
        Engine::JsonRecord::FromJsonOverwrite(*stored, saver);
    return saver;
}

TEST(CastleE2E, ANewPlayerBuildsTheCastleFromThePromptAndItEarns) {
    e2e::TempDir dir;
    // First a look at the level screen: where the prompt is.
    dir.Write("accept.txt", e2e::AcceptTermsLine(0.5));
    auto r = e2e::Run({"--headless", "--seconds", "4", "--data-dir", dir.path().string(), "--script",
                       dir.File("accept.txt"), "--dump", dir.File("before.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json before = e2e::ReadJson(dir.File("before.json"));
    const nlohmann::json* prompt = e2e::FindObject(before, "BuildCastle");
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE((*prompt)["active"].get<bool>());
    const nlohmann::json& rect = (*prompt)["rect"];
    const int x = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2);
    const int y = static_cast<int>(rect[1].get<double>() + rect[3].get<double>() / 2);

    dir.Write("build.txt", "at 3 tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
    r = e2e::Run({"--headless", "--seconds", "15", "--data-dir", dir.path().string(), "--script", dir.File("build.txt"),
                  "--dump", dir.File("after.json")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Saver saver = StoredSave(dir);
    ASSERT_EQ(saver.savedSlots.size(), 1u);
    EXPECT_EQ(saver.savedSlots[0].name, "Castle");
    EXPECT_EQ(saver.soft, 300 + 40);  // one cycle of 10 s since the tap, free of charge
    const nlohmann::json after = e2e::ReadJson(dir.File("after.json"));
    EXPECT_FALSE((*e2e::FindObject(after, "BuildCastle"))["active"].get<bool>());
}

}  // namespace
