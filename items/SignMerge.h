#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A marker of the item windows that shows, every frame, exactly while the
// forge could merge something (Saver::CanMergeItems).
class SignMerge : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> sign;
    void Update() override;
};
