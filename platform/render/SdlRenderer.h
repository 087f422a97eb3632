#pragma once

#include "platform/render/FontLibrary.h"
#include "platform/render/IRenderer.h"
#include "platform/render/LruCache.h"
#include "platform/render/RenderConfig.h"
#include "platform/render/SoftFill.h"
#include "platform/render/SpanImage.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Drawing shared by the SDL backends, on an SDL_Renderer the subclass makes
// and hands over with Attach(). A whole sprite drawn at the same pixel size
// in two frames running is painted once at exactly that size (mirrored when
// asked) and copied unscaled from then on; partial fills and sizes that keep
// changing (tweens) use pictures painted at a rounded size and drawn as
// textured triangles, so fills, mirroring and tints are geometry and vertex
// colour. Text lines are cached as white textures per (text, font, size) and
// tinted when drawn. Every cache is LRU; DropCaches empties them (a resize).
// A backend that owns its ARGB target surface hands it to SetDirectTarget:
// exact pictures and text lines are then drawn straight into it as spans,
// and rectangles and polygons filled by SoftFill.
// Subclass destructors call Shutdown() before freeing their window or surface.
class SdlRenderer : public IRenderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawRectOutline(const RectF& rect, Color color, float thickness = 1.f) override;
    void FillEllipse(const RectF& bounds, Color color) override;
    void FillPolygon(std::span<const PointF> points, Color color) override;
    void DrawSprite(std::string_view name, const RectF& rect, Color tint, const SpriteOptions& options = {}) override;
    SizeF DrawText(std::string_view text, std::string_view font, float pixelSize, Color color, PointF topLeft) override;
    SizeF MeasureText(std::string_view text, std::string_view font, float pixelSize) override;
    FontMetrics GetFontMetrics(std::string_view font, float pixelSize) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    PixelBuffer ReadPixels() override;
    bool SavePNG(const std::string& path) override;
    const SpriteCatalogue& Sprites() const override { return sprites_; }

    // Forgets every cached picture and text line.
    void DropCaches();

    static constexpr std::size_t kSpriteCacheSize = 256;
    static constexpr std::size_t kExactSpriteCacheSize = 1024;
    static constexpr std::size_t kTextCacheSize = 512;
    // Pixel memory each cache may hold; the entry counts only bound the
    // bookkeeping of many small pictures.
    static constexpr std::size_t kSpriteCacheBytes = 12u << 20;
    static constexpr std::size_t kExactSpriteCacheBytes = 20u << 20;
    static constexpr std::size_t kTextCacheBytes = 4u << 20;
    // The scaled pictures of a small window hold four window-sized pictures
    // (at least 8 MB), at most kSpriteCacheBytes.
    static std::size_t SpriteCacheBytes(int width, int height);
    // Picture size used for a drawn size: exact up to 64 px, then rounded up
    // to a multiple of 16, at most 2048.
    static int PictureSize(float drawnPixels);
    // The coarser size while a sprite's drawn size keeps changing (a camera
    // zoom, a scale tween): exact up to 32 px, then four sizes an octave.
    static int ChangingPictureSize(float drawnPixels);
    // Frames a sprite's drawn sizes must hold before it is painted exactly.
    static constexpr long kSettleFrames = 3;

protected:
    explicit SdlRenderer(const RenderConfig& config);
    void Attach(SDL_Renderer* renderer);
    void Shutdown();
    SDL_Renderer* Sdl() const { return renderer_; }
    void SetDirectTarget(SDL_Surface* target) { target_ = target; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct SpritePictures {
        TexturePtr color;
        TexturePtr gray;
        // Instead of the textures when drawing straight into the target.
        std::unique_ptr<SpanImage> colorSpans;
        std::unique_ptr<SpanImage> graySpans;
        bool Has(bool grayed) const { return grayed ? (gray || graySpans) : (color || colorSpans); }
        std::size_t Bytes(int w, int h) const;
    };
    struct TextLine {
        TexturePtr texture;
        std::unique_ptr<SpanImage> spans;
        int w = 0;
        int h = 0;
    };

    SpritePictures* Pictures(const SpriteDef& def, int w, int h, bool needGray);
    // The exact-size pictures, or nullptr when the size is not (yet) steady.
    SpritePictures* ExactPictures(const SpriteDef& def, int w, int h, bool mirrorX, bool needGray);
    bool BlitSprite(const SpriteDef& def, const RectF& rect, Color tint, bool mirrorX, float gray);
    TextLine* Line(TTF_Font* font, std::string_view text);
    // Notes a drawn size of the sprite; false while its sizes are changing.
    bool SizeSettled(const std::string& name, int w, int h);
    void ApplyClip();
    // Draws into the direct target inside the clip (after what SDL has queued).
    void DrawDirect(const SpanImage& image, int x, int y, Color tint);
    // The current clip in target pixels.
    SoftFill::Clip DirectClip() const;
    bool CanDraw(Color color) const { return renderer_ && !clipEmpty_ && color.a > 0.f; }
    void DrawFan(SDL_Texture* texture, const std::vector<PointF>& unitPolygon, const RectF& rect, bool mirrorX,
                 Color color);

    int width_;
    int height_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    int outputW_ = 0;  // output size at the last frame, to notice resizes
    int outputH_ = 0;
    SpriteCatalogue sprites_;
    FontLibrary fonts_;
    LruCache<SpritePictures> pictures_{kSpriteCacheSize, kSpriteCacheBytes};
    LruCache<TextLine> texts_{kTextCacheSize, kTextCacheBytes};
    LruCache<SpritePictures> exact_{kExactSpriteCacheSize, kExactSpriteCacheBytes};
    // Exact sizes asked for in this and the last frame and not yet painted.
    std::unordered_set<std::string> askedNow_, askedBefore_;
    // The range of sizes each sprite was drawn at in its last two frames.
    struct SizeRange {
        int w0 = 0, h0 = 0, w1 = -1, h1 = -1;  // empty when w1 < w0
        bool operator==(const SizeRange&) const = default;
        bool Holds(int w, int h) const { return w >= w0 && w <= w1 && h >= h0 && h <= h1; }
    };
    struct SizeTrack {
        long frame = -1;  // the frame `now` is of
        SizeRange now, before;
        long changedAt = -1000;
    };
    std::unordered_map<std::string, SizeTrack> sizes_;
    long frame_ = 0;
    std::vector<RectF> clips_;
    bool clipEmpty_ = false;
    bool warnedClip_ = false;
};

}  // namespace Engine
