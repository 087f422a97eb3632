/*
 * Opens the hero card through the scene's UIHandler with one empty argument; without a handler a
 * tap does nothing.
 */
#include "castle/HeroListController.h"

#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

#include <any>
#include <memory>

void HeroListController::Click() {
    if (UIHandler* host = Engine::Runtime::Current().FindObjectOfType<UIHandler>())
        host->CreateWindowNamed("HWUnitInfo", std::make_shared<ObjectArray>(ObjectArray{std::any()}));
}
