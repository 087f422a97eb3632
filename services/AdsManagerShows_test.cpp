/*
 * Drives the advert facade through simulated shows and checks what the requester, the analytics
 * and the pacing see of them. AdShowsTest writes the device settings as JSON, loads a scene with
 * the publisher objects and then steps frames and clock together, so an advert of a few seconds
 * passes without real waiting. Outcomes are read back from the callback answers, the recorded
 * analytics events, the service call lists and the captured log. The load throttle and the
 * campaign name parser are also tested on their own, without a scene.
 */
#include "kit/XOREncryption.h"
#include "platform/core/Log.h"
#include "platform/device/AttributionService.h"
#include "platform/device/InsightsService.h"
#include "platform/device/MediationService.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "services/AFAttributionSetup.h"
#include "services/AdButton.h"
#include "services/AdsManager.h"
#include "services/MediationComp.h"
#include "services/PlaytimeDataSaver.h"
#include "services/ServicesFixture.h"
#include "services/UITestAdvertPanel.h"
#include "tests/support/UiScreenshot.h"

using namespace Engine;

namespace {

// A returning player with the publisher objects of the first scene; the
// device clock moves with the frames.
class AdShowsTest : public ServicesFixture {
protected:
    // The accepted terms let the facade become ready within the single second that Start runs. The
    // play time clock is static and would carry over from an earlier test, so it is reset here and
    // again in the destructor; the tests that name absolute times such as 29 or 70.5 s depend on a
    // zero start.
    AdShowsTest() {
        PlayerPrefs::SetInt("UserAcceptTerms", 1);
        PlaytimeDataSaver::ResetClock();
    }
    ~AdShowsTest() override { PlaytimeDataSaver::ResetClock(); }
    // Call this first in a test that shows adverts: the settings have to be in place before the
    // scene creates the objects that read them. A failed ASSERT here leaves only this helper, not
    // the calling test, and requester_ then stays null.
    void Start(const char* deviceSettings) {
        DeviceSettings::SetText(deviceSettings);
        rt.RegisterScene("First", [](Scene&) { CreatePublisherObject(); });
        rt.LoadSceneNow("First");
        Run(1);
        ASSERT_TRUE(AdsManager::Ready());
        requester_ = GameObject::Create("Wheel");
    }
    // Steps whole frames of 0.125 s, with the count rounded to the nearest frame: Run(1.5) is 12
    // frames. The value is exact in binary, so long runs do not drift. The clock moves before each
    // frame because the load throttle reads the clock, not the frame time.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.125 + 0.5); ++i) {
            clock_.AdvanceSeconds(0.125);
            rt.Step(0.125f);
        }
    }
    // Takes an absolute play time, so earlier runs, including the second inside Start, are already
    // counted. A target in the past gives no frames.
    void RunTo(double t) { Run(t - static_cast<double>(PlaytimeDataSaver::TimeUnscaled())); }
    // The callback writes into the fixture through this. It appends each answer, so answers_ shows
    // how often a request was answered as well as with what.
    AdsManager::Callback Record() {
        return [this](bool ok) { answers_.push_back(ok); };
    }
    // The object on whose behalf adverts are requested; destroying it during a show drops the
    // answer.
    GameObject* requester_ = nullptr;
    std::vector<bool> answers_;
};

TEST_F(AdShowsTest, MissingRewardedIsSubstitutedByAnInterstitial) {
    // Rewarded adverts never fill here, which leaves the interstitial as the only one that can be
    // shown.
    Start(R"({"rewarded":{"fill":false},"interstitial":{"showSeconds":2}})");
    std::vector<std::string> placements;
    Delegate<const AdInfo&> started = [&](const AdInfo& info) { placements.push_back(info.Placement); };
    AdsManager::e_onAdStarted += started;
    // This runs about 1 s into the session, well inside the 30 s session wait that holds back
    // ShowInter, so a substituting interstitial is not subject to that wait.
    EXPECT_TRUE(AdsManager::ShowRewardedWithSubstitution(requester_, Record(), "wheel"));
    // The substitute is announced under the requested placement with "_i" appended, which keeps it
    // apart from real rewarded shows in the analytics.
    EXPECT_EQ(placements, std::vector<std::string>{"wheel_i"});
    Run(1);
    EXPECT_TRUE(answers_.empty());
    // Now 2.5 s after the request, past the 2 s show. The substitute answers true just as a
    // completed rewarded advert would.
    Run(1.5);
    EXPECT_EQ(answers_, std::vector<bool>{true});
    EXPECT_EQ(Count("video_ads_watch"), 1);
    EXPECT_EQ(LastParams("video_ads_watch")["placement"], "wheel_i");
    EXPECT_EQ(Count("inter_1"), 1);
    // The event is static while the delegate refers to the local vector, so it must be removed
    // before the test returns.
    AdsManager::e_onAdStarted -= started;

    // Neither kind ready: false, no callback, and the missing advert is reported.
    Object::DestroyImmediate(requester_);
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(requester_, Record(), "wheel"));
    auto* other = GameObject::Create("Other");
    DeviceSettings::SetText(
        R"({"rewarded":{"fill":false},"interstitial":{"fill":false},"network":{"reachability":"none"}})");
    Run(10);
    EXPECT_FALSE(AdsManager::ShowRewardedWithSubstitution(other, Record(), "revive"));
    Run(1);
    // The one answer is still that of the first show: both refused requests left their callbacks
    // uncalled.
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_EQ(LastParams("video_ads_available")["result"], "not_available");
}

TEST_F(AdShowsTest, RewardedPaysOnceAndCountsFromTheTwentyFirstAsTwentyPlus) {
    Start(R"({"rewarded":{"showSeconds":1,"loadDelay":0}})");
    for (int i = 0; i < 21; ++i) {
        Run(6);  // the throttled reload goes out at least 5 s after the last request
        ASSERT_EQ(AdsManager::ShowRewarded(requester_, Record(), "bonus"), AdsManager::EResultCode::OK) << i;
        Run(1.5);
    }
    EXPECT_EQ(answers_, std::vector<bool>(21, true));
    // The counter event carries the number of the show up to 20 and the fixed suffix "20+" after
    // that. With 21 shows, the twentieth gives rewarded_20 once and the twenty-first gives
    // rewarded_20+ once.
    EXPECT_EQ(Count("rewarded_20"), 1);
    EXPECT_EQ(Count("rewarded_20+"), 1);
    EXPECT_EQ(Count("video_ads_watch"), 21);
}

TEST_F(AdShowsTest, ClosedEarlyOrFailedRewardedAndDestroyedRequester) {
    // With closeEarly the advert ends without a reward: the callback gets false and the watch
    // event says "canceled", but the event is still sent.
    Start(R"({"rewarded":{"showSeconds":1,"closeEarly":true}})");
    ASSERT_EQ(AdsManager::ShowRewarded(requester_, Record(), "bonus"), AdsManager::EResultCode::OK);
    Run(0.25);
    EXPECT_NE(rt.FindObjectOfType<UITestAdvertPanel>(), nullptr);
    Run(1.25);
    EXPECT_EQ(rt.FindObjectOfType<UITestAdvertPanel>(), nullptr);
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(LastParams("video_ads_watch")["result"], "canceled");
    Run(11);  // the next periodic check reloads it
    LogCapture log;
    ASSERT_EQ(AdsManager::ShowRewarded(requester_, Record(), "bonus"), AdsManager::EResultCode::OK);
    // The requester goes while the advert is on screen. Its callback must then not run, so
    // answers_ keeps its one entry and a warning takes the place of the second.
    Object::DestroyImmediate(requester_);
    Run(1.5);
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[Vornhill] Ads Instigator was destroyed or nulled"), 1);
    EXPECT_EQ(Count("video_ads_watch"), 2);  // still reported
}

TEST_F(AdShowsTest, TheTestAdvertPanelCountsDownAndItsCloseEndsARewardedEarly) {
    Start(R"({"rewarded":{"showSeconds":5}})");
    ASSERT_EQ(AdsManager::ShowRewarded(requester_, Record(), "bonus"), AdsManager::EResultCode::OK);
    Run(1);
    UITestAdvertPanel* panel = rt.FindObjectOfType<UITestAdvertPanel>();
    ASSERT_NE(panel, nullptr);
    // One of the five seconds has passed, so 5 - 1 = 4 remain.
    EXPECT_EQ(panel->Countdown->text(), "Ends in 4 s");
    EXPECT_TRUE(SaveUiScreenshot("WICKER_SERVICES_PNG_DIR", "test_advert.png"));
    // Closing at about 1 s of 5 ends the show at once, without the reward and without waiting for
    // the countdown.
    panel->CloseButton->onClick.Invoke();
    Run(0.5);
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(rt.FindObjectOfType<UITestAdvertPanel>(), nullptr);
}

TEST_F(AdShowsTest, AdButtonsWaitForTheAdvertAndComeBack) {
    Start(R"({"rewarded":{"showSeconds":1},"interstitial":{"fill":false}})");
    auto* rewarded = GameObject::Create("Revive");
    auto* button = rewarded->AddComponent<Button>();
    rewarded->AddComponent<AdButton>();
    auto* inter = GameObject::Create("Inter");
    auto* interButton = inter->AddComponent<Button>();
    inter->AddComponent<InterstitialButton>();
    // Capturing starts before the bare object exists, because its missing Button is reported as
    // soon as the component comes up.
    LogCapture log;
    GameObject::Create("Bare")->AddComponent<AdButton>();
    Run(0.25);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Please add a Button component!"), 1);
    // The button is locked for the length of the show, so a second press cannot request another
    // advert meanwhile; it is released again when the answer arrives.
    button->onClick.Invoke();
    EXPECT_FALSE(button->interactable());
    Run(1.5);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(log.Count(LogLevel::Info, "[Vornhill] Give reward to user!"), 1);
    interButton->onClick.Invoke();  // the session wait of 30 s is not over
    EXPECT_TRUE(interButton->interactable());
    // Play time is 1 + 0.25 + 1.5 = 2.75 s, which leaves 27.25 s of the 30; the message rounds up
    // to 28. The rewarded advert shown just before did not restart the wait.
    EXPECT_EQ(log.Count(LogLevel::Info, "[Vornhill] Cooldown for ad has not finished! Can show inter in 28 seconds"),
              1);
}

TEST_F(AdShowsTest, InterstitialPacingAndAFailedDisplay) {
    Start(R"({"interstitial":{"showSeconds":10,"loadDelay":0}})");
    // One second short of the session wait: the request is refused and CooldownLeft gives the 30 -
    // 29 = 1 s that remains.
    RunTo(29);
    EXPECT_EQ(AdsManager::ShowInter(requester_, Record(), "level"), AdsManager::EResultCode::ON_COOLDOWN);
    EXPECT_FLOAT_EQ(AdsManager::CooldownLeft(), 1);
    RunTo(30);
    EXPECT_EQ(AdsManager::ShowInter(requester_, Record(), "level"), AdsManager::EResultCode::OK);
    RunTo(40.5);
    EXPECT_EQ(answers_, std::vector<bool>{true});
    // The time is taken when the advert closes, not when it opens: 30 + 10 = 40, with a tolerance
    // for the frame length.
    EXPECT_NEAR(AdsManager::Instance()->LastVideoAdShown(), 40, 0.2);
    // The wait between interstitials is 30 s counted from that close, so 70 is still refused and
    // 70.5 is accepted.
    RunTo(70);
    EXPECT_EQ(AdsManager::ShowInter(requester_, Record(), "level"), AdsManager::EResultCode::ON_COOLDOWN);
    RunTo(70.5);
    DeviceSettings::SetText(R"({"interstitial":{"displayError":"no view"}})");
    // OK only means that the show was started. The display error comes afterwards, through the
    // callback.
    EXPECT_EQ(AdsManager::ShowInter(requester_, Record(), "level"), AdsManager::EResultCode::OK);
    Run(1);
    // A failed display ends with false: no shown event, no counter, pacing not restarted.
    EXPECT_EQ(answers_, (std::vector<bool>{true, false}));
    EXPECT_EQ(Count("inter_2"), 0);
    EXPECT_NEAR(AdsManager::Instance()->LastVideoAdShown(), 40, 0.2);
    // At about 71.5 s the pacing no longer blocks, since the last counted show closed at 40, so
    // the refusal comes from the cancelled adverts alone.
    AdsManager::CancelAllAds(true, false);
    EXPECT_EQ(AdsManager::ShowInter("level"), AdsManager::EResultCode::ADS_FREE);
}

TEST_F(AdShowsTest, ImpressionRevenueFollowsTheStoredNetworkFilter) {
    // Stored before Start, so that the publisher objects find the filter when they come up.
    AFAttributionSetup::SetROF_SAVED(ROFData{{"netB"}});
    Start(R"({"rewarded":{"showSeconds":1,"network":"netA","revenue":0.002},"attribution":{"conversionDelay":999}})");
    ASSERT_EQ(AdsManager::ShowRewarded(requester_, Record(), "bonus"), AdsManager::EResultCode::OK);
    Run(1.5);
    std::vector<std::string> revenue;
    for (const auto& call : AttributionService::Calls())
        if (call.starts_with("LogAdRevenue") || call.starts_with("SendEvent")) revenue.push_back(call);
    // netA is not in the stored filter, so no LogAdRevenue call is made and only the custom event
    // named after the network goes out. The insights service gets its ad_impression regardless of
    // the filter.
    EXPECT_EQ(revenue, std::vector<std::string>{"SendEvent ad_revenue_custom_netA ad_type=rewarded netA=0.002"});
    ASSERT_EQ(InsightsService::Events().size(), 1u);
    EXPECT_EQ(InsightsService::Events()[0].name, "ad_impression");
}

TEST_F(AdShowsTest, MediationInitFailuresRetryAndReportOnce) {
    Start(R"({"mediation":{"initFailures":2,"initError":"offline"}})");
    // The first attempt fails within the second that Start runs and is reported with its error.
    EXPECT_EQ(Count("MediationInit"), 1);
    EXPECT_EQ(LastParams("MediationInit"), nlohmann::json::parse(R"({"init_failed":"offline"})"));
    Run(10);
    EXPECT_EQ(std::count(MediationService::Calls().begin(), MediationService::Calls().end(), "Initialize"), 2);
    Run(10);
    // Three attempts but two events: the second failure is not reported again, the success of the
    // third is.
    EXPECT_EQ(Count("MediationInit"), 2);
    EXPECT_EQ(LastParams("MediationInit"), nlohmann::json::parse(R"({"init_success":null})"));
    EXPECT_TRUE(MediationService::HasUserConsent());
}

TEST_F(AdShowsTest, LoadRequestsAreThrottled) {
    clock_.Set(FromDateParts(2026, 12, 27, 12, 0, 0));
    AdLoadData data{EAdType::REWARDED, std::nullopt, false};
    // Before any request has been made the check says no: it governs repeats, not the first load.
    EXPECT_FALSE(data.NeedAskForNewAd(60));
    data.UpdateOnLoadRequest();
    data.receivedAdLoadResultEvent = true;
    // After an answered request 3 s is too soon and 6 s is enough, in line with the 5 s minimum
    // between requests.
    clock_.AdvanceSeconds(3);
    EXPECT_FALSE(data.NeedAskForNewAd(60));
    clock_.AdvanceSeconds(3);
    EXPECT_TRUE(data.NeedAskForNewAd(60));
    // A new request clears the answered flag, so the 60 s passed as argument now applies. The
    // limit is exclusive: at exactly 60 s the answer is still no, at 61 s it is yes.
    data.UpdateOnLoadRequest();  // unanswered: waits past the delay
    clock_.AdvanceSeconds(60);
    EXPECT_FALSE(data.NeedAskForNewAd(60));
    clock_.AdvanceSeconds(1);
    EXPECT_TRUE(data.NeedAskForNewAd(60));
}

TEST(CampaignTest, PacingRecordsAndRevenueFiltersFromCampaignNames) {
    struct Case {
        const char* campaign;
        std::optional<std::array<int, 3>> icd;
        bool tutorial;
    };
    // The numbers after the ICD marker are the general, session and between waits; missing ones
    // become 30. Reading stops at the first part that is not a number, so ICD_5_abc_7 keeps 5 and
    // ignores 7. With no usable first number, or one too large for an int, there is no record.
    // Among these cases only a general value of 1 sets tutorialRequired.
    for (const Case& c :
         {Case{"Summer_ICD_60_120_45", std::array{60, 120, 45}, false},
          Case{"promo_ICD_1", std::array{1, 30, 30}, true}, Case{"x_ICD_5000", std::array{5000, 30, 30}, false},
          Case{"x_ICD_5_abc_7", std::array{5, 30, 30}, false}, Case{"x_ICD_abc_10", std::nullopt, false},
          Case{"x_ICD_99999999999", std::nullopt, false}, Case{"ICDx_5", std::nullopt, false},
          Case{"plain", std::nullopt, false}, Case{"", std::nullopt, false}}) {
        SCOPED_TRACE(c.campaign);
        const auto record = AFAttributionSetup::ParseICD(c.campaign);
        // Fatal on purpose of order: the lines below dereference both optionals, which is valid
        // only once they are known to agree.
        ASSERT_EQ(record.has_value(), c.icd.has_value());
        if (!record) continue;
        EXPECT_EQ((std::array{record->cooldownGeneral, record->cooldownSession, record->cooldownBetween}), *c.icd);
        EXPECT_EQ(record->tutorialRequired, c.tutorial);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(AFAttributionSetup::ParseROF("c1_ROFS_netA_netB_ROFE").monetizationNetworks, (V{"netA", "netB"}));
    EXPECT_EQ(AFAttributionSetup::ParseROF("c1_ROFS_netA_netB_ROFE").GetCampaignString(), "ROFS_netA_netB_ROFE");
    // A missing start or end marker, nothing between them or the markers in the wrong order all
    // give an empty list, whose campaign string is "null".
    for (const char* empty : {"c1_netA_ROFE", "ROFS_ROFE", "ROFE_a_ROFS", "ROFS_a", ""})
        EXPECT_EQ(AFAttributionSetup::ParseROF(empty).GetCampaignString(), "null") << empty;
    EXPECT_EQ(AFAttributionSetup::ParseROF(std::string(5000, 'x') + "ROFS_a_ROFE").GetCampaignString(), "null");
    // Each byte is combined with the key byte at its position, then Base64 is applied: 0x61 ^ 0x71
    // = 0x10 and 0x62 ^ 0x76 = 0x14, and these two bytes encode to EBQ=. The last two key bytes
    // are not needed.
    EXPECT_EQ(XOREncryption::Encrypt("ab", "qvzt"), "EBQ=");
}

TEST_F(AdShowsTest, CampaignRecordOutranksTheLocalOneAndIsReported) {
    Start("{}");
    EXPECT_EQ(AdsManager::GetSessionCooldown(), 30);
    AFAttributionSetup setup;
    // One call stores both records found in the name, puts the new waits into force at once and
    // reports them: the session wait goes from 30 to 120 s.
    setup.SetCampaign("Summer_ICD_60_120_45_ROFS_netB_ROFE", "ads_net", "2026-12-27 12:00:00");
    EXPECT_EQ(AdsManager::GetSessionCooldown(), 120);
    EXPECT_EQ(AdsManager::GetCooldownBetweenInters(), 45);
    EXPECT_EQ(
        LastParams("af_campaign"),
        nlohmann::json::parse(R"({"icd_data":"ICD_60_120_45","media_source":"ads_net","rof_data":"ROFS_netB_ROFE"})"));
    // Stored LOCAL and NON_ORGANIC: the latter wins whatever the local record says.
    ICDData local;
    local.cooldownSession = 5;
    EXPECT_EQ(AFAttributionSetup::GetPrioritizedICDData(local).icdSource, ICDSource::NON_ORGANIC);
    EXPECT_EQ(AFAttributionSetup::ICD_LIST_SAVED()->datasList.size(), 2u);
    EXPECT_FALSE(setup.CheckAFRevenueSendConditions("netA"));
    EXPECT_TRUE(setup.CheckAFRevenueSendConditions("netB"));
    // A fresh object finds the network filter in the preferences, which shows that it outlives the
    // object that parsed it.
    AFAttributionSetup reread;
    reread.OnCreated();
    EXPECT_TRUE(reread.HasSomeROFData());
    // A damaged stored list counts as absent.
    PlayerPrefs::SetString(AFAttributionSetup::AF_ICD_DATA_SAVEKEY_NEW, "%%%");
    // With the list unreadable only the record passed in is left, so the result is its 5 and not
    // the campaign's 120.
    EXPECT_EQ(AFAttributionSetup::GetPrioritizedICDData(local).cooldownSession, 5);
}

}  // namespace
