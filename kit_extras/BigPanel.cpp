/*
 * Fades a panel in and out through its canvas group. Input is blocked as either fade starts and
 * comes back when the showing fade ends. A close is announced before its finish step, and without
 * a group the finish steps run inside the call that starts them.
 */
#include "kit_extras/BigPanel.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UITweens.h"

namespace WickerTools {

namespace {
constexpr float kFadeTime = 0.4f;
}

void BigPanel::Start() {
    if (Engine::Button* b = CloseButton.Get()) b->onClick += Engine::Delegate<>::Owned(this, [this] { Close(); });
}

void BigPanel::OnDestroy() {
    if (Engine::CanvasGroup* g = CGroup.Get()) Engine::Tweens::Kill(g);
    if (Engine::Button* b = CloseButton.Get()) b->onClick.RemoveOwner(this);
}

void BigPanel::OnShowStart() {
    gameObject().SetActive(true);
    Engine::CanvasGroup* g = CGroup.Get();
    if (!g) {
        OnShowFinish();
        return;
    }
    g->interactable = false;
    g->alpha = 0;
    // The callback checks a reference instead of using a raw this, so a panel that is gone by then
    // is skipped.
    Engine::Ref<BigPanel> self(this);
    Engine::UITweens::Fade(*g, 1, kFadeTime)->SetUpdate(true).OnComplete([self] {
        if (BigPanel* p = self.Get()) p->OnShowFinish();
    });
}

void BigPanel::OnShowFinish() {
    if (Engine::CanvasGroup* g = CGroup.Get()) g->interactable = true;
    IsShowingAnim = false;
}

void BigPanel::OnCloseStart() {
    Engine::CanvasGroup* g = CGroup.Get();
    if (g) {
        g->interactable = false;
        Engine::Ref<BigPanel> self(this);
        Engine::UITweens::Fade(*g, 0, kFadeTime)->SetUpdate(true).OnComplete([self] {
            if (BigPanel* p = self.Get()) p->OnCloseFinish();
        });
    }
    RaiseCloseStart();
    // With a group the fade's callback finishes the close, and a call here as well would finish it
    // twice.
    if (!g) OnCloseFinish();
}

}  // namespace WickerTools
