#pragma once

#include "platform/core/Component.h"

// The item button: opens the inventory by raising ON_CLICK_ITEMS.
class ButtonItems : public Engine::Component {
public:
    void OnClick();
};
