/*
 * Runs the level scene's HUD in a live runtime and checks the music, an item's flight and the
 * forge. Each test starts from a fixture that writes a save, loads "Lvl1" and steps two frames,
 * then clicks a button, feeds a touch or calls the HUD directly. Two kinds of time move apart from
 * each other: Frames steps the runtime by sixtieths of a second, while the device clock moves when
 * a test advances it. A change to the clock or to the input therefore needs a stepped frame before
 * its effect is checked.
 */
#include "battle/FlyObjectPet.h"
#include "castle/ForgeItemView.h"
#include "castle/HPBottom.h"
#include "castle/ItemForgeGenerator.h"
#include "castle/ProducerViews.h"
#include "castle/ShowDamage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/serial/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "scenes/LevelScenes.h"
#include "shell/AudioManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/SaverAsset.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

constexpr float kFrame = 1.0f / 60;

// The level screen's HUD in a level scene built from the game's own tables,
// for a player past the tutorial's first castle step.
class LevelHudTest : public ::testing::Test {
protected:
    // The clock and the screen sizes are set, and the save is written, before LoadSceneNow, so the
    // scene comes up with them in place. The save is the authored one with two changes on top.
    LevelHudTest() {
        Engine::Log::SetEcho(false);
        Engine::DeviceClock::Install(&clock);
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        // Tap feeds WindowRect coordinates straight in as pointer positions, so both must count y
        // in the same direction.
        Engine::UISystem::SetPointerYUp(false);
        RegisterLevelScenes(rt);
        Saver start = SaverAsset::Authored();
        start.spendXp = true;
        start.savedSlots = {SavedSlot("Castle", 0), SavedSlot("Forgery", 0)};
        Engine::PlayerPrefs::SetString(Game::Data::kSaveKey, Engine::JsonRecord::ToJson(start));
        rt.LoadSceneNow("Lvl1");
        Frames(2);
    }
    ~LevelHudTest() override {
        // The runtime shuts down here, while the clock and the data folder are still alive. The
        // clock is uninstalled in this body because Install was given the address of a member that
        // is destroyed right after it.
        rt.Shutdown();
        Engine::DeviceServices::ResetAll();
        Engine::DeviceClock::Install(nullptr);
    }
    void Tap(const Engine::GameObject& target) {
        // The layout pass comes first so that WindowRect is current even for a view built a moment
        // ago. The touch goes to the centre: a rect at x 100 with width 40 is pressed at 120.
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = target.GetComponent<Engine::RectTransform>()->WindowRect();
        const Engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
        Engine::Input::FeedPointerDown(c);
        // Press and release get a frame each, so the input is stepped once with the pointer down
        // and once with it up.
        Frames(1);
        Engine::Input::FeedPointerUp(c);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    // Frames until the music is that clip, at most `limit`; the frames taken.
    int UntilMusic(const Engine::AudioClipPtr& clip, int limit) {
        AudioManager* director = AudioManager::instance.Get();
        // A result equal to the limit may mean a timeout or a change on the very last frame, so
        // callers that need the clip compare it again.
        int n = 0;
        while (director->musicSource->clip != clip && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // Waits at most 60 frames, one second of stepped time. A result of 60 counts as a timeout,
    // which is why the callers assert less than 60.
    int UntilKingdom(bool shown) {
        int n = 0;
        while (HPBottom::instance()->IsKingdom() != shown && n < 60) {
            Frames(1);
            ++n;
        }
        return n;
    }

    Testing::TempDataFolder data;
    Engine::ManualClockSource clock{Engine::FromDateParts(2026, 12, 27, 12, 0, 0)};
    Engine::Runtime rt;
};

TEST_F(LevelHudTest, TheCastleScreenPlaysTheCastleMusicAndTheBattleMapItsOwn) {
    HPBottom* bottom = HPBottom::instance();
    AudioManager* director = AudioManager::instance.Get();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->trackKingdom, nullptr);
    // Zero frames means the battle track is already set when the fixture has finished.
    EXPECT_EQ(UntilMusic(director->track, 10), 0);

    bottom->_btnCastle->onClick();
    ASSERT_LT(UntilKingdom(true), 60);
    // The limit of 10 lies above the 6 frames allowed, so a change that comes a little late shows
    // up as its real frame count.
    EXPECT_LE(UntilMusic(director->trackKingdom, 10), 6);
    EXPECT_EQ(director->musicSource->clip, director->trackKingdom);

    bottom->_btnBattle->onClick();
    ASSERT_LT(UntilKingdom(false), 60);
    EXPECT_LE(UntilMusic(director->track, 10), 6);
    EXPECT_EQ(director->musicSource->clip, director->track);
}

// A picked-up item's icon flies from the field to the heroes button on screen.
TEST_F(LevelHudTest, AnItemIconFliesToTheHeroesButton) {
    HPBottom* bottom = HPBottom::instance();
    ShowDamage* show = ShowDamage::instance();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(show, nullptr);
    // The flight's target is worked out below from the bottom bar's button, which is valid only if
    // ShowDamage aims at that same object.
    ASSERT_EQ(show->_heroButton.Get(), &bottom->_btnHeroes->gameObject());
    const std::optional<Engine::Rect> button =
        bottom->_btnHeroes->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(button.has_value());
    // The button's rect is in window pixels and the flight ends at a world position, so the centre
    // is converted before the two are compared.
    const Engine::PointF target =
        Engine::Camera::main()->WindowToWorld({button->x + button->w / 2, button->y + button->h / 2});

    show->FlyObject({0, 0, 0}, "Sword2|3");
    ASSERT_FALSE(show->transform().Children().empty());
    // The new icon is looked for as the last child of ShowDamage, so nothing else may be added
    // there between the call and this line.
    const auto* fly = show->transform().Children().back()->GetComponent<FlyObjectPet>();
    ASSERT_NE(fly, nullptr);
    EXPECT_NEAR(fly->EndPosition.x, target.x, 1e-3f);
    EXPECT_NEAR(fly->EndPosition.y, target.y, 1e-3f);
}

// The forge's display as the castle screen shows it: six hours of device
// clock ready an item, and a tap takes it with its reward popup.
TEST_F(LevelHudTest, SixHoursOfClockReadyTheForgeAndATapTakesTheItem) {
    Engine::GameObject* ui = Engine::GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    ForgeItemView* view = BuildForgeItemView(*ui, {0.5f, 0.5f}, {0, 0});
    Frames(2);
    ASSERT_NE(ItemForgeGenerator::instance(), nullptr);
    clock.AdvanceSeconds(60);
    Frames(1);
    EXPECT_TRUE(view->_timer->activeSelf());
    Tap(view->gameObject());  // too early: the fill starts over, nothing is given
    EXPECT_TRUE(Game::Data::saver->inventory.empty());

    // That is 21601 seconds counted from the early tap, one more than six hours, so the wait is
    // over even though that tap started it again.
    clock.AdvanceSeconds(6 * 3600 + 1);
    Frames(2);
    EXPECT_FALSE(view->_timer->activeSelf());
    EXPECT_TRUE(view->_coin->activeSelf());
    Tap(view->gameObject());
    const std::vector<std::string>& inventory = Game::Data::saver->inventory;
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_NE(std::find(ItemForgeGenerator::kItems.begin(), ItemForgeGenerator::kItems.end(), inventory[0]),
              ItemForgeGenerator::kItems.end());
    EXPECT_NE(ui->transform().Find("HWFeedback(Clone)"), nullptr);
    clock.AdvanceSeconds(60);
    Frames(1);
    EXPECT_TRUE(view->_timer->activeSelf());  // the next six hours run
}

}  // namespace
