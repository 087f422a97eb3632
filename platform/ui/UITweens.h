#pragma once

#include "platform/anim/Tweens.h"
#include "platform/render/Color.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Tweens of UI elements. Rect transform tweens target the element's
// transform (so Tweens::Kill(&transform) stops them with the transform
// tweens); graphic and group tweens target the component itself.
namespace UITweens {

TweenPtr AnchorPos(RectTransform& rt, Vector2 end, float duration);
TweenPtr AnchorPosY(RectTransform& rt, float end, float duration);
TweenPtr SizeDelta(RectTransform& rt, Vector2 end, float duration);
TweenPtr Fade(Graphic& g, float endAlpha, float duration);
TweenPtr Fade(CanvasGroup& g, float endAlpha, float duration);
TweenPtr ColorTo(Graphic& g, Color end, float duration);
TweenPtr FillAmount(Image& image, float end, float duration);

}  // namespace UITweens
}  // namespace Engine
