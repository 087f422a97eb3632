/*
 * Listens to the panel event from Awake until OnDestroy and copies its bool payload to the active
 * flag of each listed object.
 */
#include "shell/ui/BottomGroup.h"

#include "platform/core/Log.h"
#include "shell/Dispatcher.h"

void BottomGroup::Awake() {
    Dispatcher::OnBottomPanelShowHide += Dispatcher::OneArgHandler(this, &BottomGroup::ShowHideButtons);
}

void BottomGroup::OnDestroy() {
    Dispatcher::OnBottomPanelShowHide -= Dispatcher::OneArgHandler(this, &BottomGroup::ShowHideButtons);
}

void BottomGroup::ShowHideButtons(const std::any& payload) {
    // The pointer form of any_cast gives null for an empty or differently typed payload instead of
    // throwing.
    const bool* show = std::any_cast<bool>(&payload);
    if (!show) {
        Engine::Log::Error("ShowHideButtons: the payload is not a bool", Name());
        return;
    }
    for (auto& b : _buttons)
        if (auto* go = b.Get()) go->SetActive(*show);
}
