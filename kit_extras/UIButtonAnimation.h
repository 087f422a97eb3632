#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace WickerTools {

// Press feedback: the element shrinks while pressed and springs past its
// rest scale and back on release, in real time. Leaving the element without
// dragging returns it to rest. With isScaleUp off, release returns to rest
// without the spring.
class UIButtonAnimation : public Engine::Component,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler,
                          public Engine::IPointerExitHandler {
public:
    float pressScalePerc = 0.95f;
    float pressDurationSec = 0.2f;
    float releaseScalePerc = 1.03f;
    float releaseDurationSec = 0.3f;
    bool bSetStartScale = false;
    Engine::Vector3 startScale{1, 1, 1};
    Engine::Transform* transformToScale = nullptr;
    bool isScaleUp = true;

    void OnPointerExit(Engine::PointerEventData& e) override;
    void Awake() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    virtual void PointerDown();
    virtual void PointerUp();
    void OnDestroy() override { KillTween(); }

    void SetStartScale(Engine::Vector3 newStartScale) { _startScale = newStartScale; }
    Engine::Vector3 StartScale() const { return _startScale; }
    void KillTween();
    void RunDownAnimation(Engine::Vector3 scale);
    void RunUpAnimation(bool isScaleUpParam, Engine::Vector3 scale);
    void OnTweenerComplete(bool isUp, bool isDown);
    bool IsTweening() const { return _isTweeningInProgress; }

private:
    void Started(Engine::TweenPtr tween);

    Engine::Vector3 _startScale{1, 1, 1};
    Engine::TweenPtr _currentTween;
    bool _isDown = false;
    bool _isTweeningInProgress = false;
};

}  // namespace WickerTools
