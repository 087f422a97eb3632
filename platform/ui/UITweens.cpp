/*
 * Builds tweens for UI properties out of a getter, a setter, an end value and a duration. Every
 * function makes a ValueTween and passes it to Start, which sets its target and hands it to the
 * TweenManager. The lambdas hold raw pointers and keep no component alive, so the component's life
 * cell goes along with the target.
 */
#include "platform/ui/UITweens.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UITweens {
namespace {

// The target is a bare address without a type, so the owner comes separately to supply the life
// cell. For rect tweens the two differ: the target is the transform, the owner the RectTransform.
// Both are set before the manager receives the tween.
template <class T>
TweenPtr Start(std::shared_ptr<ValueTween<T>> t, const void* target, const Object& owner) {
    t->SetTarget(target, owner.LifeCellOf());
    TweenManager::Add(t);
    return t;
}

}  // namespace

TweenPtr AnchorPos(RectTransform& rt, Vector2 end, float duration) {
    RectTransform* p = &rt;
    auto t = std::make_shared<ValueTween<Vector2>>([p] { return p->anchoredPosition(); },
                                                   [p](const Vector2& v) { p->SetAnchoredPosition(v); }, end, duration);
    return Start(t, &rt.transform(), rt);
}

TweenPtr AnchorPosY(RectTransform& rt, float end, float duration) {
    RectTransform* p = &rt;
    auto t = std::make_shared<ValueTween<float>>([p] { return p->anchoredPosition().y; },
                                                 [p](const float& v) {
                                                     // Reads x anew at each step, so other code may move
                                                     // x meanwhile: from (10, 0) to y = 50, with x set to
                                                     // 30 on the way, it ends at (30, 50).
                                                     p->SetAnchoredPosition({p->anchoredPosition().x, v});
                                                 },
                                                 end, duration);
    return Start(t, &rt.transform(), rt);
}

TweenPtr SizeDelta(RectTransform& rt, Vector2 end, float duration) {
    RectTransform* p = &rt;
    auto t = std::make_shared<ValueTween<Vector2>>([p] { return p->sizeDelta(); },
                                                   [p](const Vector2& v) { p->SetSizeDelta(v); }, end, duration);
    return Start(t, &rt.transform(), rt);
}

TweenPtr Fade(Graphic& g, float endAlpha, float duration) {
    Graphic* p = &g;
    auto t = std::make_shared<ValueTween<float>>([p] { return p->color().a; },
                                                 [p](const float& a) { p->SetColor(p->color().WithAlpha(a)); },
                                                 endAlpha, duration);
    return Start(t, &g, g);
}

TweenPtr Fade(CanvasGroup& g, float endAlpha, float duration) {
    CanvasGroup* p = &g;
    auto t = std::make_shared<ValueTween<float>>([p] { return p->alpha; }, [p](const float& a) { p->alpha = a; },
                                                 endAlpha, duration);
    return Start(t, &g, g);
}

// Writes the whole colour, alpha included, so running it together with Fade on one graphic makes
// both write alpha.
TweenPtr ColorTo(Graphic& g, Color end, float duration) {
    Graphic* p = &g;
    auto t = std::make_shared<ValueTween<Color>>([p] { return p->color(); }, [p](const Color& c) { p->SetColor(c); },
                                                 end, duration);
    return Start(t, &g, g);
}

TweenPtr FillAmount(Image& image, float end, float duration) {
    Image* p = &image;
    auto t = std::make_shared<ValueTween<float>>([p] { return p->fillAmount(); },
                                                 [p](const float& v) { p->SetFillAmount(v); }, end, duration);
    return Start(t, &image, image);
}

}  // namespace Engine::UITweens
