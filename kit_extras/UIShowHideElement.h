#pragma once

#include "platform/anim/Easing.h"
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace WickerTools {

// Moves (or, when it does not move, scales) a UI element between its hidden
// and shown place in real time. Hide deactivates the element at its end
// when DisableAfterHide is set. With neither bMove nor bScale, Show only
// activates the element and Hide does nothing.
class UIShowHideElement : public Engine::Component {
public:
    bool bMove = false;
    Engine::Vector2 HiddenPosition;
    Engine::Vector2 ShownPosition;
    bool bScale = false;
    Engine::Vector3 HiddenScale{0, 0, 1};
    Engine::Vector3 ShownScale{1, 1, 1};
    float Duration = 0.3f;
    float Delay = 0;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    bool DisableAfterHide = true;

    Engine::TweenPtr Show(bool bFromHidden);
    Engine::TweenPtr Hide(bool bFromShown);

    void Awake() override { Rect(); }
    void OnDestroy() override;

private:
    Engine::RectTransform& Rect();
    Engine::RectTransform* m_rect = nullptr;
};

}  // namespace WickerTools
