#include "platform/ui/DragCamera.h"

#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/UiTestScene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A size-5 camera over 540 x 960: 96 window pixels per world unit.
class DragCameraTest : public UiTestScene {
protected:
    DragCameraTest() {
        GameObject* go = GameObject::Create("Main Camera");
        go->AddComponent<Camera>();
        drag = go->AddComponent<DragCamera>();
        drag->lowerLimit = {-1, -2};
        drag->upperLimit = {1, 3};
        Frame();
    }
    // Press at `from`, move to `to` over a frame, release there.
    void Drag(Vector2 from, Vector2 to) {
        Input::FeedPointerDown(from);
        Frame();
        Input::FeedPointerMove(to);
        Frame();
        Input::FeedPointerUp(to);
        Frame();
    }
    Vector3 At() const { return drag->transform().position(); }

    DragCamera* drag = nullptr;
};

TEST_F(DragCameraTest, PansWithTheFingerUpToItsBounds) {
    Drag({300, 500}, {252, 404});  // left 0.5 and up 1 unit: the view moves right and down
    EXPECT_FLOAT_EQ(At().x, 0.5f);
    EXPECT_FLOAT_EQ(At().y, -1.f);
    EXPECT_TRUE(drag->dragged());
    Drag({300, 500}, {0, 0});  // far beyond the lower-right corner
    EXPECT_FLOAT_EQ(At().x, 1.f);
    EXPECT_FLOAT_EQ(At().y, -2.f);
    Drag({100, 100}, {400, 900});
    EXPECT_FLOAT_EQ(At().x, -1.f);
    EXPECT_FLOAT_EQ(At().y, 3.f);
}

TEST_F(DragCameraTest, AChangedUpperLimitHoldsAtOnceAndAfter) {
    Drag({270, 0}, {270, 900});  // finger down: the view goes up
    EXPECT_FLOAT_EQ(At().y, 3.f);
    drag->SetUpperLimit({1, 1.5f});
    EXPECT_FLOAT_EQ(At().y, 1.5f);
    Drag({270, 0}, {270, 900});  // finger down: the view goes up
    EXPECT_FLOAT_EQ(At().y, 1.5f);
    drag->SetUpperLimit({1, 8});
    Drag({270, 0}, {270, 900});  // finger down: the view goes up
    EXPECT_FLOAT_EQ(At().y, 8.f);
}

TEST_F(DragCameraTest, SmallDragsAndPressesOnTheUILeaveTheCameraAlone) {
    Drag({300, 500}, {306, 507});  // under the 10-pixel threshold
    EXPECT_EQ(At(), Vector3());
    EXPECT_FALSE(drag->dragged());
    ImageBox("Button", {0, 0}, {200, 200});  // window 220..320 x 430..530
    Drag({270, 480}, {0, 0});
    EXPECT_EQ(At(), Vector3());
}

}  // namespace
}  // namespace Engine
