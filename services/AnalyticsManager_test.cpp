/*
 * Checks the analytics facade and the two analytics services behind it. The facade tests make the
 * objects directly, call the static methods or raise the advert events by hand, and compare the
 * recorded service events with the expected names and JSON. The last two tests cover InsightsComp,
 * which starts by itself after a dependency check and does not need the facade. Many cases are
 * about refusals, where the log line is the only visible result.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/device/InsightsService.h"
#include "services/AdsManager.h"
#include "services/ServicesFixture.h"

using namespace Engine;
using nlohmann::json;

namespace {

class FacadeTest : public ServicesFixture {};

TEST_F(FacadeTest, WithoutFacadeOrServiceNothingIsSentAndTheCauseIsLogged) {
    LogCapture log;
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);  // never made on demand
    EXPECT_EQ(log.Count(LogLevel::Error, "AnalyticsManager wasn't created yet!"), 1);
    AnalyticsManager::CustomEvent("x", nullptr, false);
    AnalyticsManager::RateUs(3);
    // One line each from CustomEvent and RateUs, which check for the instance separately.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Analytics Manager doesn't exist!"), 2);
    // The facade registers itself while it is being added, so no frame is needed before Init or
    // the static calls.
    GameObject::Create("Bare")->AddComponent<AnalyticsManager>()->Init();
    AnalyticsManager::CustomEvent("x", nullptr, false);
    AnalyticsManager::RateUs(3);
    // The two calls take different paths when the component is missing, hence two different
    // messages: CustomEvent searches once more first, while RateUs only looks at what was found
    // before.
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] MetricsComp doesn't exist here!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Metrics was not initialized!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Metrics is NOT INITIALIZED!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Vornhill] Attribution is NOT INITIALIZED!"), 1);
    EXPECT_FALSE(AnalyticsManager::Instance()->Initialized());
    EXPECT_TRUE(MetricsService::Events().empty());
}

TEST_F(FacadeTest, ASecondFacadeGoesAndASecondInitIsRefused) {
    LogCapture log;
    // The returned facade is already initialised, which makes the explicit Init below the second
    // one.
    AnalyticsManager* first = MakeAnalytics();
    GameObject::Create("Other")->AddComponent<AnalyticsManager>();
    EXPECT_EQ(log.Count(LogLevel::Error, "Already have Analytics on scene!"), 1);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    first->Init();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Vornhill] Analytics is trying to initialize for the second time. Check if there is a logic "
                        "error!"),
              1);
    // Still one line after the refused call: it returns before any service is touched.
    EXPECT_EQ(log.Count(LogLevel::Info, "[Vornhill] Metrics is INITIALIZED!"), 1);
}

TEST_F(FacadeTest, CustomEventsCarryTheirTableAsJsonAndFlushOnRequest) {
    // Opened before the facade is made, so the check for the key at the end also covers what is
    // logged while the service opens.
    LogCapture log;
    MakeAnalytics()->GetComponent<MetricsComp>()->m_debugLogsOnDevice = true;
    AnalyticsManager::CustomEvent("empty", nullptr, false);
    AnalyticsManager::CustomEvent("playtime", AnalyticsParams{{"time", std::int64_t{60}}, {"n", nullptr}}, true);
    ASSERT_EQ(MetricsService::Events().size(), 2u);
    // A null table is sent as an empty JSON object, not as missing parameters.
    EXPECT_EQ(MetricsService::Events()[0].paramsJson, "{}");
    // The keys keep the order in which they were given, and a null value is written as null
    // instead of being left out.
    EXPECT_EQ(MetricsService::Events()[1].paramsJson, R"({"time":60,"n":null})");
    EXPECT_EQ(MetricsService::Calls().back(), "SendEventsBuffer");
    EXPECT_EQ(log.Count("Event: playtime and params: \ntime: 60\nn: null"), 1);
    EXPECT_EQ(MetricsService::ActiveConfiguration().sessionTimeout, 300);
    // Needed for the next check to mean anything: an empty key would be found in every line.
    EXPECT_FALSE(MetricsService::ActiveConfiguration().apiKey.empty());
    EXPECT_EQ(log.CountContaining(MetricsService::ActiveConfiguration().apiKey), 0);
}

TEST_F(FacadeTest, AdvertEventsBecomeAdvertAnalytics) {
    MakeAnalytics();
    Frames(1);  // subscribed when started
    AdInfo info{"wheel", EAdType::REWARDED, false, "watched"};
    // The events are raised without an AdsManager in the scene, so only the translation in the
    // facade and MetricsComp is under test.
    AdsManager::e_onAdShown.Invoke(info);
    AdsManager::e_onNewAdLoaded.Invoke(EAdType::INTER);
    AdsManager::e_onBannerShown.Invoke();
    AdsManager::e_onAdDisplayError.Invoke(std::nullopt, std::nullopt, EAdType::INTER, "inter_placement");
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"video_ads_watch", "video_ads_loaded", "banner_shown", "ad_display_error"}));
    // The false in AdInfo becomes connection 0. The type is written "rewarded" here but "INTER" in
    // the loaded event, which uses ToString; the two spellings are part of the expected output.
    EXPECT_EQ(LastParams("video_ads_watch"),
              json::parse(R"({"ad_type":"rewarded","placement":"wheel","connection":0,"result":"watched"})"));
    EXPECT_EQ(LastParams("video_ads_loaded"), json::parse(R"({"ad_type":"INTER"})"));
    // An absent network is sent as "unknown", and an absent error as "NULL" for both its message
    // and its code.
    EXPECT_EQ(LastParams("ad_display_error"), json::parse(R"({"network":"unknown","error_message":"NULL",
        "error_code":"NULL","placement":"inter_placement"})"));
}

TEST_F(FacadeTest, TheSecondServiceStartsOnlyAfterASuccessfulCheckAndTakesConsent) {
    LogCapture log;
    GameObject::Create("Insights")->AddComponent<InsightsComp>();
    // Consent given before the check has finished is refused with an error, so callers have to
    // wait for Initialized.
    InsightsComp::SetConsentValues(true);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Vornhill] Trying to set consent status but Insights isn't initialized! Please fix it!"),
              1);
    Frames(2);
    ASSERT_TRUE(InsightsComp::Initialized());
    EXPECT_TRUE(InsightsService::CollectionEnabled());
    // Denied first and granted afterwards, to show that a later call replaces the earlier choice.
    // A different consent type is read each time, so the flag reaches more than one of them.
    InsightsComp::SetConsentValues(false);
    EXPECT_EQ(InsightsService::Consent(InsightsService::ConsentType::AdPersonalization),
              InsightsService::ConsentStatus::Denied);
    InsightsComp::SetConsentValues(true);
    EXPECT_EQ(InsightsService::Consent(InsightsService::ConsentType::AdStorage),
              InsightsService::ConsentStatus::Granted);

    AdImpressionData impression{0.002, "netA", "DE", "REWARDED", "unit-1", "Rewarded main"};
    GameObject::Find("Insights")->GetComponent<InsightsComp>()->LogAdPurchase(&impression);
    // An impression without revenue is not logged, so the count below stays at the one from the
    // first call.
    impression.revenue = 0;
    GameObject::Find("Insights")->GetComponent<InsightsComp>()->LogAdPurchase(&impression);
    ASSERT_EQ(InsightsService::Events().size(), 1u);
    // The country and the unit id of the impression are not passed on; the platform and the
    // currency do not come from it.
    EXPECT_EQ(InsightsService::Events()[0].params.ToJson(),
              R"({"ad_platform":"Mediation","ad_source":"netA","ad_unit_name":"Rewarded main",)"
              R"("ad_format":"REWARDED","value":0.002,"currency":"USD"})");
}

TEST_F(FacadeTest, AFailedDependencyCheckLeavesTheSecondServiceOff) {
    LogCapture log;
    // Must be set before the component exists, since its check reads the result from here.
    DeviceSettings::SetText(R"({"insights":{"dependencyStatus":"missing"}})");
    GameObject::Create("Insights")->AddComponent<InsightsComp>();
    Frames(2);
    EXPECT_FALSE(InsightsComp::Initialized());
    // Initialized is also false while the check is still running; this flag tells a final failure
    // from one that is pending.
    EXPECT_TRUE(InsightsComp::DependencyCheckFailed());
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not resolve all Insights dependencies: UnavailableMissing"), 1);
}

}  // namespace
