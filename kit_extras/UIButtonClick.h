#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
}

namespace WickerTools {

// Base of components that answer their own object's button: the click
// handler is bound while the component is enabled. Derived components
// override OnButtonClick.
class UIButtonClick : public Engine::Component {
public:
    Engine::Ref<Engine::Button> MyButton;

    void Awake() override { OnAwakeRoutine(); }
    void OnEnable() override { OnEnableRoutine(); }
    void OnDisable() override { OnDisableRoutine(); }
    void ToggleClickListener(bool bOn);

protected:
    virtual void OnEnableRoutine() { ToggleClickListener(true); }
    virtual void OnDisableRoutine() { ToggleClickListener(false); }
    virtual void OnAwakeRoutine();
    virtual void OnButtonClick();

private:
    void Clicked() { OnButtonClick(); }
};

}  // namespace WickerTools
