#pragma once

#include "kit_extras/Panel.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace Engine

namespace WickerTools {

// A full panel that fades its canvas group in and out in real time (at once
// without a group). It neither destroys nor hides itself on close; the
// close-finish callback tells the manager whether to delete it.
class BigPanel : public Panel {
public:
    Engine::Ref<Engine::CanvasGroup> CGroup;
    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Engine::Button> CloseButton;
    bool DeleteOnClose = false;

    bool IsDeleteOnClose() const override { return DeleteOnClose; }
    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace WickerTools
