#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>

namespace Engine {
class CanvasGroup;
}

namespace WickerTools {

// A full-screen overlay that fades in, lets a caller act while the screen is
// covered, and fades out. Fades and waits run in real time, so a paused game
// is covered and uncovered too. The static calls find the scene's loader
// (inactive ones included); without one they log and call back at once.
class UILoaderBetween : public Engine::Component {
public:
    using Callback = std::function<void()>;

    float m_timeToShowHide = 0.5f;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;

    static void Show(Callback a_finishCallback);
    static void Hide(Callback a_finishCallback);
    static void ShowHide(Callback a_actionBetween);

    void Awake() override;
    void OnDestroy() override;

private:
    static UILoaderBetween* Find(const Callback& orCall);
    Engine::Routine ShowRoutine(Callback done);
    Engine::Routine HideRoutine(Callback done);
    Engine::Routine ShowHideRoutine(Callback between);
    void Fade(float to);

    Engine::TweenPtr m_fadeTween;
};

}  // namespace WickerTools
