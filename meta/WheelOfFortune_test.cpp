/*
 * Runs the wheel panel, the roulette and the HUD icon together in a castle scene. The fixture
 * replaces the device clock and the random generator, so captions and chosen slots are
 * predictable. A test sets `draw` to choose a slot, spins through the buttons or the advert event,
 * steps frames until the wheel stops, then compares the saver and the stored count. Clock time
 * moves only when a test advances it, apart from the frames that drive the animation.
 */
#include "castle/CastleTestScene.h"
#include "meta/HPWheelOfFortune.h"
#include "meta/HWChestReward.h"
#include "meta/MetaPanels.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "meta/RouletteControl.h"
#include "meta/WheelOfFortuneIcon.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/PriceUtils.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using Engine::PlayerPrefs;

// The gem shop as a panel that records being shown.
class HPShop : public Widget {
public:
    // A count rather than a flag, so a test can tell one opening from several.
    int shown = 0;
    void Show() override { ++shown; }
    using Widget::Show;
};

// The level interface of the fourth scene of the build (the first where the
// wheel's icon shows) with the meta panels, a castle earning 150 coins a
// cycle, 50 gems and a device clock at 12:30. Draws take `draw` (0 to 1).
class WheelOfFortuneTest : public CastleTestScene {
protected:
    WheelOfFortuneTest() {
        Engine::Log::SetEcho(false);
        // The clock is installed and set before the icon exists, so its first Update already works
        // with the test's date.
        Engine::DeviceClock::Install(&clock);
        clock.Set(Engine::FromDateParts(2026, 6, 10, 12, 30));
        // The lambda reads `draw` at each call, so a value set later by Pick takes effect without
        // installing the generator again.
        HelperFramework::SetGenerator([this] { return draw; });
        saver.soft = 100;
        saver.hard = 50;
        // Registering four scenes in this order gives Lvl3 build index 3, the first that passes
        // the icon's `buildIndex <= 2` check.
        for (const char* scene : {"Preloader", "Lvl1", "Lvl2", "Lvl3"}) rt.RegisterScene(scene, [](Engine::Scene&) {});
        rt.LoadSceneNow("Lvl3");
        Tables("Castle,,,0,100,\"1,5\",,\nHouse,,,0,100,\"1,5\",,\n", "House,PeopleCount,1,1\n");
        host = MakeMetaTestHost(rt);
        BuildMetaPanels(host->gameObject(), *host);
        shop = Engine::GameObject::Create("Shop", &host->transform())->AddComponent<HPShop>();
        host->_panels.emplace_back(shop);
        MakeCastle();
        castle->_bonusCoins = 150;
        panel = host->GetPanel<HPWheelOfFortune>();
        icon = rt.FindObjectOfType<WheelOfFortuneIcon>();
        Frame();
    }
    // The installed clock is a member and the generator captures `this`, so both are taken out
    // before the fixture's members are destroyed.
    ~WheelOfFortuneTest() override {
        Engine::DeviceClock::Install(nullptr);
        HelperFramework::SetGenerator(nullptr);
    }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
    }
    void Tap(const Engine::Component* c) {
        ASSERT_NE(c, nullptr);
        // A hidden target fails here, with its name, instead of sending a tap that reaches
        // nothing.
        ASSERT_TRUE(c->gameObject().activeInHierarchy()) << c->gameObject().Name();
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = c->GetComponent<Engine::RectTransform>()->WindowRect();
        Engine::Input::FeedPointerDown({r.x + r.w / 2, r.y + r.h / 2});
        Engine::Input::FeedPointerUp({r.x + r.w / 2, r.y + r.h / 2});
        Frame();
    }
    std::string Caption() const { return icon->_caption->text(); }
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> out;
        // Looks at each button's own flag, not the hierarchy, so the answer does not depend on
        // whether the panel's content is showing.
        for (const auto& b : panel->_buttons)
            if (b->gameObject().activeSelf()) out.push_back(b->gameObject().Name());
        return out;
    }
    // The draw that picks this slot of the authored prizes.
    void Pick(size_t slot) {
        const auto& prizes = panel->_fortuneData._itemsFortune;
        double before = 0, total = 0;
        for (size_t i = 0; i < prizes.size(); ++i) {
            if (i < slot) before += prizes[i].Chance();
            total += prizes[i].Chance();
        }
        // Aims at the middle of the slot's share, away from its borders, where rounding could pick
        // a neighbour. With chances of 10, 30 and 60, slot 1 would give (10 + 15) / 100 = 0.25.
        // Dividing by 2.0 keeps the half of an odd chance.
        draw = (before + prizes[slot].Chance() / 2.0) / total;
    }
    // Opens the wheel from its icon and spins with the offered button (an
    // advert counts as watched), then waits for the wheel to stop.
    void Spin() {
        Tap(icon->_button.Get());
        const std::vector<std::string> shown = ShownButtons();
        // Exactly one offer must be showing, since the branch below goes by the first name alone.
        ASSERT_EQ(shown.size(), 1u);
        if (shown[0] == "ButtonADS")
            panel->_playReward->PlayedEvent.Invoke();
        else
            Tap(shown[0] == "ButtonFree" ? panel->_btnFree.Get() : panel->_btnBuy.Get());
        Seconds(4);
    }

    Engine::ManualClockSource clock;
    double draw = 0;
    UIHandler* host = nullptr;
    HPShop* shop = nullptr;
    HPWheelOfFortune* panel = nullptr;
    WheelOfFortuneIcon* icon = nullptr;
};

TEST_F(WheelOfFortuneTest, ADayOffersAFreeSpinThenFiveAdvertSpinsThenGemSpins) {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(icon, nullptr);
    Pick(0);  // 5 gems each time
    // Here n is the number of spins already finished: 0 is the free one, 1 to 5 are adverts, and 6
    // is the first paid with gems.
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const char* button = n == 0 ? "ButtonFree" : n <= 5 ? "ButtonADS" : "ButtonBuy";
        EXPECT_EQ(Caption(), n == 0 ? "Free" : n <= 5 ? std::to_string(6 - n) + "/5 Left" : "11h 30m");
        Tap(icon->_button.Get());
        EXPECT_FALSE(icon->_icon->activeSelf());
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{button});
        if (n == 0) Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "wheel_free_spin.png");
        if (n == 1) {
            EXPECT_EQ(panel->_labelInfo->text(), "Spins: <#FFCC00>5/5");
        }
        if (n == 6) {
            EXPECT_EQ(panel->_labelInfo->text(), "Spins for AD: <#FFCC00>0/5</color>  Next in:<#FFCC00>11h 30m");
        }
        // Taken before the button is pressed, so the price of a gem spin falls inside the
        // comparison: at n = 6 the prize of 5 and the price of 5 cancel out.
        const int gems = saver.hard;
        if (n == 0) Tap(panel->_btnFree.Get());
        if (n >= 1 && n <= 5) panel->_playReward->PlayedEvent.Invoke();
        if (n == 6) Tap(panel->_btnBuy.Get());
        // Checked right after the start, while the wheel is still turning; the four seconds that
        // follow let it stop.
        EXPECT_FALSE(panel->_btnClose->gameObject().activeSelf()) << "no close while the wheel spins";
        Seconds(4);
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{"ButtonGetReward"});
        EXPECT_EQ(PlayerPrefs::GetInt(WheelOfFortuneIcon::counterPrefName), n + 1);
        Tap(panel->_btnGetReward.Get());
        EXPECT_EQ(saver.hard, gems + 5 - (n == 6 ? HPWheelOfFortune::kSpinPrice : 0));
        Seconds(1);
        EXPECT_TRUE(icon->_icon->activeSelf()) << "the icon is back once the panel has closed";
    }
    // From 12:30 on 10 June this leads to 00:30 on 11 June, so the date changes although only half
    // a day has passed.
    clock.AdvanceSeconds(12 * 3600);  // the next day
    Frame();
    EXPECT_EQ(Caption(), "Free");
    EXPECT_EQ(PlayerPrefs::GetInt(WheelOfFortuneIcon::counterPrefName), 0);
    // Two days back is 00:30 on 9 June, before the stored 11 June.
    clock.AdvanceSeconds(-2 * 86400.0);  // moved back: no new day, no free spin
    Frame();
    // The count was just reset to 0, which would hide an unwanted second reset. With 1 stored, a
    // reset would show as a change.
    PlayerPrefs::SetInt(WheelOfFortuneIcon::counterPrefName, 1);
    Frame();
    EXPECT_EQ(PlayerPrefs::GetInt(WheelOfFortuneIcon::counterPrefName), 1);
    EXPECT_NE(Caption(), "Free");
}

TEST_F(WheelOfFortuneTest, EachSlotPaysItsPrizeAndTheWheelStopsAtItsAngle) {
    struct Case {
        size_t slot;
        int coins, gems, items, heroes;
    };
    // The coin prizes are 4, 8 and 12 times the castle's 150 coins a cycle: 600, 1200 and 1800.
    // The other slots leave the coins alone and pay gems, one item or one hero.
    const Case cases[] = {{0, 0, 5, 0, 0},    {1, 600, 0, 0, 0}, {2, 0, 0, 1, 0},   {3, 0, 10, 0, 0},
                          {4, 1200, 0, 0, 0}, {5, 0, 0, 0, 1},   {6, 1800, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // A count of 0 makes each spin the free one, so no spin price mixes with the gems won.
        PlayerPrefs::SetInt(WheelOfFortuneIcon::counterPrefName, 0);
        castle->_bonusCoins = 150;  // the hero prize recomputes the castle's bonuses from the tables
        const int soft = saver.soft, hard = saver.hard, heroes = saver.bonusHeroes, limit = CastleView::heroLimit;
        const size_t items = saver.inventory.size();
        Pick(c.slot);
        Spin();
        // Slots lie 45 degrees apart, so slot 3 stops at 135 and slot 6 at 270.
        EXPECT_FLOAT_EQ(panel->_rouletteControll->Angle(), 45.f * static_cast<float>(c.slot));
        if (c.coins > 0) {
            // The text on the wheel has to announce the same amount that is paid out.
            EXPECT_EQ(panel->_fortuneData._itemsFortune[c.slot].ValueUi(), PriceUtils::ConvrsionMoneyText(c.coins));
        }
        if (c.slot == 3) Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "wheel_of_fortune.png");
        Tap(panel->_btnGetReward.Get());
        EXPECT_EQ(saver.soft, soft + c.coins);
        EXPECT_EQ(saver.hard, hard + c.gems);
        EXPECT_EQ(saver.inventory.size(), items + static_cast<size_t>(c.items));
        EXPECT_EQ(saver.bonusHeroes, heroes + c.heroes);
        EXPECT_EQ(CastleView::heroLimit, limit + c.heroes);
        if (c.items > 0) {
            HWChestReward* chest = rt.FindObjectOfType<HWChestReward>();
            ASSERT_NE(chest, nullptr);
            // Gives the chest window a second of frames before it is tapped.
            Seconds(1);
            chest->Tap();  // opens the chest; it closes by itself
        }
        // The icon must also be back by then, because the next Spin starts by tapping it and Tap
        // fails on a hidden object.
        Seconds(8);  // the popups go
    }
}

TEST_F(WheelOfFortuneTest, TheWheelTurnsTheShortWayToItsSlot) {
    struct Case {
        float from, to, turn;
    };
    // The turn is signed and takes the smaller way round: 350 to 0 is -350 + 360 = 10, and 10 to
    // 350 is 340 - 360 = -20. An exact half turn counts as forward, 180.
    for (const Case& c : {Case{350, 0, 10}, Case{0, 135, 135}, Case{10, 350, -20}, Case{90, 270, 180}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(RouletteControl::ShortestAngle(c.from, c.to), c.turn) << c.from << " -> " << c.to;
    Tap(icon->_button.Get());
    RouletteControl* wheel = panel->_rouletteControll.Get();
    // Starting at 350 with slot 0 as the goal makes the short way cross the 360 mark, where a
    // plain difference would turn the wheel back by 350.
    wheel->rectTransformRoulette->transform().SetLocalRotation(350);
    wheel->Run(0);
    wheel->PositionAdjustment();
    float last = 350;
    // At most 240 frames, so a wheel that never arrives fails the check after the loop instead of
    // hanging the test.
    for (int i = 0; i < 240 && wheel->Angle() != 0; ++i) {
        Frame();
        // The last step wraps from just under 360 to 0, which is a smaller number but not a
        // backward turn, so it is left out of the comparison.
        if (wheel->Angle() != 0) {
            EXPECT_GE(wheel->Angle(), last) << "forward, not back";
            last = wheel->Angle();
        }
    }
    EXPECT_EQ(wheel->Angle(), 0);
}

TEST_F(WheelOfFortuneTest, AGemShortfallOpensTheShopAndAClosedPanelStillPaysItsSpin) {
    // Six finished spins bring up the gem offer straight away.
    PlayerPrefs::SetInt(WheelOfFortuneIcon::counterPrefName, 6);
    saver.hard = 3;
    Tap(icon->_button.Get());
    Tap(panel->_btnBuy.Get());
    EXPECT_EQ(shop->shown, 1);
    EXPECT_EQ(saver.hard, 3);
    EXPECT_FALSE(panel->RewardPending()) << "no spin";
    EXPECT_EQ(PlayerPrefs::GetInt(WheelOfFortuneIcon::counterPrefName), 6);

    saver.hard = 20;
    Pick(3);
    // The panel is still open after the failed purchase, so the same button is tapped again: 20 -
    // 5 = 15.
    Tap(panel->_btnBuy.Get());
    EXPECT_EQ(saver.hard, 15);
    // One second is well short of the four the other tests allow for a spin to finish.
    Seconds(1);
    panel->Hide();  // closed before the reward button
    EXPECT_EQ(saver.hard, 25) << "the paid spin's prize is granted";
    // Neither a late reward call nor the remaining seconds of frames may pay again: 15 + 10 stays
    // 25.
    panel->OnGetReward();
    Seconds(4);
    EXPECT_EQ(saver.hard, 25) << "and only once";
}

}  // namespace
