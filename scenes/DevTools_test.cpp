/*
 * Checks the developer tools on a running first level: the key sequence with its progress text,
 * the setting that replaces the sequence, and what the top-ups and the level jump do to the save.
 * The fixture loads the level, steps one frame and finds the two components, and the tests then
 * call them directly instead of clicking buttons. Its destructor clears the device services and
 * settings, which are global and would otherwise reach the next test.
 */
#include "scenes/DevTools.h"

#include "heroes/TeamController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/DeviceSettings.h"
#include "scenes/LevelScenes.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;

// The first level of a new game with its developer tools.
class DevToolsTest : public ::testing::Test {
protected:
    DevToolsTest() {
        Engine::Log::SetEcho(false);
        RegisterLevelScenes(rt);
        rt.LoadSceneNow("Lvl1");
        rt.Step(kFrame);
        // The true argument includes inactive objects; the keypad and the menu both start hidden.
        hidden = rt.FindObjectOfType<HiddenMenu>(true);
        cheat = rt.FindObjectOfType<CheatMenu>(true);
    }
    ~DevToolsTest() override {
        rt.Shutdown();
        Engine::DeviceServices::ResetAll();
        Engine::DeviceSettings::SetText("");
    }
    void Type(const std::string& code) {
        for (char c : code) hidden->Enter(c - '0');
    }

    // Declared before the runtime, so the folder exists before it and is destroyed after it.
    Testing::TempDataFolder data;
    Engine::Runtime rt;
    HiddenMenu* hidden = nullptr;
    CheatMenu* cheat = nullptr;
};

TEST_F(DevToolsTest, TheSequenceOpensTheMenuEachTimeAndAWrongNumberStartsItOver) {
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(cheat, nullptr);
    Engine::GameObject& menu = cheat->gameObject();
    EXPECT_FALSE(menu.activeSelf());
    const std::string code(HiddenMenu::kDefaultCode);
    // A wrong number in the middle, even the first number, starts the sequence over.
    // The keypad shows one star per number in.
    ASSERT_NE(hidden->_progress.Get(), nullptr);
    EXPECT_EQ(hidden->_progress->text(), "Enter the code");
    Type(code.substr(0, 6));
    EXPECT_EQ(hidden->_progress->text(), "* * * * * *");
    hidden->Enter(code[0] - '0' == 9 ? 8 : 9);
    EXPECT_EQ(hidden->_progress->text(), "Enter the code");
    // Six numbers before the wrong one and seven after make 13, so the menu would open here if a
    // wrong number were merely ignored.
    Type(code.substr(6));
    EXPECT_FALSE(menu.activeSelf());
    Type(code);
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_EQ(hidden->_progress->text(), "Enter the code");
    EXPECT_TRUE(hidden->_cheat);
    menu.SetActive(false);
    Type(code);
    EXPECT_TRUE(menu.activeSelf());
}

TEST_F(DevToolsTest, TheSequenceIsASettingAndABrokenOneKeepsTheDefault) {
    // The setting has to be in place before the component is constructed, as the constructor reads
    // it.
    Engine::DeviceSettings::SetText(R"({"devtools":{"hiddenMenuCode":"0000000000001"}})");
    HiddenMenu configured;
    EXPECT_EQ(configured._cheatCode[12], 1);
    EXPECT_EQ(configured._cheatCode[0], 0);
    Engine::DeviceSettings::SetText(R"({"devtools":{"hiddenMenuCode":"12ab"}})");
    HiddenMenu broken;
    EXPECT_EQ(broken._cheatCode, HiddenMenu::Code(HiddenMenu::kDefaultCode));
}

TEST_F(DevToolsTest, TheLevelJumpSavesTheLevelClearsTheFieldAndLoadsItsScene) {
    Saver* saver = Game::Data::saver;
    ASSERT_NE(saver, nullptr);
    const int soft = saver->soft, hard = saver->hard;
    cheat->AddMoney();
    cheat->AddGems();
    EXPECT_EQ(saver->soft, soft + CheatMenu::kMoney);
    EXPECT_EQ(saver->hard, hard + CheatMenu::kGems);

    // The first two texts are not numbers; the other three parse but name no level scene.
    for (const char* text : {"", "-", "0", "-2", "99"}) {
        cheat->inputField->SetText(text);
        cheat->SetLevel();
        rt.Step(kFrame);
        EXPECT_EQ(rt.ActiveScene().name(), "Lvl1") << text;
        EXPECT_EQ(Game::Data::saver->level, 0) << text;
    }

    saver->monsterSpawners.push_back({"Hut", 4});
    // "Gold" is a building on the field and must go, while "Barracks" is not and must stay.
    saver->savedSlots.emplace_back("Gold", 1);
    saver->savedSlots.emplace_back("Barracks", 2);
    saver->rebuilded.push_back("Ruin1");
    TeamController::Marks().push_back({nullptr, {}});
    // Starts from a stopped clock to show that the jump sets it running again.
    Engine::Time::SetTimeScale(0);
    cheat->inputField->SetText("3");
    cheat->SetLevel();
    // Checked before any step, while the old scene and its curtain are still there.
    EXPECT_TRUE(CurtainsController::instance->_curtains->activeSelf());
    EXPECT_EQ(saver->level, 2);
    EXPECT_EQ(saver->monsterSpawners.back().count, 0);
    ASSERT_EQ(saver->savedSlots.size(), 1u);
    EXPECT_EQ(saver->savedSlots[0].name, "Barracks");
    EXPECT_TRUE(saver->rebuilded.empty());
    EXPECT_TRUE(TeamController::Marks().empty());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    // The requested scene becomes active only as the runtime steps.
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_EQ(rt.ActiveScene().name(), "Lvl3");
}

}  // namespace
