/*
 * Checks the reset by changing many process-wide settings, calling it once and reading each
 * setting back. Reference values are taken before the changes where the default is not a plain
 * constant. The objects that the test installs stay alive until its end, so what is seen
 * afterwards comes from the reset and not from their destructors.
 */
#include "tests/support/ProcessState.h"

#include "kit/TimerFormat.h"
#include "kit/Utils.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/SaverAsset.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Engine;

// Every setting changed away from its default comes back after one reset.
TEST(ProcessState, ResetPutsBackEverySettingATestChanged) {
    // The first number after a reset is the reference: drawing it again at the end shows that the
    // generator is back at its starting state.
    const uint32_t firstDraw = [] {
        Random::ResetState();
        return Random::NextUInt();
    }();
    const auto defaultRoot = Resources::Root();
    // Read from the default clock before the manual one, fixed at 0, is installed. A later reading
    // at or above it shows that the manual clock is gone.
    const int64_t before = DeviceClock::UtcNowTicks();
    std::optional<Testing::TempDataFolder> data;
    data.emplace();
    PlayerPrefs::SetInt("k", 1);

    Input::FeedKeyDown("a");
    UISystem::SetScreenSize(100, 200);
    UISystem::SetWorldTapHandler([](Vector2, Vector2) {});
    Resources::SetRoot(data->Path());
    ManualClockSource clock(0);
    DeviceClock::Install(&clock);
    Random::InitState(7);
    WickerTools::TimerFormat::SetTimePostfixes({"D", "H", "M", "S"});
    int opened = 0;
    WickerTools::Utils::SetUrlOpener([&](const std::string&) { ++opened; });
    SaverAsset::Get().soft = 99;
    Game::Data::saver = &SaverAsset::Get();
    int sent = 0;
    // The handler counts its calls, so a count still at 0 after the later Send shows that the
    // reset removed it.
    Dispatcher::OnPlay += Dispatcher::NoArgHandler([&] { ++sent; });
    AnimatorController::Register(AnimatorController::Parse("Made", "kind,state,length\nstate,Open,1\n"));

    Testing::ResetProcessState();
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_EQ(UISystem::ScreenWidth(), 540);
    EXPECT_EQ(UISystem::ScreenHeight(), 960);
    EXPECT_FALSE(UISystem::GetWorldTapHandler());
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));  // the folder's store is no longer installed
    // `data` still exists here, so its destructor has not yet put the path back.
    EXPECT_EQ(DataPath::Get(), DataPath::Default());
    EXPECT_EQ(Resources::Root(), defaultRoot);
    EXPECT_GE(DeviceClock::UtcNowTicks(), before);
    EXPECT_EQ(Random::NextUInt(), firstDraw);
    EXPECT_EQ(WickerTools::TimerFormat::TimeIds()[0], "d");
    LogCapture log;
    // The counting opener must no longer be reached, so `opened` stays 0.
    WickerTools::Utils::OpenURL("https://example.org");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(SaverAsset::Get().soft, SaverAsset::Authored().soft);
    EXPECT_EQ(Game::Data::saver, nullptr);
    Dispatcher::Send(HEvent::ON_PLAY);
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(AnimatorController::Get("Made"), nullptr);
}

}  // namespace
