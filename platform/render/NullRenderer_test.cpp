/*
 * Checks that the null renderer still gives usable text sizes and sprite reports while its frame
 * stays transparent. One test goes through the factory, the other builds the renderer directly.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/RendererFactory.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NullRenderer, MeasuresTextWithoutFontsAndDrawsNothing) {
    LogCapture log;
    std::unique_ptr<IRenderer> r = CreateRenderer(RendererKind::Null, 540, 960);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Width(), 540);
    EXPECT_EQ(r->Height(), 960);
    r->BeginFrame(Color::Black());
    r->FillRect({0, 0, 100, 100}, Color::White());
    SizeF drawn = r->DrawText("Lvl. 12\nRebuild", "Grobold SDF", 30.f, Color::White(), {10, 10});
    // A different font name must give the same size, because the estimate ignores the font.
    SizeF measured = r->MeasureText("Lvl. 12\nRebuild", "Unknown SDF", 30.f);
    EXPECT_FLOAT_EQ(drawn.w, measured.w);
    EXPECT_FLOAT_EQ(drawn.h, 2 * r->GetFontMetrics("Grobold SDF", 30.f).lineHeight);
    // Both lines have seven characters against six here, so the widest line must come out wider.
    EXPECT_GT(measured.w, r->MeasureText("Lvl. 1", "Grobold SDF", 30.f).w);
    r->EndFrame();

    PixelBuffer frame = r->ReadPixels();
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.At(50, 50), Rgba8{});
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST(NullRenderer, ReportsUnknownSpritesAndCannotSave) {
    LogCapture log;
    NullRenderer r;
    r.DrawSprite("coin", {0, 0, 10, 10}, Color::White());
    r.DrawSprite("no_such_sprite", {0, 0, 10, 10}, Color::White());
    r.DrawSprite("no_such_sprite", {0, 0, 10, 10}, Color::White());
    // Three draws but one message: "coin" is known, and the repeated unknown name is reported
    // once.
    EXPECT_EQ(log.CountContaining("no_such_sprite"), 1);
    EXPECT_FALSE(r.SavePNG("/tmp/never.png"));
    EXPECT_EQ(log.CountContaining("/tmp/never.png"), 1);
}

}  // namespace
}  // namespace Engine
