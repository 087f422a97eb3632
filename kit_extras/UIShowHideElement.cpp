/*
 * Starts a position or scale tween on the element's RectTransform and returns it to the caller.
 * Show first kills the tweens on that transform, then activates the element; Hide leaves the
 * deactivation to its tween's completion.
 */
#include "kit_extras/UIShowHideElement.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace WickerTools {

// Looked up on first use and kept, so Show and Hide also work before Awake.
Engine::RectTransform& UIShowHideElement::Rect() {
    if (!m_rect) m_rect = &Engine::RectTransform::Of(gameObject());
    return *m_rect;
}

void UIShowHideElement::OnDestroy() {
    if (m_rect) Engine::Tweens::Kill(&m_rect->transform());
}

Engine::TweenPtr UIShowHideElement::Show(bool bFromHidden) {
    Engine::RectTransform& rt = Rect();
    Engine::Tweens::Kill(&rt.transform());
    gameObject().SetActive(true);
    Engine::TweenPtr t;
    if (bMove) {
        // Without the jump the move starts from where the element stands now, so turning round
        // midway stays smooth.
        if (bFromHidden) rt.SetAnchoredPosition(HiddenPosition);
        t = Engine::UITweens::AnchorPos(rt, ShownPosition, Duration);
    } else if (bScale) {
        t = Engine::Tweens::Scale(rt.transform(), ShownScale, Duration);
    }
    if (t) t->SetEase(Ease).SetDelay(Delay).SetUpdate(true);
    return t;
}

Engine::TweenPtr UIShowHideElement::Hide(bool bFromShown) {
    Engine::RectTransform& rt = Rect();
    Engine::TweenPtr t;
    if (bMove) {
        if (bFromShown) rt.SetAnchoredPosition(ShownPosition);
        t = Engine::UITweens::AnchorPos(rt, HiddenPosition, Duration);
    } else if (bScale) {
        t = Engine::Tweens::Scale(rt.transform(), HiddenScale, Duration);
    }
    // Without a tween there is no completion, so the element stays active even with
    // DisableAfterHide.
    if (!t) return t;
    Engine::Ref<UIShowHideElement> self(this);
    t->SetEase(Ease).SetDelay(Delay).SetUpdate(true).OnComplete([self] {
        if (UIShowHideElement* e = self.Get(); e && e->DisableAfterHide) e->gameObject().SetActive(false);
    });
    return t;
}

}  // namespace WickerTools
