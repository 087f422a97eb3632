/*
 * Runs the publisher's launch flow on simulated device services, then reads their call lists, the
 * captured log and the play-time record to see what attribution did. The settings text given to
 * Launch carries the answer the attribution service will return, so the first callback happens
 * during the launch itself. Later callbacks are made by calling the component's handler directly.
 */
#include "services/AttributionComp.h"

#include "platform/core/Log.h"
#include "platform/device/AttributionService.h"
#include "services/AdsManager.h"
#include "services/PlaytimeDataSaver.h"
#include "services/ServicesFixture.h"

using namespace Engine;

namespace {

class AttributionTest : public ServicesFixture {
protected:
    // The publisher objects of a returning player, run until the flow ended.
    void Launch(const char* settings = "{}") {
        // The accepted terms and the settings are in place before the objects are created, so the
        // flow finds both when it starts.
        PlayerPrefs::SetInt("UserAcceptTerms", 1);
        DeviceSettings::SetText(settings);
        CreatePublisherObject();
        Frames(5);
        ASSERT_TRUE(AdsManager::Ready());
        attribution = GameObject::Find("Analytics")->GetComponent<AttributionComp>();
        tracker = GameObject::Find("Publisher")->GetComponent<PlaytimeDataSaver>();
    }
    AttributionComp* attribution = nullptr;
    PlaytimeDataSaver* tracker = nullptr;
};

TEST_F(AttributionTest, StartsAfterTheTermsWithTheSettingsKeyAndNeverLogsIt) {
    // The capture has to exist before Launch, or the start-up messages would be missed.
    LogCapture log;
    Launch();
    EXPECT_EQ(log.Count(LogLevel::Info, "[Vornhill] Attribution is INITIALIZED!"), 1);
    EXPECT_EQ(AttributionService::DevKey(), "PLACEHOLDERKEY00000000");
    EXPECT_EQ(log.CountContaining("PLACEHOLDERKEY00000000"), 0);
    // Only the first four calls are compared. SetOutOfStore is not among them because m_store is
    // empty.
    const auto& calls = AttributionService::Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"SetIsDebug(false)", "InitSDK", "EnableTCFDataCollection(true)", "StartSDK"}));
    // The default answer: an organic first launch.
    EXPECT_EQ(log.Count("[Vornhill] Campaign in json is null"), 1);
    EXPECT_TRUE(attribution->HasSuccessfulConversionData());
}

TEST_F(AttributionTest, TheInstallDateIsTakenOnlyFromATimeThatParses) {
    // The error answer leaves the campaign reading open. None of the texts below has
    // is_first_launch, so each one is parsed in turn.
    Launch(R"({"attribution":{"conversionError":"offline"}})");
    const std::int64_t original = tracker->Data()->installDate;
    struct Case {
        const char* data;
        std::int64_t expected;
    };
    // The two texts without a usable time come first, since they expect the date the launch left;
    // the later ones replace it.
    const Case cases[] = {
        {R"({"af_status":"Organic"})", original},
        {R"({"install_time":"yesterday"})", original},
        {R"({"install_time":"2026-03-04 05:06:07.890"})", FromDateParts(2026, 3, 4, 5, 6, 7, 890)},
        {R"({"install_time":"2025-01-02 03:04:05"})", FromDateParts(2025, 1, 2, 3, 4, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        attribution->onConversionDataSuccess(c.data);
        EXPECT_EQ(tracker->Data()->installDate, c.expected);
    }
}

TEST_F(AttributionTest, TheCampaignIsReadOnceAndTheTextGoesOnEveryTime) {
    LogCapture log;
    Launch(
        R"({"attribution":{"conversionData":"{\"is_first_launch\":\"True\",\"campaign\":\"Summer_ICD_60_120_45\",\"install_time\":\"2026-12-01 10:00:00\"}"}})");
    EXPECT_EQ(log.Count("[Vornhill] Attribution collected: Summer_ICD_60_120_45 2026-12-01 10:00:00"), 1);
    EXPECT_EQ(log.CountContaining("Summer_ICD"), 1);  // the text itself stays out of the log
    // If this second text were read, the install date would move to 2020. The checks below show
    // that only the forwarding and the plain log line happen again.
    attribution->onConversionDataSuccess(R"({"is_first_launch":false,"install_time":"2020-01-01 00:00:00"})");
    EXPECT_EQ(log.Count("[Vornhill] Not first launch"), 0);
    EXPECT_EQ(tracker->Data()->installDate, FromDateParts(2026, 12, 1, 10));
    EXPECT_EQ(log.Count("[Vornhill] onConversionDataSuccess"), 2);
    long reported = std::count_if(MetricsService::Calls().begin(), MetricsService::Calls().end(),
                                  [](const std::string& c) { return c.rfind("ReportExternalAttribution", 0) == 0; });
    EXPECT_EQ(reported, 2);
}

TEST_F(AttributionTest, OutsideTextsAreReadStrictly) {
    EXPECT_TRUE(AttributionService::CallbackStringToDictionary("[1,2]").empty());
    EXPECT_TRUE(AttributionService::CallbackStringToDictionary("{broken").empty());
    // One byte above the limit is enough for an empty table.
    EXPECT_TRUE(
        AttributionService::CallbackStringToDictionary(std::string(AttributionService::kMaxCallbackBytes + 1, ' '))
            .empty());
    const auto table = AttributionService::CallbackStringToDictionary(R"({"a":"x","b":true,"c":3,"d":null})");
    // Booleans and numbers become text, and the null entry is left out.
    EXPECT_EQ(table, (std::map<std::string, std::string>{{"a", "x"}, {"b", "true"}, {"c", "3"}}));
}

}  // namespace
