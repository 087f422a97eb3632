/*
 * Steps popups, big panels, show/hide elements, toasts and the loader through their animations
 * frame by frame. Each test sets up its object, starts an action, lets some seconds pass and reads
 * alpha, scale, position or active state. The waits are set just short of or just past the
 * expected times, so changing a duration means adjusting them. Tests that set the time scale to 0
 * prove that the animation runs in real time, and they set it back to 1 because the scale is
 * global.
 */
#include "kit_extras/BigPanel.h"
#include "kit_extras/KitExtrasTemplates.h"
#include "kit_extras/PopupPanel.h"
#include "kit_extras/UILoaderBetween.h"
#include "kit_extras/UIPopUps.h"
#include "kit_extras/UIShowHideElement.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/UiTestScene.h"

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

class PanelsTest : public Engine::UiTestScene {
protected:
    // The templates must be registered before a test can instantiate one by its key.
    PanelsTest() { KitExtrasTemplates::Register(rt); }
    void Seconds(float s, float dt = 0.05f) {
        // The small slack keeps rounding in the running sum from adding a frame: 0.3 seconds at
        // 0.05 per frame is six frames.
        for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
    }
    PopupPanel* Popup() {
        Engine::GameObject* go = rt.Instantiate(KitExtrasTemplates::kPopupPanel, &canvasObject->transform());
        return go->GetComponent<PopupPanel>();
    }
};

TEST_F(PanelsTest, PopupShowsAndClosesInRealTimeAndIgnoresOverlaps) {
    PopupPanel* popup = Popup();
    popup->DeleteOnClose = false;
    std::vector<std::string> calls;
    popup->InitCloseCallbacksInUIManager([&](IPanel*) { calls.push_back("start"); },
                                         [&](IPanel*, bool del) { calls.push_back(del ? "finish delete" : "finish"); });
    Engine::Time::SetTimeScale(0);
    popup->Show();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_FALSE(popup->InnerCGroup->interactable);
    popup->Close();  // ignored while showing
    EXPECT_FALSE(popup->IsClosing());
    // The background fade takes 0.3 seconds and the punch 0.5. The alpha is therefore final here,
    // but the popup counts as showing until the next wait brings the total to 0.55.
    Seconds(0.3f);
    EXPECT_NEAR(popup->Background->color().a, 0.82f, 0.01f);
    Seconds(0.25f);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(popup->InnerCGroup->interactable);
    EXPECT_EQ(popup->ScalableRect->transform().localScale(), Engine::Vector3::One());

    popup->Close();
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // At 0.45 seconds the shrink of 0.4 is done while the fade of 0.6 still runs. The finish
    // callback comes only in the next wait, at a total of 0.65.
    Seconds(0.45f);
    EXPECT_NEAR(popup->ScalableRect->transform().localScale().x, 0, 1e-4f);
    Seconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish"}));
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(popup->IsPanelShown);
    popup->Show();  // only deactivated, so it shows again
    EXPECT_TRUE(popup->gameObject().activeSelf());
    Engine::Time::SetTimeScale(1);
}

TEST_F(PanelsTest, PopupWithoutItsAnimatedPartsFinishesAtOnceAndDeletesByDefault) {
    PopupPanel* popup = Popup();
    // The punch on the content times the show and the background fade times the close, so each
    // step ends within its call once its part is gone.
    popup->ScalableRect = nullptr;
    popup->Show();
    EXPECT_FALSE(popup->IsShowing());
    popup->Background = nullptr;
    // The reference is taken before the close, because it can still be asked for validity after
    // the object is destroyed.
    Engine::Ref<Engine::GameObject> go(&popup->gameObject());
    popup->Close();
    EXPECT_FALSE(popup->IsClosing());
    Frame();
    EXPECT_FALSE(go.IsValid());
}

TEST_F(PanelsTest, CloseButtonClosesThePopup) {
    PopupPanel* popup = Popup();
    popup->Show();
    // Until the punch ends at 0.5 seconds the content takes no input and Close is ignored, so an
    // earlier tap would do nothing.
    Seconds(0.6f);
    Tap(Centre(&popup->CloseButton->gameObject()));
    EXPECT_TRUE(popup->IsClosing());
}

TEST_F(PanelsTest, BigPanelFadesItsGroupAndLeavesDeletionToTheManager) {
    auto* go = Box("Big", {0, 0}, {600, 600});
    auto* big = go->AddComponent<BigPanel>();
    big->CGroup = go->AddComponent<Engine::CanvasGroup>();
    big->DeleteOnClose = true;
    bool deleteAsked = false;
    big->InitCloseCallbacksInUIManager({}, [&](IPanel*, bool del) { deleteAsked = del; });
    big->Show();
    Seconds(0.2f);
    EXPECT_GT(big->CGroup->alpha, 0.3f);
    EXPECT_LT(big->CGroup->alpha, 0.95f);
    Seconds(0.25f);
    EXPECT_FALSE(big->IsShowing());
    big->Close();
    Seconds(0.45f);
    EXPECT_TRUE(deleteAsked);
    // Unlike the popup, this panel only passes the delete flag on and leaves its object active.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(big->IsClosing());
    big->CGroup = nullptr;
    big->Show();
    EXPECT_FALSE(big->IsShowing());
}

TEST_F(PanelsTest, ShowHideElementMovesOrOnlyToggles) {
    auto* go = Box("Mover", {0, 0}, {100, 100});
    auto* she = go->AddComponent<UIShowHideElement>();
    go->SetActive(false);
    // With neither moving nor scaling set there is no animation to return. Show still activates
    // the object, but Hide leaves it active.
    EXPECT_EQ(she->Show(true), nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(she->Hide(true), nullptr);
    EXPECT_TRUE(go->activeSelf());

    she->bMove = true;
    she->bScale = true;  // the move wins
    she->HiddenPosition = {0, 500};
    she->ShownPosition = {0, 0};
    she->Delay = 0.1f;
    she->Show(true);
    // The element jumps to its hidden position within the call, before the delay of 0.1 seconds
    // has passed.
    EXPECT_EQ(Engine::RectTransform::Of(*go).anchoredPosition(), (Engine::Vector2{0, 500}));
    Seconds(0.45f);
    EXPECT_EQ(Engine::RectTransform::Of(*go).anchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(go->transform().localScale(), Engine::Vector3::One());
    she->Hide(false);
    Seconds(0.45f);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PanelsTest, FourthToastReusesTheOldestOnTop) {
    auto* popups = Box("PopUps", {0, 0}, {1080, 1920})->AddComponent<UIPopUps>();
    popups->InfoPanelRef = std::string(KitExtrasTemplates::kPopupMessage);
    // Five seconds keep the first three messages on screen, so the fourth finds none free and
    // takes over "one". It also moves to the end of the children, where it is drawn last and so on
    // top.
    for (const char* text : {"one", "two", "three", "four"}) {
        popups->ShowInfoPanel(text, 5);
        Frame();
    }
    ASSERT_EQ(popups->MessageCount(), 3u);
    const auto& children = popups->transform().Children();
    ASSERT_EQ(children.size(), 3u);
    auto* top = children.back()->GetComponent<UIPopupMessage>();
    EXPECT_EQ(top->Description->text(), "four");
    EXPECT_EQ(children.front()->GetComponent<UIPopupMessage>()->Description->text(), "two");
}

TEST_F(PanelsTest, ToastHidesAfterItsDelayOrAtOnce) {
    auto* popups = Box("PopUps", {0, 0}, {1080, 1920})->AddComponent<UIPopUps>();
    popups->InfoPanelRef = std::string(KitExtrasTemplates::kPopupMessage);
    popups->ShowInfoPanel("SID_SAVED", 1);
    Frame();
    auto* message = popups->transform().Children().front()->GetComponent<UIPopupMessage>();
    Engine::GameObject& body = message->SHE->gameObject();
    EXPECT_TRUE(message->IsCountingDown());
    // The delay of 1 second is checked from both sides, at 0.9 and at 1.1 seconds.
    Seconds(0.9f);
    EXPECT_TRUE(message->IsCountingDown());
    Seconds(0.2f);
    EXPECT_FALSE(message->IsCountingDown());
    Seconds(0.4f);
    EXPECT_FALSE(body.activeSelf());

    message->Show("SID_NOW", 0);
    EXPECT_TRUE(body.activeSelf());
    EXPECT_FALSE(message->IsCountingDown());
    EXPECT_EQ(message->Description->text(), "SID_NOW");
    Seconds(0.4f);
    EXPECT_FALSE(body.activeSelf());  // the hide started within the call
}

TEST_F(PanelsTest, LoaderCoversActsAndUncoversInRealTime) {
    LogCapture log;
    int acted = 0;
    // Without a loader in the scene the action still runs, at once and uncovered, so a caller can
    // rely on it.
    UILoaderBetween::ShowHide([&] { ++acted; });
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to find UILoaderBetween object on the scene!"));

    Engine::GameObject* go = rt.Instantiate(KitExtrasTemplates::kLoader, &canvasObject->transform());
    auto* loader = go->GetComponent<UILoaderBetween>();
    // ShowHide has to find the loader and activate it even when its object is inactive.
    go->SetActive(false);
    Engine::Time::SetTimeScale(0);
    UILoaderBetween::ShowHide([&] {
        ++acted;
        EXPECT_NEAR(loader->m_canvasGroup->alpha, 1, 1e-4f);
    });
    EXPECT_TRUE(go->activeSelf());
    // The action waits for full cover: it has not run at 0.45 seconds and has run by 0.55. The
    // next 0.55 seconds cover the fade back and the deactivation.
    Seconds(0.45f);
    EXPECT_EQ(acted, 1);
    EXPECT_GT(loader->m_canvasGroup->alpha, 0.8f);  // the fade runs while paused
    Seconds(0.1f);
    EXPECT_EQ(acted, 2);
    Seconds(0.55f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(loader->m_canvasGroup->alpha, 0, 1e-4f);
    Engine::Time::SetTimeScale(1);
}

}  // namespace
