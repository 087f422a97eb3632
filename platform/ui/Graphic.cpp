/*
 * Looks up a graphic's rect transform and creates its material when first asked for, and draws
 * images as tinted sprites. Image::Draw folds colour, state tint and group alpha into one tint,
 * returns early when nothing would show, and otherwise passes one sprite to the renderer. Drawing
 * reads the grey amount without creating a material.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    if (!rect_ || !rect_->IsAlive()) rect_ = GetComponent<RectTransform>();
    return rect_;
}

const std::shared_ptr<Material>& Graphic::material() {
    if (!material_) material_ = Material::Create();
    return material_;
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }

Color Graphic::Tinted(float alpha) const {
    Color c = color_ * stateTint;
    c.a *= alpha;
    return c;
}

void Image::SetFillAmount(float v) { fillAmount_ = std::clamp(v, 0.f, 1.f); }

void Image::Draw(IRenderer& r, const RectF& rect, const DrawState& state) {
    const Color tint = Tinted(state.alpha);
    if (tint.a <= 0 || rect.Empty()) return;
    SpriteOptions o;
    o.mirrorX = mirrorX;
    o.grayscaleAmount = GrayscaleAmount();
    if (type == ImageType::Filled) {
        o.fillAmount = fillAmount_;
        o.fillMethod = fillMethod;
        o.fillOrigin = fillOrigin;
        o.fillClockwise = fillClockwise;
        if (fillAmount_ <= 0) return;
    }
    RectF dst = rect;
    if (preserveAspect && !sprite_.empty()) {
        const SpriteDef& def = r.Sprites().Resolve(sprite_);
        if (def.width > 0 && def.height > 0) {
            const float want = static_cast<float>(def.width) / static_cast<float>(def.height);
            // A square sprite in a 400 x 100 rectangle: 4 > 1, so the width becomes 100 and x
            // moves right by 150 to centre it.
            if (rect.w / rect.h > want) {
                dst.w = rect.h * want;
                dst.x += (rect.w - dst.w) * 0.5f;
            } else {
                dst.h = rect.w / want;
                dst.y += (rect.h - dst.h) * 0.5f;
            }
        }
    }
    r.DrawSprite(sprite_, dst, tint, o);
}

}  // namespace Engine
