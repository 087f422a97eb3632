/*
 * Presses the popup's buttons and checks the stored answer, its time and the calls to the device's
 * review service. Ask requests the popup and returns null when the controller refuses; Tap presses
 * a button and lets the popup finish closing. Frames do not move the manual clock, so the tests
 * can step through the delay by the hour.
 */
#include "services/RateUsController.h"

#include "kit/Persistence.h"
#include "platform/device/InAppReview.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "services/ServicesFixture.h"
#include "services/UIRateUs.h"
#include "tests/support/UiScreenshot.h"

using namespace Engine;
using WickerTools::Persistence;
using WickerTools::RateUsController;
using WickerTools::UIRateUs;

namespace {

class RateUsTest : public ServicesFixture {
protected:
    RateUsTest() {
        // The controller gets no panel parent, so the popup is placed under this Canvas.
        rt.RegisterScene("Level", [](Scene&) { GameObject::Create("Canvas")->AddComponent<Canvas>(); });
        rt.LoadSceneNow("Level");
        controller_ = GameObject::Create("RateUs")->AddComponent<RateUsController>();
    }
    // Asks, lets the popup open and its show animation run; the popup or nothing.
    UIRateUs* Ask() {
        controller_->ShowRateUs();
        // 60 frames of 0.02 seconds give the animation 1.2 seconds.
        Frames(60);
        return rt.FindObjectOfType<UIRateUs>();
    }
    void Tap(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        Frames(60);
    }
    RateUsController* controller_ = nullptr;
};

TEST_F(RateUsTest, ADeclineWaitsThreeDaysAndYesIsFinal) {
    UIRateUs* popup = Ask();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(SaveUiScreenshot("WICKER_SERVICES_PNG_DIR", "rate_us.png"));
    Tap(popup->NoButton);
    // The popup has to be gone by now, or a later Ask would find the old one and take it for a new
    // one.
    EXPECT_EQ(rt.FindObjectOfType<UIRateUs>(), nullptr);
    EXPECT_EQ(Persistence::GetEncrypted<int>("RateUsResult", 0), -1);
    const std::string stamp = Persistence::GetEncrypted<std::string>("RateUsLastShow", std::string());
    EXPECT_EQ(stamp, "2026-12-27T12:00:00Z");
    // 71 of the 72 hours, so the request is still refused; the hour added next reaches the limit
    // exactly.
    clock_.AdvanceSeconds(71 * 3600);
    EXPECT_EQ(Ask(), nullptr);
    clock_.AdvanceSeconds(3600);
    popup = Ask();
    ASSERT_NE(popup, nullptr);
    Tap(popup->YesButton);
    Frames(2);
    EXPECT_EQ(Persistence::GetEncrypted<int>("RateUsResult", 0), 1);
    EXPECT_EQ(InAppReview::Calls(), (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow"}));
    // 30 days are far beyond the delay, which shows that a stored 1 is not asked again.
    clock_.AdvanceSeconds(30 * 86400);
    EXPECT_EQ(Ask(), nullptr);
}

TEST_F(RateUsTest, CloseCountsAsDeclineAndAnUnreadableTimeAsElapsed) {
    UIRateUs* popup = Ask();
    ASSERT_NE(popup, nullptr);
    Tap(popup->CloseButton);
    EXPECT_EQ(Persistence::GetEncrypted<int>("RateUsResult", 0), -1);
    EXPECT_EQ(Ask(), nullptr);
    // Not ISO 8601, so it cannot be parsed. The popup opens although no time has passed since the
    // close, when the Ask before was refused.
    Persistence::SaveEncrypted<std::string>("RateUsLastShow", "12/27/2026 12:00:00");
    EXPECT_NE(Ask(), nullptr);
}

TEST_F(RateUsTest, ReviewErrorsAreLoggedAfterTheAnswerIsStored) {
    // Makes the device answer the review request with error 7. The routine stops there, so no
    // launch is recorded, while the 1 saved by the tap remains.
    DeviceSettings::SetText(R"({"review":{"requestError":7}})");
    LogCapture log;
    UIRateUs* popup = Ask();
    ASSERT_NE(popup, nullptr);
    Tap(popup->YesButton);
    EXPECT_EQ(Persistence::GetEncrypted<int>("RateUsResult", 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "In-app review request failed: 7"), 1);
    EXPECT_EQ(InAppReview::Calls(), std::vector<std::string>{"RequestReviewFlow"});
}

}  // namespace
