#pragma once

#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/MetricsService.h"
#include "platform/storage/DataPath.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsMediatorManager.h"
#include "services/AttributionComp.h"
#include "services/InsightsComp.h"
#include "services/MetricsComp.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A fresh install for one test of the publisher layer: its own data folder
// and preference store, device stand-ins reset, a manual device clock, a
// running engine and a save record.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        Engine::DeviceServices::ResetAll();
        Engine::DeviceClock::Install(&clock_);
        InsightsComp::ResetState();
        AnalyticsMediatorManager::launch = false;
        Game::Data::saver = &saver;
    }
    ~ServicesFixture() override {
        rt.Shutdown();
        Game::Data::saver = nullptr;
        Engine::DeviceClock::Install(nullptr);
        Engine::DeviceServices::ResetAll();
    }

    // The analytics facade with its first service, initialised as after the terms.
    AnalyticsManager* MakeAnalytics(bool initialise = true) {
        Engine::GameObject* go = Engine::GameObject::Create("Analytics");
        go->AddComponent<MetricsComp>();
        go->AddComponent<AttributionComp>();
        auto* manager = go->AddComponent<AnalyticsManager>();
        if (initialise) manager->Init();
        return manager;
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Engine::MetricsService::Events()) names.push_back(e.name);
        return names;
    }
    static long Count(const std::string& name) {
        const auto names = EventNames();
        return std::count(names.begin(), names.end(), name);
    }
    // The parameters of the last event of that name ({} when none was sent).
    static nlohmann::json LastParams(const std::string& name) {
        const auto& events = Engine::MetricsService::Events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return nlohmann::json::parse(it->paramsJson);
        return nlohmann::json::object();
    }

    Testing::TempDataFolder data_;
    Engine::ManualClockSource clock_{Engine::FromDateParts(2026, 12, 27, 12, 0, 0)};
    Saver saver;
    Engine::Runtime rt;
};
