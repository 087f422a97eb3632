#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "scenes/LevelScenes.h"
#include "tests/support/LayoutSnapshot.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;

// Taps the button a small random draw picks among those a player could tap
// now (on top at their centre); false when none shows.
bool TapSomeButton(uint32_t& seed) {
    std::vector<Engine::Vector2> points;
    Engine::Runtime::Current().ForEachObject(
        [&](Engine::GameObject& go) {
            auto* button = go.GetComponent<Engine::Button>();
            auto* rt = go.GetComponent<Engine::RectTransform>();
            if (!button || !rt || !button->isActiveAndEnabled() || !button->IsInteractable() || !rt->LaidOut()) return;
            const Engine::RectF& r = rt->WindowRect();
            const Engine::Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
            Engine::GameObject* top = Engine::UISystem::TopHit(centre);
            if (top && top->transform().IsChildOf(go.transform())) points.push_back(centre);
        },
        false);
    auto* events = Engine::EventSystem::current();
    if (points.empty() || !events) return false;
    seed = seed * 1664525u + 1013904223u;
    const Engine::Vector2 p = points[(seed >> 8) % points.size()];
    events->ProcessPress(p);
    events->ProcessRelease(p);
    return true;
}

// Level 1 from a new game, played for twenty seconds with a tap every quarter
// second on whatever button shows (windows open and close, counters run,
// heroes walk): after every frame, once the passes that skip what did not
// change have settled, a pass over everything changes no rect.
TEST(LevelLayout, AFullPassAfterTheSkippingPassesOfAPlayedLevelChangesNothing) {
    Engine::Log::SetEcho(false);
    Testing::TempDataFolder data;
    {
        Engine::Runtime rt;
        RegisterLevelScenes(rt);
        rt.LoadSceneNow("Lvl1");
        uint32_t seed = 7;
        int taps = 0, unsettled = 0, mismatches = 0;
        for (int frame = 0; frame < 1200 && mismatches < 3; ++frame) {
            if (frame % 15 == 14 && TapSomeButton(seed)) ++taps;
            rt.Step(kFrame);
            if (!Engine::SettleLayout()) {
                ++unsettled;
                continue;
            }
            const auto skipping = Engine::LayoutSnapshotOfCanvases();
            Engine::UISystem::SetFullLayout(true);
            Engine::UISystem::LayoutAll();
            Engine::UISystem::SetFullLayout(false);
            if (Engine::LayoutSnapshotOfCanvases() != skipping) {
                ADD_FAILURE() << "a full pass moved rects after frame " << frame;
                ++mismatches;
            }
        }
        EXPECT_GT(taps, 40);
        EXPECT_EQ(unsettled, 0);
        rt.Shutdown();
    }
    Engine::DeviceServices::ResetAll();
}

}  // namespace
