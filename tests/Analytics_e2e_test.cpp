// The publisher layer through the real binary: the terms panel gates the
// first run, and the analytics log records what the game reports.
#include "tests/E2E.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Args(const e2e::TempDir& dir, const char* seconds, const std::string& script) {
    dir.Write("script.txt", script);
    return {"--headless", "--seconds",           seconds,    "--data-dir",          dir.path().string(),
            "--dump",     dir.File("dump.json"), "--script", dir.File("script.txt")};
}

std::vector<std::string> Events(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines) names.push_back(line.value("event", ""));
    return names;
}

TEST(AnalyticsE2E, TheFirstRunWaitsForAcceptAndThenReportsTheSession) {
    e2e::TempDir dir;
    // Without a tap the game stays on the loading screen and reports nothing.
    auto r = e2e::Run(Args(dir, "3", ""));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto waiting = e2e::ReadJson(dir.File("dump.json"));
    EXPECT_EQ(waiting["scene"], "Preloader");
    EXPECT_NE(e2e::FindObject(waiting, "Accept"), nullptr);
    EXPECT_TRUE(e2e::ReadAnalytics(dir.path()).empty());

    r = e2e::Run(Args(dir, "3", e2e::AcceptTermsLine(1.0)));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl1");
    // The mediation service's start-up report comes whenever it answers: left out of the order.
    auto lines = e2e::ReadAnalytics(dir.path());
    std::erase_if(lines, [](const nlohmann::json& line) { return line.value("event", "") == "MediationInit"; });
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["service"], "metrics");
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[0]["params"]["hard_currency"].is_string(), true);
    EXPECT_EQ(lines[0]["params"]["level_number"], 1);
    EXPECT_EQ(lines[0]["params"]["session_id"], 1);
    EXPECT_EQ(lines[1]["event"], "install");
    EXPECT_EQ(lines[1]["params"], nlohmann::json::object());
    // The placeholder keys of the settings file are never logged.
    EXPECT_EQ(r.output.find("00000000-0000-0000-0000-000000000000"), std::string::npos);
    EXPECT_EQ(r.output.find("PLACEHOLDERKEY"), std::string::npos);

    // The next launch shows no panel and reports a session but no install.
    r = e2e::Run(Args(dir, "1", ""));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl1");
    const auto names = Events(e2e::ReadAnalytics(dir.path()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "session_start"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "install"), 1);
}

TEST(AnalyticsE2E, ADeviceSettingsFileScriptsTheConsentService) {
    e2e::TempDir dir;
    // A player in a region that needs consent, who consents in the form: no own panel.
    dir.Write("device_services.json", R"({"consent":{"status":"required","formDelay":0.5}})");
    auto r = e2e::Run(Args(dir, "3", ""));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir.File("dump.json"))["scene"], "Lvl1");
    auto names = Events(e2e::ReadAnalytics(dir.path()));
    std::erase(names, "MediationInit");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "session_start");
}

}  // namespace

namespace {

// A level started on its own, without the first scene, still has the
// analytics facade: nothing reports it missing.
TEST(AnalyticsE2E, ALevelStartedDirectlyHasTheAnalyticsFacade) {
    e2e::TempDir dir;
    const auto r = e2e::Run({"--headless", "--frames", "300", "--data-dir", dir.path().string(), "--scene", "Lvl1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Analytics Manager doesn't exist"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Already have Analytics"), std::string::npos) << r.output;
}

}  // namespace
