/*
 * Binds the click handler to the button on the same object and takes it off again, both through
 * ToggleClickListener.
 */
#include "kit_extras/UIButtonClick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Selectable.h"

namespace WickerTools {

void UIButtonClick::OnAwakeRoutine() { MyButton.Reset(GetComponent<Engine::Button>()); }

void UIButtonClick::ToggleClickListener(bool bOn) {
    Engine::Button* button = MyButton.Get();
    if (!button) return;
    // Built afresh on each call; unbinding works because the same object and method identify the
    // handler bound earlier.
    const Engine::Delegate<> handler(this, &UIButtonClick::Clicked);
    if (bOn)
        button->onClick += handler;
    else
        button->onClick -= handler;
}

void UIButtonClick::OnButtonClick() { Engine::Log::Warning("Implement method in inherited scripts..."); }

}  // namespace WickerTools
