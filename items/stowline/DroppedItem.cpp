/*
 * Checks the mouse position against the object's rectangle on each update and logs a hit; an
 * object without a RectTransform is passed over.
 */
#include "items/stowline/DroppedItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace Stowline {

void DroppedItem::Update() {
    if (auto* rt = gameObject().GetComponent<Engine::RectTransform>();
        rt && rt->ContainsWindowPoint(Engine::Input::mousePosition()))
        Engine::Log::Info("Pick Up");
}

}  // namespace Stowline
