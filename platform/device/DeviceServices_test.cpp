/*
 * Runs the device services against a real engine, a temporary data folder and scripted settings.
 * The fixture points DataPath at the folder and resets the services around each test; a test then
 * writes the settings file or calls SetText, makes its calls and steps frames so that the queue
 * delivers the answers. Settings are read at the first lookup and cached, so a file has to be
 * written before that. Other tests cover the analytics log and the range checks on numbers.
 */
#include "platform/device/DeviceServices.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/AnalyticsLog.h"
#include "platform/device/ConsentService.h"
#include "platform/device/DeviceCallQueue.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/InsightsService.h"
#include "platform/device/MetricsService.h"
#include "platform/storage/DataPath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace Engine;

namespace {

class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture() {
        DataPath::Set(dir_.Path());
        // Settings cached by an earlier test would hide this test's file, so they are dropped
        // here.
        DeviceServices::ResetAll();
    }
    ~DeviceFixture() override {
        // The destructor body runs before the members are destroyed, so the engine and the folder
        // object both still exist during this reset.
        DeviceServices::ResetAll();
        DataPath::Set({});
    }
    std::vector<std::string> LogLines() const {
        std::ifstream in(AnalyticsLog::Path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Steps n frames of dt seconds each: Frames(3) at the default advances about 0.3 seconds.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }

    Testing::TempFolder dir_{"device"};
    Runtime rt;
};

struct Outcome {
    bool answered = false;
    std::optional<ConsentService::FormError> error;
};

// Captures the outcome by reference, so the outcome must outlive the posted answer.
ConsentService::Answer Into(Outcome& o) {
    return [&o](std::optional<ConsentService::FormError> e) {
        o.answered = true;
        o.error = std::move(e);
    };
}

TEST_F(DeviceFixture, ConsentAnswersFromTheSettingsFileAfterItsDelay) {
    std::ofstream(dir_ / "device_services.json")
        << R"({"consent":{"status":"required","updateDelay":0.25,"privacyOptions":true}})";
    Outcome update;
    ConsentService::Update({}, Into(update));
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentService::Status::Unknown);
    // Two frames reach 0.2 seconds, short of the 0.25 delay; the third reaches 0.3 and delivers.
    Frames(2);
    EXPECT_FALSE(update.answered);
    Frames(1);
    ASSERT_TRUE(update.answered);
    EXPECT_FALSE(update.error);
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentService::Status::Required);
    EXPECT_EQ(ConsentService::GetPrivacyOptionsRequirementStatus(), ConsentService::PrivacyOptionsStatus::Required);

    Outcome form;
    ConsentService::LoadAndShowConsentFormIfRequired(Into(form));
    // No formDelay is set, so one frame is enough, and formConsents defaults to true, which turns
    // Required into Obtained.
    Frames(1);
    ASSERT_TRUE(form.answered);
    EXPECT_EQ(ConsentService::GetConsentStatus(), ConsentService::Status::Obtained);
    EXPECT_EQ(ConsentService::Calls(), (std::vector<std::string>{"Update", "LoadAndShowConsentFormIfRequired"}));
}

TEST_F(DeviceFixture, ConsentErrorsRefusalsAndSilence) {
    struct Case {
        const char* settings;
        bool updateAnswered;
        bool updateError;
        ConsentService::Status afterForm;
    };
    // An update that fails or stays silent leaves the status Unknown, and the form then finds
    // nothing to change. The last row is a form that ends without consent: Required stays.
    const Case cases[] = {
        {R"({"consent":{}})", true, false, ConsentService::Status::NotRequired},
        {R"({"consent":{"updateError":"no network"}})", true, true, ConsentService::Status::Unknown},
        {R"({"consent":{"updateNeverAnswers":true}})", false, false, ConsentService::Status::Unknown},
        {R"({"consent":{"status":"required","formConsents":false}})", true, false, ConsentService::Status::Required},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each row needs a fresh state; the status left by the row before would otherwise carry
        // over.
        DeviceServices::ResetAll();
        DeviceSettings::SetText(c.settings);
        Outcome update, form;
        ConsentService::Update({}, Into(update));
        Frames(1);
        EXPECT_EQ(update.answered, c.updateAnswered);
        EXPECT_EQ(update.error.has_value(), c.updateError);
        if (c.updateError) {
            EXPECT_EQ(update.error->message, "no network");
        }
        ConsentService::LoadAndShowConsentFormIfRequired(Into(form));
        Frames(1);
        // The form answers in each row, even after a silent update, because its own silence is a
        // separate setting, formNeverAnswers.
        EXPECT_TRUE(form.answered);
        EXPECT_EQ(ConsentService::GetConsentStatus(), c.afterForm);
    }
}

TEST_F(DeviceFixture, InsightsDependencyCheckIsScriptable) {
    DeviceSettings::SetText(R"({"insights":{"dependencyDelay":0.5,"dependencyStatus":"missing"}})");
    std::optional<InsightsService::DependencyStatus> status;
    InsightsService::CheckAndFixDependenciesAsync([&](InsightsService::DependencyStatus s) { status = s; });
    // Four frames give about 0.4 seconds; the fifth reaches the 0.5 delay.
    Frames(4);
    EXPECT_FALSE(status);
    Frames(1);
    EXPECT_EQ(status, InsightsService::DependencyStatus::UnavailableMissing);
}

TEST_F(DeviceFixture, EventsReachTheLogInCallOrderOnlyOnceEachServiceIsOn) {
    LogCapture log;
    // Neither service is on yet: each of the two calls gives a warning and no line in the
    // analytics log.
    MetricsService::ReportEvent("early", "{}");
    InsightsService::LogEvent("early", {});
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);

    MetricsService::Configuration config;
    config.apiKey = "secret-key";
    MetricsService::Activate(config);
    InsightsService::SetAnalyticsCollectionEnabled(true);
    MetricsService::ReportEvent("session_start", R"({"hard_currency":"5","level_number":1})");
    InsightsService::LogEvent("ad_impression", {{"value", 0.002}, {"currency", std::string("USD")}});
    MetricsService::ReportEvent("install", "{}");

    // The two services share one file, and its lines follow call order across both. Parameter
    // types survive: "5" stays quoted, while 1 and 0.002 stay plain numbers.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  R"({"service":"metrics","event":"session_start","params":{"hard_currency":"5","level_number":1}})",
                  R"({"service":"insights","event":"ad_impression","params":{"value":0.002,"currency":"USD"}})",
                  R"({"service":"metrics","event":"install","params":{}})",
              }));
    EXPECT_EQ(MetricsService::ActiveConfiguration().apiKey, "secret-key");
    // The key has to be kept in the configuration without showing up in a log message.
    EXPECT_EQ(log.CountContaining("secret-key"), 0);
}

TEST_F(DeviceFixture, ABrokenSettingsFileMeansDefaults) {
    LogCapture log;
    std::ofstream(dir_ / "device_services.json") << "{not json";
    EXPECT_EQ(DeviceSettings::Text("consent", "status", "not_required"), "not_required");
    // The failed parse is cached as an empty object, so only the first lookup warns about the
    // file.
    EXPECT_EQ(log.CountContaining("are not a JSON object"), 1);
    DeviceSettings::SetText(R"({"consent":{"updateDelay":"soon"}})");
    EXPECT_EQ(DeviceSettings::Number("consent", "updateDelay", 0), 0);
    EXPECT_EQ(log.CountContaining("consent.updateDelay is not a number"), 1);
}

// A log that cannot be written warns once while it keeps failing; once it
// works again, a new failure warns again.
TEST_F(DeviceFixture, AFailingAnalyticsLogWarnsOnce) {
    LogCapture log;
    // A folder at the log's path keeps the file from being opened for writing.
    std::filesystem::create_directory(AnalyticsLog::Path());
    for (int i = 0; i < 3; ++i) AnalyticsLog::Append("metrics", "e", "{}");
    EXPECT_EQ(log.CountContaining("could not be written"), 1);
    std::filesystem::remove(AnalyticsLog::Path());
    AnalyticsLog::Append("metrics", "ok", "{}");
    std::filesystem::remove(AnalyticsLog::Path());
    std::filesystem::create_directory(AnalyticsLog::Path());
    AnalyticsLog::Append("metrics", "e", "{}");
    EXPECT_EQ(log.CountContaining("could not be written"), 2);
}

// Numbers used as counts, codes and delays are range-checked where they are
// read: one beyond int, a fraction, a negative or huge delay is refused with a
// log line and the default holds.
TEST_F(DeviceFixture, OutOfRangeNumbersAreRefusedWithALogLine) {
    struct Case {
        const char* json;
        bool delay;  // read as a delay, else as a whole number
        double expected;
        bool refused;
    };
    // The fallback 7 occurs in none of the settings, so getting 7 shows that the value was
    // refused. Rows sit on both sides of the limits: 2147483647 passes and 2147483648 does not; a
    // delay of 3600 passes and 3601 does not.
    const Case cases[] = {
        {R"({"s":{"k":2147483647}})", false, 2147483647, false},
        {R"({"s":{"k":-2147483648}})", false, -2147483648.0, false},
        {R"({"s":{"k":2147483648}})", false, 7, true},
        {R"({"s":{"k":-2147483649}})", false, 7, true},
        {R"({"s":{"k":1e300}})", false, 7, true},
        {R"({"s":{"k":18446744073709551615}})", false, 7, true},
        {R"({"s":{"k":2.5}})", false, 7, true},
        {R"({"s":{"k":"3"}})", false, 7, true},
        {R"({"s":{"k":0}})", true, 0, false},
        {R"({"s":{"k":1.5}})", true, 1.5, false},
        {R"({"s":{"k":3600}})", true, 3600, false},
        {R"({"s":{"k":-1}})", true, 7, true},
        {R"({"s":{"k":3601}})", true, 7, true},
        {R"({"s":{"k":1e308}})", true, 7, true},
        {R"({"s":{"k":true}})", true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        DeviceSettings::SetText(c.json);
        // The int from Whole widens to double without loss, so both kinds can be compared exactly.
        const double got = c.delay ? DeviceSettings::Delay("s", "k", 7) : DeviceSettings::Whole("s", "k", 7);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log.CountContaining("Device setting s.k is not"), c.refused ? 1 : 0);
    }
}

TEST_F(DeviceFixture, AnswersWaitingWithoutAnEngineRunOnRequest) {
    int runs = 0;
    {
        Runtime other;  // posted under an engine that then ends
        DeviceCallQueue::Post(0, [&] { ++runs; });
    }
    Runtime next;
    // This post attaches the queue to the new engine, whose first frame also delivers the answer
    // left over from the ended one.
    DeviceCallQueue::Post(0, [&] { ++runs; });
    next.Step(0.1f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(DeviceCallQueue::Pending(), 0u);
}

}  // namespace
