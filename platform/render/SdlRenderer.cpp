/*
 * Draws through an SDL renderer, or straight into the pixels of target_ when that is set. Sprites
 * are painted at a given size and cached: exact_ holds pictures for settled sizes, copied pixel
 * for pixel, and pictures_ holds rounded sizes that are stretched to fit. BeginFrame drives the
 * choice by advancing frame_, which SizeSettled counts in, and by handing askedNow_ over to
 * askedBefore_, which ExactPictures consults. Direct writes to target_ come after SDL_RenderFlush,
 * so that SDL commands queued earlier land underneath them.
 */
#include "platform/render/SdlRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/SoftFill.h"
#include "platform/render/SpritePainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <png.h>

namespace Engine {
namespace {

SDL_Color ToSdl(const Color& c) {
    Rgba8 p = c.ToRgba8();
    return {p.r, p.g, p.b, p.a};
}

// A fan of n points makes n - 2 triangles that share point 0: four points give the indices 0,1,2
// and 0,2,3.
void RenderFan(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& v) {
    if (v.size() < 3) return;
    std::vector<int> indices;
    indices.reserve((v.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Coordinates beyond this are treated as bad input rather than handed to SDL.
constexpr float kMaxCoordinate = 1e6f;

bool Usable(float v) { return std::isfinite(v) && std::abs(v) < kMaxCoordinate; }

bool Finite(const RectF& r) { return Usable(r.x) && Usable(r.y) && Usable(r.w) && Usable(r.h); }

bool Drawable(const RectF& r) { return Finite(r) && !r.Empty(); }

// Moves the colour towards its own luminance by `amount` and keeps its alpha. This serves sprites
// without a name, which have no picture to turn gray.
Color Grayed(Color c, float amount) {
    float l = c.Luminance();
    return Color::Lerp(c, {l, l, l, c.a}, amount);
}

}  // namespace

void SdlRenderer::TextureDeleter::operator()(SDL_Texture* t) const {
    if (t) SDL_DestroyTexture(t);
}

// Textures are counted as 4 bytes per pixel, span images by their own figure. Absent pictures
// count nothing, so the total is right for both ways of drawing.
std::size_t SdlRenderer::SpritePictures::Bytes(int w, int h) const {
    const std::size_t texture = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    return (color ? texture : 0) + (gray ? texture : 0) + (colorSpans ? colorSpans->Bytes() : 0) +
           (graySpans ? graySpans->Bytes() : 0);
}

SdlRenderer::SdlRenderer(const RenderConfig& config)
    : width_(std::max(config.width, 1)),
      height_(std::max(config.height, 1)),
      sprites_(config.LoadSprites()),
      fonts_(config.LoadFonts()) {
    pictures_.SetByteBudget(SpriteCacheBytes(width_, height_));
}

// Room for four windows of pixels, but at least 8 MiB and at most kSpriteCacheBytes, which must
// therefore not be below 8 MiB. At 540 by 960 four windows are 8,294,400 bytes, just under the
// floor, so the result is 8,388,608.
std::size_t SdlRenderer::SpriteCacheBytes(int width, int height) {
    const std::size_t window =
        static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4;
    return std::clamp(4 * window, std::size_t{8} << 20, kSpriteCacheBytes);
}

SdlRenderer::~SdlRenderer() { Shutdown(); }

// Ownership passes to this object: Shutdown destroys the renderer. The blend mode is set here once
// because FillRect relies on it for translucent colours.
void SdlRenderer::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DropCaches() {
    pictures_.Clear();
    texts_.Clear();
    exact_.Clear();
    askedNow_.clear();
    askedBefore_.clear();
    sizes_.clear();
}

void SdlRenderer::Shutdown() {
    // Textures must go first: SDL_DestroyRenderer frees the textures that belong to it, and the
    // deleters would then run on dead pointers. Clearing renderer_ afterwards lets Shutdown run
    // again from the destructor.
    DropCaches();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

// Picture size for a sprite at rest: exact up to 64, then rounded up to a multiple of 16 and
// capped at 2048, so that nearby sizes share one picture. 65 gives 80 and 100 gives 112; a size
// that is not finite gives 1.
int SdlRenderer::PictureSize(float drawnPixels) {
    int n = std::isfinite(drawnPixels) ? static_cast<int>(std::lround(std::clamp(drawnPixels, 1.f, 4096.f))) : 1;
    if (n <= 64) return n;
    return std::min((n + 15) / 16 * 16, 2048);
}

// Coarser than PictureSize for large sizes, so that a sprite which grows or shrinks passes through
// few pictures. Above 32 there are at most four sizes per doubling: 300 has a step of 64 and gives
// 320, where PictureSize gives 304.
int SdlRenderer::ChangingPictureSize(float drawnPixels) {
    int n = std::isfinite(drawnPixels) ? static_cast<int>(std::lround(std::clamp(drawnPixels, 1.f, 4096.f))) : 1;
    if (n <= 32) return n;
    int step = 8;  // a quarter of the power of two at or below n
    while (step * 8 <= n) step *= 2;
    return std::min((n + step - 1) / step * step, 2048);
}

// Tells whether a sprite's drawn size has held still for more than kSettleFrames frames. A frame
// is tracked as a range because it may draw one sprite at several sizes: widths 40 and 80 in every
// frame repeat the range 40..80, which compares as unchanged. The call also records the size, so
// it has to run for each named draw.
bool SdlRenderer::SizeSettled(const std::string& name, int w, int h) {
    SizeTrack& t = sizes_[name];
    if (t.frame != frame_) {
        // The frame t.now describes is complete: compare it with the one before.
        if (t.frame == frame_ - 1 && t.before.w1 >= t.before.w0 && !(t.now == t.before)) t.changedAt = t.frame;
        // A frame in which the sprite was not drawn breaks the chain: `before` starts over, and
        // the new size is not compared with a stale one.
        t.before = t.frame == frame_ - 1 ? t.now : SizeRange{};
        t.now = {w, h, w, h};
        t.frame = frame_;
    } else {
        t.now = {std::min(t.now.w0, w), std::min(t.now.h0, h), std::max(t.now.w1, w), std::max(t.now.h1, h)};
    }
    // A size the last frame did not have shows the change at once.
    if (t.before.w1 >= t.before.w0 && !t.before.Holds(w, h)) t.changedAt = frame_;
    return frame_ - t.changedAt > kSettleFrames;
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    if (!renderer_) return;
    // Leftover clips are dropped in every frame, but warnedClip_ keeps a caller that is out of
    // balance from filling the log.
    if (!clips_.empty() && !warnedClip_) {
        Log::Warning("PushClip without PopClip in the last frame");
        warnedClip_ = true;
    }
    clips_.clear();
    ApplyClip();
    // What was asked for in the last frame becomes askedBefore_. A key that is not asked for again
    // drops out one frame later.
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0 && (outW != outputW_ || outH != outputH_)) {
        if (outputW_ != 0) DropCaches();  // the window was resized
        outputW_ = outW;
        outputH_ = outH;
    }
    SDL_Color c = ToSdl(clear);
    // The fast path writes 32-bit ARGB values itself, so it needs exactly that pixel format and a
    // surface that can be written without locking. Anything else goes through SDL's clear below.
    if (target_ && target_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target_)) {
        // A plain fill the compiler vectorises; SDL's clear is a byte loop here.
        SDL_RenderFlush(renderer_);
        const std::uint32_t argb = (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
                                   (static_cast<std::uint32_t>(c.g) << 8) | c.b;
        // Rows are found through the pitch, which is in bytes and may be larger than the width
        // times 4.
        for (int y = 0; y < target_->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target_->pixels) +
                                                         static_cast<std::size_t>(y) *
                                                             static_cast<std::size_t>(target_->pitch));
            std::fill_n(row, target_->w, argb);
        }
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
    if (!CanDraw(color) || !Drawable(rect)) return;
    if (target_) {
        SDL_RenderFlush(renderer_);
        SoftFill::Rectangle(target_, rect, color, DirectClip());
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawRectOutline(const RectF& rect, Color color, float thickness) {
    if (!Drawable(rect) || !(thickness > 0.f)) return;
    // Limited to half of each side so that opposite strips cannot overlap. The left and right
    // strips run between the top and bottom ones, otherwise a translucent colour would be blended
    // twice in the corners. A 100 by 20 rectangle with thickness 15 gets t = 10 and side strips of
    // zero height.
    float t = std::min({thickness, rect.w / 2.f, rect.h / 2.f});
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.Bottom() - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2.f * t}, color);
    FillRect({rect.Right() - t, rect.y + t, t, rect.h - 2.f * t}, color);
}

void SdlRenderer::FillEllipse(const RectF& bounds, Color color) {
    if (!CanDraw(color) || !Drawable(bounds)) return;
    float rx = bounds.w / 2.f, ry = bounds.h / 2.f;
    // pi * (rx + ry) approximates the circumference, so an edge is about 4 pixels long: radii of
    // 50 give 78.5, rounded up to 79 segments. The limits keep tiny ellipses round and huge ones
    // cheap.
    int segments = std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> * (rx + ry) / 4.f)), 12, 128);
    std::vector<PointF> points;
    points.reserve(segments + 2);
    points.push_back({bounds.x + rx, bounds.y + ry});
    // Runs up to and including `segments`: the last point repeats the first one on the rim and
    // closes the fan around the centre.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({bounds.x + rx + rx * std::cos(a), bounds.y + ry + ry * std::sin(a)});
    }
    FillPolygon(points, color);
}

void SdlRenderer::FillPolygon(std::span<const PointF> points, Color color) {
    if (!CanDraw(color) || points.size() < 3) return;
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    v.reserve(points.size());
    for (PointF p : points) {
        // One bad point drops the whole polygon, since leaving out just that point would draw a
        // different shape. The check covers the direct path below as well.
        if (!Usable(p.x) || !Usable(p.y)) return;
        v.push_back({{p.x, p.y}, c, {0.f, 0.f}});
    }
    if (target_) {
        SDL_RenderFlush(renderer_);
        SoftFill::Fan(target_, points, color, DirectClip());
        return;
    }
    RenderFan(renderer_, nullptr, v);
}

// `unit` holds points in 0..1 across the rectangle. Mirroring moves the position but leaves the
// texture coordinate alone, which flips the picture: with x = 10 and w = 100, the point 0.25 lands
// at 85 and still samples at 0.25. Without a texture the shape is filled with plain colour.
void SdlRenderer::DrawFan(SDL_Texture* texture, const std::vector<PointF>& unit, const RectF& rect, bool mirrorX,
                          Color color) {
    if (!texture && target_) {
        std::vector<PointF> points;
        points.reserve(unit.size());
        for (PointF u : unit) points.push_back({rect.x + (mirrorX ? 1.f - u.x : u.x) * rect.w, rect.y + u.y * rect.h});
        SDL_RenderFlush(renderer_);
        SoftFill::Fan(target_, points, color, DirectClip());
        return;
    }
    SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    v.reserve(unit.size());
    for (PointF u : unit) {
        float px = mirrorX ? 1.f - u.x : u.x;
        v.push_back({{rect.x + px * rect.w, rect.y + u.y * rect.h}, c, {u.x, u.y}});
    }
    RenderFan(renderer_, texture, v);
}

void SdlRenderer::DrawSprite(std::string_view name, const RectF& rect, Color tint, const SpriteOptions& options) {
    if (!CanDraw(tint) || !Drawable(rect)) return;
    std::vector<PointF> unit = SpriteGeometry::FillPolygon(options);
    if (unit.empty()) return;
    float gray = std::clamp(options.grayscaleAmount, 0.f, 1.f);
    if (name.empty()) {
        DrawFan(nullptr, unit, rect, options.mirrorX, Grayed(tint, gray));
        return;
    }
    // Sizes are tracked under def.name, so names that resolve to the same definition share one
    // history.
    const SpriteDef& def = sprites_.Resolve(name);
    const bool settled =
        SizeSettled(def.name, static_cast<int>(std::lround(rect.w)), static_cast<int>(std::lround(rect.h)));
    // The exact copy covers a whole rectangle, so partly filled sprites go on to the fan. So does
    // a settled sprite whose exact picture is not there yet, which leaves no gap on screen.
    if (settled && options.fillAmount >= 1.f && BlitSprite(def, rect, tint, options.mirrorX, gray)) return;
    SpritePictures* pictures =
        settled ? Pictures(def, PictureSize(rect.w), PictureSize(rect.h), gray > 0.f)
                : Pictures(def, ChangingPictureSize(rect.w), ChangingPictureSize(rect.h), gray > 0.f);
    if (!pictures) return;
    // For partial gray the coloured picture is drawn in full and the gray one goes over it with
    // alpha `gray`: at 0.25, an opaque pixel ends up three quarters colour and one quarter gray.
    if (gray < 1.f) DrawFan(pictures->color.get(), unit, rect, options.mirrorX, tint);
    if (gray > 0.f && pictures->gray) {
        float l = tint.Luminance();
        DrawFan(pictures->gray.get(), unit, rect, options.mirrorX, {l, l, l, tint.a * gray});
    }
}

bool SdlRenderer::BlitSprite(const SpriteDef& def, const RectF& rect, Color tint, bool mirrorX, float gray) {
    // Edges are rounded rather than the width, so sprites that share an edge meet without a gap.
    // With x = 10.4 and w = 20.4 the edges are 10 and 31 and the width is 21, where rounding the
    // width would give 20.
    const long x0 = std::lround(rect.x), y0 = std::lround(rect.y);
    const int w = static_cast<int>(std::lround(rect.Right()) - x0),
              h = static_cast<int>(std::lround(rect.Bottom()) - y0);
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048) return false;
    SpritePictures* pictures = ExactPictures(def, w, h, mirrorX, gray > 0.f);
    if (!pictures) return false;
    const SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), w, h};
    auto copy = [&](SDL_Texture* texture, const SpanImage* spans, Color c) {
        if (spans) {
            DrawDirect(*spans, dst.x, dst.y, c);
        } else if (texture) {
            const SDL_Color s = ToSdl(c);
            // Colour and alpha modulation stay on a cached texture, so they are set for each copy;
            // otherwise the tint of the previous draw would show.
            SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(texture, s.a);
            SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        }
    };
    if (gray < 1.f) copy(pictures->color.get(), pictures->colorSpans.get(), tint);
    if (gray > 0.f) {
        const float l = tint.Luminance();
        copy(pictures->gray.get(), pictures->graySpans.get(), {l, l, l, tint.a * gray});
    }
    return true;
}

// Rounds edges the same way as ApplyClip, so direct drawing and SDL drawing are cut off at the
// same pixels.
SoftFill::Clip SdlRenderer::DirectClip() const {
    if (clips_.empty()) return {0, 0, target_ ? target_->w : 0, target_ ? target_->h : 0};
    const RectF& c = clips_.back();
    return {static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
            static_cast<int>(std::lround(c.Right())), static_cast<int>(std::lround(c.Bottom()))};
}

void SdlRenderer::DrawDirect(const SpanImage& image, int x, int y, Color tint) {
    if (clipEmpty_ || !target_) return;
    SDL_RenderFlush(renderer_);
    const SoftFill::Clip c = DirectClip();
    image.Draw(target_, x, y, c.x0, c.y0, c.x1, c.y1, tint);
}

// Paints a picture only when the same key was also asked for in the frame before. A first request
// in frame 7 is noted and returns nullptr, and one in frame 8 paints it, so a size that shows up
// for a single frame costs no painting. Mirrored pictures have their own key because their pixels
// are flipped in advance.
SdlRenderer::SpritePictures* SdlRenderer::ExactPictures(const SpriteDef& def, int w, int h, bool mirrorX,
                                                        bool needGray) {
    std::string key = def.name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h) + (mirrorX ? "m" : "");
    SpritePictures* pictures = exact_.Get(key);
    if (pictures && (!needGray || pictures->Has(true))) return pictures;
    if (!pictures && !askedBefore_.count(key)) {
        askedNow_.insert(std::move(key));
        return nullptr;
    }
    // Into the texture, or the spans when drawing straight into the target.
    auto make = [&](bool gray, TexturePtr& texture, std::unique_ptr<SpanImage>& spans) {
        SDL_Surface* surface = SpritePainter::Paint(def, w, h, fonts_);
        if (!surface) return;
        if (gray) SpritePainter::MakeGray(surface);
        if (mirrorX) SpritePainter::MirrorX(surface);
        if (target_) {
            spans = std::make_unique<SpanImage>(surface);
        } else {
            texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
            if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(surface);
    };
    if (!pictures) {
        SpritePictures made;
        make(false, made.color, made.colorSpans);
        if (!made.Has(false)) return nullptr;
        const std::size_t bytes = made.Bytes(w, h);
        pictures = &exact_.Put(key, std::move(made), bytes);
    }
    if (needGray && !pictures->Has(true)) {
        make(true, pictures->gray, pictures->graySpans);
        // `pictures` stays valid here: Charge makes the entry the most recent, and trimming
        // removes entries from the other end.
        exact_.Charge(key, pictures->Bytes(w, h));
    }
    return pictures;
}

// Pictures to be stretched, hence the linear scaling. They are textures even when target_ is set.
// The gray version is made on first need; if that fails, the coloured one is still returned, and
// DrawSprite checks for gray before using it.
SdlRenderer::SpritePictures* SdlRenderer::Pictures(const SpriteDef& def, int w, int h, bool needGray) {
    std::string key = def.name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
    SpritePictures* pictures = pictures_.Get(key);
    if (!pictures) {
        SDL_Surface* surface = SpritePainter::Paint(def, w, h, fonts_);
        if (!surface) return nullptr;
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        pictures = &pictures_.Put(key, SpritePictures{std::move(texture), nullptr, nullptr, nullptr},
                                  static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    }
    if (needGray && !pictures->gray) {
        SDL_Surface* surface = SpritePainter::Paint(def, w, h, fonts_);
        if (!surface) return pictures;
        SpritePainter::MakeGray(surface);
        pictures->gray.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        SDL_FreeSurface(surface);
        if (pictures->gray) {
            SDL_SetTextureBlendMode(pictures->gray.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(pictures->gray.get(), SDL_ScaleModeLinear);
            pictures_.Charge(key, pictures->Bytes(w, h));
        }
    }
    return pictures;
}

// Keyed by the font's address, which stands for file, size and style together. That works because
// FontLibrary keeps its fonts open for its lifetime, so an address is not reused for another font.
SdlRenderer::TextLine* SdlRenderer::Line(TTF_Font* font, std::string_view text) {
    std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(font)) + '\x1f' + std::string(text);
    if (TextLine* line = texts_.Get(key)) return line;
    std::string line(text);
    // Rendered in white so that one cached line serves any colour: the tint is applied when it is
    // drawn.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    TextLine entry{nullptr, nullptr, surface->w, surface->h};
    if (target_)
        entry.spans = std::make_unique<SpanImage>(surface);
    else
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    SDL_FreeSurface(surface);
    if (!entry.texture && !entry.spans) return nullptr;
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    const std::size_t bytes =
        entry.spans ? entry.spans->Bytes() : static_cast<std::size_t>(entry.w) * static_cast<std::size_t>(entry.h) * 4;
    return &texts_.Put(key, std::move(entry), bytes);
}

SizeF SdlRenderer::MeasureText(std::string_view text, std::string_view font, float pixelSize) {
    TTF_Font* f = fonts_.Get(font, pixelSize);
    // Without a usable font the estimate stands in, so layout still gets a size.
    if (!f) return TextLayout::EstimateSize(text, pixelSize);
    std::vector<std::string_view> lines = TextLayout::SplitLines(text);
    int width = 0;
    for (std::string_view line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0) width = std::max(width, w);
    }
    // Empty lines add no width but do count for height: three lines with a line skip of 30 are 90
    // high.
    return {static_cast<float>(width), static_cast<float>(TTF_FontLineSkip(f) * static_cast<int>(lines.size()))};
}

FontMetrics SdlRenderer::GetFontMetrics(std::string_view font, float pixelSize) {
    TTF_Font* f = fonts_.Get(font, pixelSize);
    if (!f) return TextLayout::EstimateMetrics(pixelSize);
    // SDL_ttf gives the descent as a negative offset from the baseline, so the sign is turned: -8
    // becomes 8.
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

SizeF SdlRenderer::DrawText(std::string_view text, std::string_view font, float pixelSize, Color color,
                            PointF topLeft) {
    // Measured before the early return, because callers get the size even when nothing can be
    // drawn.
    SizeF size = MeasureText(text, font, pixelSize);
    TTF_Font* f = fonts_.Get(font, pixelSize);
    if (!f || !CanDraw(color) || !Usable(topLeft.x) || !Usable(topLeft.y)) return size;
    SDL_Color c = ToSdl(color);
    int skip = TTF_FontLineSkip(f);
    float y = topLeft.y;
    for (std::string_view lineText : TextLayout::SplitLines(text)) {
        if (!lineText.empty()) {
            if (TextLine* line = Line(f, lineText); line && line->spans) {
                DrawDirect(*line->spans, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(y)),
                           color);
            } else if (line) {
                SDL_SetTextureColorMod(line->texture.get(), c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(line->texture.get(), c.a);
                SDL_Rect dst{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(y)), line->w,
                             line->h};
                SDL_RenderCopy(renderer_, line->texture.get(), nullptr, &dst);
            }
        }
        // Advanced for empty lines too, so that a blank line keeps its height.
        y += static_cast<float>(skip);
    }
    return size;
}

void SdlRenderer::PushClip(const RectF& rect) {
    RectF full{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
    RectF current = clips_.empty() ? full : clips_.back();
    // A rectangle with unusable numbers pushes an empty clip instead of being ignored: its
    // contents stay hidden, and the matching PopClip still removes the right entry.
    clips_.push_back(Finite(rect) ? current.Intersect(rect) : RectF{0.f, 0.f, 0.f, 0.f});
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) {
        Log::Warning("PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    clipEmpty_ = false;
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& c = clips_.back();
    int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
    int x1 = static_cast<int>(std::lround(c.Right())), y1 = static_cast<int>(std::lround(c.Bottom()));
    // An empty clip is not handed to SDL, which keeps the rectangle it had. clipEmpty_ carries
    // that state instead, and DrawDirect checks it.
    clipEmpty_ = x1 <= x0 || y1 <= y0;
    if (!clipEmpty_) {
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

PixelBuffer SdlRenderer::ReadPixels() {
    PixelBuffer out;
    if (!renderer_) return out;
    SDL_Rect viewport;
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The viewport is in logical units, so the scale turns it into output pixels. The 0.01 makes
    // up for float error: a product of 539.9999 would otherwise be cut to 539.
    int w = static_cast<int>(std::floor(static_cast<float>(viewport.w) * sx + 0.01f)),
        h = static_cast<int>(std::floor(static_cast<float>(viewport.h) * sy + 0.01f));
    if (w <= 0 || h <= 0) return out;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
        out.rgba.clear();
        return out;
    }
    // Set only after a successful read, so a failed one leaves a buffer whose Empty() is true,
    // which is what SavePNG tests.
    out.width = w;
    out.height = h;
    return out;
}

bool SdlRenderer::SavePNG(const std::string& path) {
    PixelBuffer frame = ReadPixels();
    if (frame.Empty()) {
        Log::Error("Cannot save " + path + ": no frame");
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGBA;
    // The 0 asks for no conversion to 8 bits, as the samples already have that depth. The stride
    // is the length of one row, 4 components per pixel with no padding, which matches what
    // ReadPixels fills.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), frame.width * 4, nullptr) != 0;
    if (!ok) Log::Error("Cannot save " + path + ": " + image.message);
    png_image_free(&image);
    return ok;
}

}  // namespace Engine
