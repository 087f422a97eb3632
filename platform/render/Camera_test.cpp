/*
 * Checks the camera component on a live scene, using the camera that the WorldTestScene fixture
 * provides. The first test drives it through screen size, orthographic size and transform, and
 * compares conversions with plain arithmetic. The second changes which cameras exist and are
 * enabled, and asks for the main one after each change.
 */
#include "platform/render/Camera.h"

#include "platform/render/WorldTestScene.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using CameraTest = WorldTestScene;

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        float size;
        int width, height;
        Vector2 position;
    };
    const Case cases[] = {
        {5.f, 540, 960, {0, 0}},       {5.f, 1080, 1920, {0, 0}},       {9.6f, 540, 960, {3.5f, -7.25f}},
        {9.6f, 1080, 1920, {-12, 40}}, {5.f, 1080, 1920, {0.3f, 2.9f}}, {9.6f, 540, 960, {0, 0}},
    };
    // On a 540 x 960 screen these are the origin, the centre, the last pixel and a fractional
    // point.
    const PointF screens[] = {{0, 0}, {270, 480}, {539, 959}, {13.5f, 700.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.width << "x" << c.height << " at " << c.position.x << ","
                                        << c.position.y);
        Screen::SetSize(c.width, c.height);
        camera->orthographicSize = c.size;
        camera->transform().SetPosition(c.position);
        const float fw = static_cast<float>(c.width), fh = static_cast<float>(c.height);
        // The height alone sets the scale: 960 / (2 * 5) = 96 pixels per unit.
        const float ppu = fh / (2 * c.size);
        EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), ppu);
        // The centre of the screen is the camera's position.
        PointF centre = camera->ScreenToWorld({fw / 2.f, fh / 2.f});
        EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
        for (PointF s : screens) {
            PointF w = camera->ScreenToWorld(s);
            PointF back = camera->WorldToScreen(w);
            EXPECT_NEAR(back.x, s.x, 1e-2f);
            EXPECT_NEAR(back.y, s.y, 1e-2f);
            // A round trip could hide an error made both ways, so the world point is also checked
            // directly.
            EXPECT_NEAR(w.x - c.position.x, (s.x - fw / 2.f) / ppu, 1e-3f);
            // Window points are y down; the same world point.
            PointF win = camera->WorldToWindow(w);
            EXPECT_NEAR(win.y, fh - s.y, 1e-2f);
            PointF v = camera->WorldToViewport(w);
            EXPECT_NEAR(v.x, s.x / fw, 1e-5f);
            EXPECT_NEAR(v.y, s.y / fh, 1e-5f);
        }
        const Rect view = camera->WorldBounds();
        EXPECT_NEAR(view.h, 2 * c.size, 1e-4f);
        EXPECT_NEAR(view.w, 2 * c.size * fw / fh, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    GameObject* other = GameObject::Create("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    GameObject* second = GameObject::Create("Second");
    // Tagged before the camera is added. It then beats the untagged one, although that was enabled
    // earlier.
    second->SetTag("MainCamera");
    Camera* tagged = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    Object::DestroyImmediate(second);
    EXPECT_EQ(Camera::main(), untagged);
    // Deactivating the object is enough to disqualify its camera, and the fixture's is still
    // disabled, so none remains.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace Engine
