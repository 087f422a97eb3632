#pragma once

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"

#include <gtest/gtest.h>

namespace WickerTools {

// A runtime with an in-memory preference store and a hand-moved UTC clock,
// for the extras' tests.
class ExtrasTestScene : public ::testing::Test {
protected:
    ExtrasTestScene() {
        previous = Engine::PlayerPrefs::Install(&store);
        clock.Set(Engine::FromDateParts(2025, 6, 1, 12, 0));
        Engine::DeviceClock::Install(&clock);
    }
    ~ExtrasTestScene() override {
        Engine::DeviceClock::Install(nullptr);
        Engine::PlayerPrefs::Install(previous);
    }
    void Frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) rt.Step(dt);
    }

    Engine::PrefStore store;
    Engine::PrefStore* previous = nullptr;
    Engine::ManualClockSource clock;
    Engine::Runtime rt;
};

}  // namespace WickerTools
