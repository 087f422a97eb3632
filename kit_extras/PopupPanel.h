#pragma once

#include "kit_extras/Panel.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine

namespace WickerTools {

// A popup: the background fades in while the content pops with a scale
// punch; closing fades the background out and shrinks the content. Every
// animation runs in real time; a popup without the part that times a step
// (the content for the show, the background for the close) ends that step
// at once. A closed popup is destroyed, or only deactivated when
// DeleteOnClose is off.
class PopupPanel : public Panel {
public:
    Engine::Ref<Engine::CanvasGroup> InnerCGroup;
    Engine::Ref<Engine::RectTransform> ScalableRect;
    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Engine::Button> CloseButton;
    bool DeleteOnClose = true;
    float BackgroundAlpha = 0.82f;

    bool IsDeleteOnClose() const override { return DeleteOnClose; }
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

    void Start() override { OnStartRoutine(); }
    void OnDestroy() override { OnDestroyRoutine(); }

protected:
    virtual void OnStartRoutine();
    virtual void OnDestroyRoutine();

private:
    void SetInput(bool on);
};

}  // namespace WickerTools
