/*
 * Fades an overlay in and out around a caller's action. Each static call looks up the loader,
 * activates it and starts a coroutine on it; the coroutine starts the fade, waits just as long in
 * real time and then calls back. The fade and the wait are separate and share only
 * m_timeToShowHide.
 */
#include "kit_extras/UILoaderBetween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UITweens.h"

namespace WickerTools {

void UILoaderBetween::Awake() {
    // Later siblings draw on top, so the overlay covers the rest of its parent's children.
    transform().SetAsLastSibling();
    if (!m_canvasGroup) m_canvasGroup.Reset(GetComponent<Engine::CanvasGroup>());
    if (m_timeToShowHide <= 0) m_timeToShowHide = 0.5f;
}

void UILoaderBetween::OnDestroy() {
    if (m_fadeTween) m_fadeTween->Kill();
}

UILoaderBetween* UILoaderBetween::Find(const Callback& orCall) {
    auto* loader = Engine::Runtime::Current().FindObjectOfType<UILoaderBetween>(true);
    if (!loader) {
        Engine::Log::Error("Unable to find UILoaderBetween object on the scene!");
        // The callback still runs without a loader, so a caller waiting on it is not left hanging.
        if (orCall) orCall();
        return nullptr;
    }
    // HideRoutine leaves the object inactive, and it must be active again before a coroutine is
    // started on it.
    loader->gameObject().SetActive(true);
    return loader;
}

void UILoaderBetween::Show(Callback a_finishCallback) {
    if (UILoaderBetween* l = Find(a_finishCallback)) l->StartCoroutine(l->ShowRoutine(std::move(a_finishCallback)));
}

void UILoaderBetween::Hide(Callback a_finishCallback) {
    if (UILoaderBetween* l = Find(a_finishCallback)) l->StartCoroutine(l->HideRoutine(std::move(a_finishCallback)));
}

void UILoaderBetween::ShowHide(Callback a_actionBetween) {
    if (UILoaderBetween* l = Find(a_actionBetween)) l->StartCoroutine(l->ShowHideRoutine(std::move(a_actionBetween)));
}

void UILoaderBetween::Fade(float to) {
    // Stops a fade in the other direction, which would otherwise keep driving the same alpha.
    if (m_fadeTween) m_fadeTween->Kill();
    m_fadeTween.reset();
    if (Engine::CanvasGroup* g = m_canvasGroup.Get()) {
        m_fadeTween = Engine::UITweens::Fade(*g, to, m_timeToShowHide);
        m_fadeTween->SetUpdate(true);
    }
}

Engine::Routine UILoaderBetween::ShowRoutine(Callback done) {
    Fade(1);
    co_await Engine::WaitForSecondsRealtime{m_timeToShowHide};
    if (done) done();
}

Engine::Routine UILoaderBetween::HideRoutine(Callback done) {
    Fade(0);
    co_await Engine::WaitForSecondsRealtime{m_timeToShowHide};
    // Switched off before the callback, so done already finds the overlay gone.
    gameObject().SetActive(false);
    if (done) done();
}

Engine::Routine UILoaderBetween::ShowHideRoutine(Callback between) {
    co_await ShowRoutine({});
    // Runs only after the full fade-in time, when the screen is covered; the fade-out starts once
    // it returns.
    if (between) between();
    co_await HideRoutine({});
}

}  // namespace WickerTools
