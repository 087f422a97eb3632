/*
 * Drives the whole flow in simulated time, with the consent and insights services scripted through
 * JSON device settings. A test stores or omits the earlier acceptance, calls Start to load a scene
 * with the publisher object, and lets RunFor step the runtime until the flow ends or the time is
 * up. The results list records each raised consent, so its length shows that the flow ended once
 * and its value shows how. Log counts and the consent service's call list show which path was
 * taken.
 */
#include "services/TermsAndPrivacyPolicyFlow.h"

#include "kit/Utils.h"
#include "platform/core/Log.h"
#include "platform/device/ConsentService.h"
#include "platform/device/InsightsService.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"
#include "services/ServicesFixture.h"
#include "services/UITermsPanel.h"
#include "services/UIUMPSettingsButton.h"

using namespace Engine;

namespace {

class FlowTest : public ServicesFixture {
protected:
    FlowTest() {
        // This runs when Start loads the scene, not here, so a test can still change withCanvas in
        // its body.
        rt.RegisterScene("First", [this](Scene&) {
            if (withCanvas) GameObject::Create("LoadingScreen")->AddComponent<Canvas>();
            CreatePublisherObject();
        });
    }
    // The settings go in before the scene loads, so the flow's first calls already run under them.
    // The listener can only be attached after the load; an end raised during the load itself would
    // not be recorded.
    void Start(const char* settings = "{}") {
        DeviceSettings::SetText(settings);
        rt.LoadSceneNow("First");
        flow = rt.FindObjectOfType<TermsAndPrivacyPolicyFlow>();
        flow->e_onTermsAccepted += Delegate<bool>([this](bool consent) { results.push_back(consent); });
    }
    // Runs up to this many seconds, stopping early once the flow has ended.
    void RunFor(double seconds) {
        // Steps are 0.1 s, so RunFor(5) makes about 50 of them. Once the flow has ended, a further
        // call doesn't advance time at all.
        for (double t = 0; t < seconds && !flow->Ended(); t += 0.1) rt.Step(0.1f);
    }
    void ExpectWaitEnds(const char* settings, double notBefore, double endsBefore);
    UITermsPanel* Panel() { return rt.FindObjectOfType<UITermsPanel>(); }

    bool withCanvas = true;
    TermsAndPrivacyPolicyFlow* flow = nullptr;
    std::vector<bool> results;
};

// The default settings require no consent: the flow goes through the final check, finds no stored
// acceptance and shows the panel. Accepting then gives true.
TEST_F(FlowTest, AFirstRunShowsTheTermsPanelAndAcceptEndsTheFlowOnce) {
    Start();
    RunFor(5);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(AdsManager::Ready());
    EXPECT_NE(Panel()->transform().parent(), nullptr);  // under the loading screen's canvas
    Frames(20);
    EXPECT_FALSE(AdsManager::Ready());  // it waits for the player

    std::vector<std::string> opened;
    WickerTools::Utils::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Panel()->PrivacyButton->Press();
    Panel()->TermsButton->Press();
    EXPECT_EQ(opened.size(), 2u);
    // Both buttons lead to the same page.
    EXPECT_EQ(opened[0], opened[1]);
    ASSERT_NE(Panel(), nullptr);  // links leave it up
    // The opener holds a reference to a local list, so it has to be taken out before the test
    // returns.
    WickerTools::Utils::SetUrlOpener(nullptr);

    Panel()->AcceptButton->Press();
    // The panel is looked for only after a frame has run, since accepting destroys it.
    Frames(1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(PlayerPrefs::GetInt("UserAcceptTerms"), 1);
    EXPECT_TRUE(AdsManager::Ready());
    EXPECT_EQ(InsightsService::Consent(InsightsService::ConsentType::AdStorage),
              InsightsService::ConsentStatus::Granted);
    ASSERT_TRUE(AnalyticsManager::Exist());
    EXPECT_TRUE(AnalyticsManager::Instance()->Initialized());
}

// The form error leads to the final check, where the stored acceptance replaces the panel. The
// status is still required, so the flow ends with false, and the adverts become ready all the
// same.
TEST_F(FlowTest, AReturningPlayerSeesNoPanelEvenWhenTheFormFails) {
    PlayerPrefs::SetInt("UserAcceptTerms", 1);
    LogCapture log;
    Start(R"({"consent":{"status":"required","formError":"form failed to load"}})");
    RunFor(5);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(flow->Ended());
    EXPECT_EQ(results, std::vector<bool>{false});  // consent still required: non-personalised
    EXPECT_EQ(log.Count(LogLevel::Error, "form failed to load"), 1);
    EXPECT_TRUE(AdsManager::Ready());
}

TEST_F(FlowTest, AnObtainedConsentEndsTheFlowWithoutThePanel) {
    Start(R"({"consent":{"status":"required","formConsents":true}})");
    RunFor(5);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// A refusal is an answer, not a failure: the flow ends straight from the form result, so no panel
// appears and the acceptance key is never written.
TEST_F(FlowTest, ARefusedConsentEndsTheFlowNonPersonalised) {
    Start(R"({"consent":{"status":"required","formConsents":false}})");
    RunFor(5);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(PlayerPrefs::HasKey("UserAcceptTerms"));
}

// The answer is set for 15 s, beyond the 10 s limit. The checks stand at 9.5 s, before the
// time-out, and at 11 s, after it.
TEST_F(FlowTest, ARefreshThatNeverAnswersTimesOutAfterTenSecondsAndALateAnswerIsIgnored) {
    LogCapture log;
    Start(R"({"consent":{"updateDelay":15}})");
    RunFor(9.5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Vornhill] UMP GatherConsent timeout!"), 0);
    RunFor(1.5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Vornhill] UMP GatherConsent timeout!"), 1);
    // The final check waits for the next frame before it makes the panel.
    Frames(2);
    ASSERT_NE(Panel(), nullptr);  // the final check ran: no acceptance stored yet
    Frames(60);                   // the answer at 15 s
    // The handler logs only after its guard, so a count of 1 proves that the late answer was
    // turned away.
    EXPECT_EQ(log.Count("[Vornhill] OnUMPConsentGathered"), 1);
    EXPECT_EQ(ConsentService::Calls(), std::vector<std::string>{"Update"});  // no form after the time-out
    Panel()->AcceptButton->Press();
    Frames(1);
    EXPECT_EQ(results.size(), 1u);
}

// The refresh succeeds and only the form hangs. 12 s leaves room for its 10 s limit, and the
// stored acceptance then ends the flow without a panel.
TEST_F(FlowTest, AFormThatNeverAnswersTimesOutToo) {
    PlayerPrefs::SetInt("UserAcceptTerms", 1);
    LogCapture log;
    Start(R"({"consent":{"formNeverAnswers":true}})");
    RunFor(12);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Vornhill] UMP ConsentForm timeout!"), 1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// The consent service is asked only after the second analytics service's
// wait: between notBefore and endsBefore seconds.
void FlowTest::ExpectWaitEnds(const char* settings, double notBefore, double endsBefore) {
    // With the acceptance stored, no panel can hold the flow up, so reaching the end depends only
    // on the waits.
    PlayerPrefs::SetInt("UserAcceptTerms", 1);
    Start(settings);
    RunFor(notBefore);
    // An empty call list shows that the flow is still waiting for insights.
    EXPECT_TRUE(ConsentService::Calls().empty());
    RunFor(endsBefore - notBefore);
    EXPECT_TRUE(flow->Ended());
}

// The dependency check takes 3 s: nothing may be asked at 2.5 s, and the flow must be over by 4 s.
TEST_F(FlowTest, TheFlowWaitsForTheSecondAnalyticsService) {
    ExpectWaitEnds(R"({"insights":{"dependencyDelay":3}})", 2.5, 4);
}

// A 100 s check would outlast the test, so only the 10 s bound can end this wait.
TEST_F(FlowTest, TheWaitForTheSecondAnalyticsServiceIsBoundedAtTenSeconds) {
    ExpectWaitEnds(R"({"insights":{"dependencyDelay":100}})", 9.5, 11);
}

// The check fails after 1 s, and the failure itself ends the wait, far below the 10 s bound.
TEST_F(FlowTest, AFailedDependencyCheckEndsTheWaitAtOnce) {
    ExpectWaitEnds(R"({"insights":{"dependencyDelay":1,"dependencyStatus":"missing"}})", 0.5, 1.5);
}

TEST_F(FlowTest, WithoutCanvasThePanelStandsAtTheSceneRoot) {
    withCanvas = false;
    Start();
    RunFor(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->transform().parent(), nullptr);
}

TEST_F(FlowTest, ThePrivacySettingsButtonShowsOnlyWherePrivacyOptionsAreOfferedAndOpensTheirForm) {
    PlayerPrefs::SetInt("UserAcceptTerms", 1);
    LogCapture log;
    Start(R"({"consent":{"privacyOptions":true,"privacyFormError":"closed badly"}})");
    RunFor(2);
    ASSERT_TRUE(AdsManager::Ready());
    // The Button is added first, because the settings button looks for it in Awake.
    auto makeButton = [] {
        GameObject* go = GameObject::Create("PrivacySettings");
        go->AddComponent<Button>();
        go->AddComponent<UIUMPSettingsButton>();
        return go;
    };
    GameObject* shown = makeButton();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Vornhill] UMP requirement status: Required"));
    shown->GetComponent<Button>()->Press();
    Frames(1);
    EXPECT_EQ(ConsentService::Calls().back(), "ShowPrivacyOptionsForm");
    EXPECT_EQ(log.Count(LogLevel::Error, "OnPrivacyOptionsFormDissmissed error: closed badly"), 1);

    DeviceSettings::SetText(R"({"consent":{"privacyOptions":false}})");
    // The changed setting is picked up through a new refresh; the button made after it then
    // switches itself off as it is enabled.
    ConsentService::Update({}, nullptr);
    Frames(1);
    EXPECT_FALSE(makeButton()->activeSelf());
}

}  // namespace
