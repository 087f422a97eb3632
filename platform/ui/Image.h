#pragma once

#include "platform/render/SpriteOptions.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Engine {

// Sprites are referred to by catalogue name; "" is no sprite.
using Sprite = std::string;

enum class ImageType { Simple, Sliced, Tiled, Filled };

// A sprite (or a plain tinted rectangle without one). Filled images show the
// part given by fillAmount along fillMethod from fillOrigin; preserveAspect
// fits the sprite's authored proportions into the rectangle. The material
// float "_GrayscaleAmount" greys the picture (0 colour, 1 grey).
class Image : public Graphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool mirrorX = false;

    void Draw(IRenderer& renderer, const RectF& rect, const DrawState& state) override;

private:
    Sprite sprite_;
    float fillAmount_ = 1;
};

}  // namespace Engine
