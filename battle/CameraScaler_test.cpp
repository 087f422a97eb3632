/*
 * Checks the camera sizing and its bottom clamp, the fog's glide and the boss camera move, each on
 * a fresh runtime with objects built by hand. Time passes only through rt.Step, so durations are
 * checked by counting frames of a fixed length and not by a clock.
 */
#include "battle/CameraScaler.h"

#include "battle/FogController.h"
#include "battle/ShowBoss.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/DragCamera.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraScalerTest, SizeFollowsTheScreenShape) {
    // 1080 x 1920 is 0.5625, between the wide limit 0.5 and the tablet limit 20/27, so it gets the
    // normal size. The last two cases sit exactly on a limit: 1000 / 2000 is 0.5 and counts as
    // wide, 1080 / 1458 is 20/27 and counts as tablet.
    struct Case {
        int w, h;
        float size;
    } cases[] = {{1080, 1920, 6.8f}, {1536, 2048, 8}, {1080, 2400, 6.1f}, {1000, 2000, 6.1f}, {1080, 1458, 8}};
    Engine::Runtime rt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // The screen size and the camera must be there before the scaler is added, because the
        // scaler picks the size when it is created.
        Engine::Screen::SetSize(c.w, c.h);
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        auto* camera = go->AddComponent<Engine::Camera>();
        go->AddComponent<CameraScaler>();
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
    }
}

TEST(CameraScalerTest, ClampPutsTheBottomOfTheViewAtMinusOnePointTwoFive) {
    Engine::Runtime rt;
    Engine::Screen::SetSize(540, 960);
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->transform().SetPosition({3, 7, -10});
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* scaler = go->AddComponent<CameraScaler>();
    // At 540 x 960 the size is 6.8, half the height of the view, so the camera has to move from y
    // 7 to 5.55 for the bottom edge to lie at -1.25.
    scaler->cameraClamp();
    EXPECT_NEAR(camera->ScreenToWorld({0, 0}).y, -1.25f, 1e-4);
    EXPECT_FLOAT_EQ(go->transform().position().x, 3);
    EXPECT_FLOAT_EQ(go->transform().position().z, -10);
}

TEST(FogControllerTest, StartsAtTheFirstPositionAndGlidesToTheChosenOneInTwoSeconds) {
    Engine::Runtime rt;
    Engine::GameObject* fog = Engine::GameObject::Create("Fog");
    std::vector<Engine::Ref<Engine::GameObject>> positions;
    for (float y : {0.f, 10.f}) {
        Engine::GameObject* p = Engine::GameObject::Create("FogPos");
        p->transform().SetPosition({1, y, 0});
        positions.emplace_back(p);
    }
    FogController controller(fog, positions);
    EXPECT_FLOAT_EQ(fog->transform().position().x, 1);
    controller.SetPosition(5);  // logged and ignored
    EXPECT_FALSE(controller.Moving());
    controller.SetPosition(1);
    int frames = 0;
    // The cap of 1000 frames turns a glide that never ends into a failed count instead of a hang.
    while (controller.Moving() && frames < 1000) {
        rt.Step(1.f / 60);
        controller.Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 121, 1);  // the move ends once its timer passes 1, 2 s in
    EXPECT_FLOAT_EQ(fog->transform().position().y, 10);
}

TEST(ShowBossTest, JumpsToTheBossAndEasesBackFromTwoPointSixUntilThreePointOne) {
    Engine::Runtime rt;
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->transform().SetPosition({2, 0, -10});
    go->AddComponent<Engine::Camera>();
    // The y of upperLimit, 20, is where the camera is expected to jump; its x of 5 must not move
    // the camera from x 2.
    go->AddComponent<Engine::DragCamera>()->upperLimit = {5, 20};
    auto* show = go->AddComponent<ShowBoss>();  // no boss hut: the camera work alone
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(go->transform().position().y, 20);
    for (int i = 0; i < 25; ++i) rt.Step(0.1f);  // 2.6 s
    EXPECT_FLOAT_EQ(go->transform().position().y, 20);
    for (int i = 0; i < 6; ++i) rt.Step(0.1f);  // past 3.1 s
    EXPECT_TRUE(show->end);
    // The ease back starts from 20 towards the old y of 0 and is cut off on the way, so only a
    // range can be checked. The later steps prove that nothing moves the camera once end is set.
    const float stopped = go->transform().position().y;
    EXPECT_LT(stopped, 20);
    EXPECT_GT(stopped, 0);
    for (int i = 0; i < 10; ++i) rt.Step(0.1f);
    EXPECT_FLOAT_EQ(go->transform().position().y, stopped);
    EXPECT_FLOAT_EQ(go->transform().position().x, 2);
}

}  // namespace
