/*
 * Animates a popup's show and close, and lets the end of a tween finish each phase. A show blocks
 * input, fades the background in and punches the content, whose end gives input back. A close
 * shrinks the content and fades the background together, with the fade deciding the end. Both work
 * while the game is paused.
 */
#include "kit_extras/PopupPanel.h"

#include "kit/PoolExtensionMethods.h"
#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UITweens.h"

namespace WickerTools {

namespace {
constexpr float kFadeIn = 0.3f;
constexpr float kFadeOut = 0.6f;
constexpr float kPunchTime = 0.5f;
constexpr float kShrinkTime = 0.4f;
}  // namespace

void PopupPanel::OnStartRoutine() {
    // Registering with this popup as owner lets OnDestroyRoutine remove the handler again.
    if (Engine::Button* b = CloseButton.Get()) b->onClick += Engine::Delegate<>::Owned(this, [this] { Close(); });
}

void PopupPanel::OnDestroyRoutine() {
    // Tweens still running would go on working on parts that may be destroyed with the popup.
    if (Engine::RectTransform* rt = ScalableRect.Get()) Engine::Tweens::Kill(&rt->transform());
    if (Engine::Image* bg = Background.Get()) Engine::Tweens::Kill(bg);
    if (Engine::Button* b = CloseButton.Get()) b->onClick.RemoveOwner(this);
}

void PopupPanel::SetInput(bool on) {
    if (Engine::CanvasGroup* g = InnerCGroup.Get()) g->interactable = on;
}

void PopupPanel::OnShowStart() {
    gameObject().SetActive(true);
    SetInput(false);
    if (Engine::Image* bg = Background.Get()) {
        Engine::Color c = bg->color();
        c.a = 0;
        bg->SetColor(c);
        Engine::UITweens::Fade(*bg, BackgroundAlpha, kFadeIn)->SetUpdate(true);
    }
    Engine::RectTransform* rt = ScalableRect.Get();
    if (!rt) {
        OnShowFinish();
        return;
    }
    Engine::Transform& tr = rt->transform();
    Engine::Tweens::Kill(&tr);
    // A punch swings around the current scale, and an earlier close left it at 0, so it is set
    // back to 1 first.
    tr.SetLocalScale(Engine::Vector3::One());
    // The weak reference turns the callback into a no-op if the popup is destroyed before the
    // tween ends.
    Engine::Ref<PopupPanel> self(this);
    Engine::Tweens::PunchScale(tr, {0.2f, 0.2f, 0}, kPunchTime, 3, 1)->SetUpdate(true).OnComplete([self] {
        if (PopupPanel* p = self.Get()) p->OnShowFinish();
    });
}

void PopupPanel::OnShowFinish() {
    SetInput(true);
    IsShowingAnim = false;
}

void PopupPanel::OnCloseStart() {
    SetInput(false);
    Engine::Ref<PopupPanel> self(this);
    if (Engine::RectTransform* rt = ScalableRect.Get()) {
        Engine::Tweens::Kill(&rt->transform());
        Engine::Tweens::Scale(rt->transform(), Engine::Vector3{0, 0, 1}, kShrinkTime)
            ->SetEase(Engine::Ease::InBack)
            .SetUpdate(true);
    }
    Engine::Image* bg = Background.Get();
    if (bg)
        Engine::UITweens::Fade(*bg, 0, kFadeOut)->SetUpdate(true).OnComplete([self] {
            if (PopupPanel* p = self.Get()) p->OnCloseFinish();
        });
    RaiseCloseStart();
    // With no fade to wait for, the close ends here, after the start was reported, so the
    // callbacks keep their order.
    if (!bg) OnCloseFinish();
}

void PopupPanel::OnCloseFinish() {
    // The manager is told first, while the object is still active.
    Panel::OnCloseFinish();
    if (DeleteOnClose)
        PoolExtensionMethods::ADestroy(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace WickerTools
