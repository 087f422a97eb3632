#include "platform/ui/WorldCanvas.h"

#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/render/WorldTestScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A unit sprite at (1, 2) with a 100 x 20 health bar canvas on it (1 x 0.2
// world units, 96 x 19.2 pixels), its red fill stretched over the bar.
class WorldCanvasTest : public WorldTestScene {
protected:
    WorldCanvasTest() {
        unit = Sprite("unit", {1, 2}, "Default");
        unit->color = Color::FromHex("#0000FF");
        GameObject* bar = GameObject::Create("HealthBar", &unit->transform());
        canvas = bar->AddComponent<WorldCanvas>();
        canvas->size = {100, 20};
        canvas->SetSortingLayerName("Units");
        GameObject* fillObject = GameObject::Create("Fill", &bar->transform());
        RectTransform::Of(*fillObject).Stretch();
        fill = fillObject->AddComponent<Image>();
        fill->SetColor(Color::FromHex("#FF0000"));
    }
    SpriteRenderer* unit = nullptr;
    WorldCanvas* canvas = nullptr;
    Image* fill = nullptr;
};

TEST_F(WorldCanvasTest, LaysOutInWorldUnitsAndFollowsTheCamera) {
    canvas->Layout();
    Rect r = *fill->rectTransform()->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 318);
    EXPECT_FLOAT_EQ(r.w, 96);
    EXPECT_NEAR(r.y, 278.4f, 1e-3f);
    EXPECT_NEAR(r.h, 19.2f, 1e-3f);
    const Rect own = *canvas->ScreenRect();  // the canvas reports the same place
    EXPECT_NEAR(own.y, r.y, 1e-3f);
    EXPECT_NEAR(own.h, r.h, 1e-3f);

    camera->transform().SetPosition({1, 0});
    canvas->transform().SetLocalPosition({0, 0.5f});  // above the unit's centre
    canvas->Layout();
    r = *fill->rectTransform()->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 222);
    EXPECT_NEAR(r.y, 480 - 2.6f * 96, 1e-3f);
}

TEST_F(WorldCanvasTest, DrawsOverTheSpriteAtItsSortingLayer) {
    auto surface = SdlSurfaceRenderer::Create(RenderConfig{});
    ASSERT_NE(surface, nullptr);
    surface->BeginFrame(Color::Black());
    EXPECT_EQ(WorldPass::Draw(*surface), 2);
    PixelBuffer px = surface->ReadPixels();
    EXPECT_GT(px.At(366, 288).r, 200);  // the bar, over the sprite
    EXPECT_GT(px.At(366, 320).b, 200);  // the sprite below the bar
    EXPECT_LT(px.At(366, 320).r, 50);

    canvas->SetSortingLayerName("Ground");  // now under the sprite
    surface->BeginFrame(Color::Black());
    WorldPass::Draw(*surface);
    EXPECT_LT(surface->ReadPixels().At(366, 288).r, 50);
}

}  // namespace
}  // namespace Engine
