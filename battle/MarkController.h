#pragma once

#include "battle/IMark.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The level's marking registry (one per scene): one target is marked at a
// time; marking runs the tutorial's monster hooks. The last target is held
// by handle, so a destroyed one reads as none.
class MarkController {
public:
    void Set(IMark* target);
    IMark* HutView() const { return life_ ? hutView_ : nullptr; }

private:
    IMark* hutView_ = nullptr;
    Engine::Ref<Engine::Object> life_;
};
