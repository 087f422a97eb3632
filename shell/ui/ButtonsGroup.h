#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

// Flips the active flag of a set of objects.
class ButtonsGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> _buttons;
    void UpdateState();
};
