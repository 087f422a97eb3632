/*
 * Checks how a saved level picks its scene and how the loading screen waits. The controller runs
 * inside a real Runtime stepped by hand, with no save published, so it stops at a logged error
 * instead of loading a scene. That error is the sign that the wait is over.
 */
#include "shell/PreloaderController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/GameData.h"
#include "shell/LevelSceneName.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Engine;

namespace {

TEST(LevelScene, SavedLevelPicksItsSceneClampedToTheLevelsThatExist) {
    struct Case {
        int level;
        const char* scene;
        bool logged;
    } cases[] = {
        {0, "Lvl1", false}, {4, "Lvl5", false},       {18, "Lvl19", false},    {19, "Lvl19", true},
        {-1, "Lvl1", true}, {INT_MAX, "Lvl19", true}, {INT_MIN, "Lvl1", true},
    };
    // INT_MAX and INT_MIN check that clamping happens before one is added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LogCapture log;
        EXPECT_EQ(LevelSceneName(c.level), c.scene);
        EXPECT_EQ(log.CountContaining("has no level scene"), c.logged ? 1 : 0);
    }
}

// With no save record published, going on shows as the "no save record" error.
constexpr const char* kWentOn = "No save record is published; start-up ends";

TEST(PreloaderControllerTest, WaitsOnTheCheckItIsHandedAndGoesOnWithoutOne) {
    Runtime rt;
    Game::Data::saver = nullptr;
    bool ready = false;
    LogCapture log;
    // The lambda captures ready by reference, so flipping the variable later changes the
    // controller's answer.
    GameObject::Create("Waits")->AddComponent<PreloaderController>()->readyToLoad = [&] { return ready; };
    // Half a second of frames with the check saying no must not get past the wait.
    for (int i = 0; i < 30; ++i) rt.Step(1.0f / 60);
    EXPECT_EQ(log.Count(kWentOn), 0);
    ready = true;
    rt.Step(1.0f / 60);
    EXPECT_EQ(log.Count(kWentOn), 1);

    GameObject::Create("Unhanded")->AddComponent<PreloaderController>();
    rt.Step(1.0f / 60);
    EXPECT_EQ(log.CountContaining("handed no readiness check"), 1);
    // Two in total: one from the first controller, one from this one, which got there in a single
    // step.
    EXPECT_EQ(log.Count(kWentOn), 2);
}

}  // namespace
