/*
 * Copies CastleButton's shared money flag onto the arrow each frame, and turns a tap into a window
 * request with "Castle" as its argument.
 */
#include "castle/UpgradeAvailableView.h"

#include "castle/CastleButton.h"
#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

#include <memory>
#include <string>

void UpgradeAvailableView::Update() { Show(CastleButton::HasMoney); }

void UpgradeAvailableView::Show(bool on) {
    // SetActive is called on a change only, since this runs every frame.
    if (Engine::GameObject* arrow = _arrow.Get(); arrow && arrow->activeSelf() != on) arrow->SetActive(on);
}

void UpgradeAvailableView::Castle() {
    // Without a UIHandler in the scene the tap does nothing.
    if (UIHandler* host = Engine::Runtime::Current().FindObjectOfType<UIHandler>())
        host->CreateWindowNamed("HWBuildingInfo", std::make_shared<ObjectArray>(ObjectArray{std::string("Castle")}));
}
