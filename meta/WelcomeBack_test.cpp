/*
 * Drives the welcome-back window through real runtime frames and checks what it pays. The fixture
 * puts its own Saver behind Game::Data, builds a host with a business manager and steps time at 60
 * frames a second. Each test opens the window with a coin amount, claims by method call, advert
 * event or fed pointer tap, then reads the result from the saver and PlayerPrefs.
 */
#include "castle/BusinessManager.h"
#include "meta/HWFeedback.h"
#include "meta/HWWelcomeBack.h"
#include "meta/MetaTestHost.h"
#include "meta/MetaWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "tests/support/UiScreenshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A level interface with the meta windows and its business manager, in a
// 540 x 960 window, on a save with 40 gems and 100 coins.
class WelcomeBackTest : public ::testing::Test {
protected:
    WelcomeBackTest() {
        Engine::Log::SetEcho(false);
        saver.hard = 40;
        saver.soft = 100;
        Game::Data::saver = &saver;
        host = MakeMetaTestHost(rt);
        AddBusinessManager(*host);
        Engine::PlayerPrefs::DeleteKey(BusinessManager::kStampKey);
        Frame();
    }
    ~WelcomeBackTest() override {
        // The runtime shuts down while Game::Data::saver still points at a live object; the
        // pointer is cleared last, before the member it names is destroyed.
        rt.Shutdown();
        Dispatcher::ClearAll();
        Game::Data::saver = nullptr;
    }

    HWWelcomeBack* Open(int coins) {
        Engine::GameObject* go = host->CreateWindowNamed(
            "HWWelcomeBack", std::make_shared<ObjectArray>(ObjectArray{std::any(coins), std::any(false)}));
        Frame();
        return go ? go->GetComponent<HWWelcomeBack>() : nullptr;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Step(1.f / 60);
    }
    void Tap(Engine::Component* c) {
        ASSERT_NE(c, nullptr);
        // The tap point comes from the window rectangle, so layout has to be current before it is
        // read.
        Engine::UISystem::LayoutAll();
        const Engine::RectF r = c->GetComponent<Engine::RectTransform>()->WindowRect();
        Engine::Input::FeedPointerDown({r.x + r.w / 2, r.y + r.h / 2});
        Engine::Input::FeedPointerUp({r.x + r.w / 2, r.y + r.h / 2});
        Frame();
    }

    Saver saver;
    Engine::Runtime rt;
    UIHandler* host = nullptr;
};

TEST_F(WelcomeBackTest, EachClaimPaysItsMultipleOnceAndRenewsTheStamp) {
    enum class Way { Take, Advert, Gems };
    struct Case {
        Way way;
        int coins, gems;
    };
    for (const Case& c : {Case{Way::Take, 1250, 40}, Case{Way::Advert, 2500, 40}, Case{Way::Gems, 3750, 25}}) {
        SCOPED_TRACE(c.coins);
        saver.soft = 100;
        saver.hard = 40;
        Engine::PlayerPrefs::DeleteKey(BusinessManager::kStampKey);
        HWWelcomeBack* window = Open(1250);
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window->_businessText->text().find("earned <#ffd400>1250</color>"), std::string::npos);
        // Each way is triggered twice, and a plain Claim follows, so a second payout by the same
        // or another route would show in the totals. For 1250 coins the expected payouts are 1250,
        // 2500 and 3750, and the last costs 40 - 25 = 15 gems.
        for (int twice = 0; twice < 2; ++twice) switch (c.way) {
                case Way::Take:
                    window->Claim();
                    break;
                case Way::Advert:
                    window->_playReward->PlayedEvent.Invoke();
                    break;
                case Way::Gems:
                    window->ClaimX3();
                    break;
            }
        window->Claim();
        EXPECT_EQ(saver.soft, 100 + c.coins);
        EXPECT_EQ(saver.hard, c.gems);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(BusinessManager::kModeKey, -1), 1);
        EXPECT_TRUE(Engine::PlayerPrefs::HasKey(BusinessManager::kStampKey));
        HWFeedback* popup = rt.FindObjectOfType<HWFeedback>();
        ASSERT_NE(popup, nullptr);
        // 400 frames are about 6.7 seconds. A popup left over from this case could otherwise
        // satisfy the next case's search.
        Frame(400);  // the window and the popup go
    }
}

TEST_F(WelcomeBackTest, TheTakeButtonClaimsAndAGemShortfallKeepsTheWindowOpen) {
    saver.hard = 10;
    HWWelcomeBack* window = Open(1250);
    ASSERT_NE(window, nullptr);
    Engine::UISystem::LayoutAll();
    EXPECT_TRUE(Engine::SaveUiScreenshot("WICKER_META_PNG_DIR", "welcome_back.png"));
    // With 10 gems the tap must leave `clicked` false, so the close button can still pay the plain
    // amount: 100 + 1250 = 1350.
    Tap(window->_btnGems.Get());
    EXPECT_EQ(saver.hard, 10);
    EXPECT_EQ(saver.soft, 100);
    EXPECT_FALSE(window->clicked);
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    Tap(window->_btnClose.Get());
    EXPECT_EQ(saver.soft, 1350);
    EXPECT_TRUE(window->clicked);
}

}  // namespace
