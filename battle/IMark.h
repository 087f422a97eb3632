#pragma once

#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

// The heroes assigned to fight one target. Shared: a hut hands the list of a
// dead monster to its next one, and the fight-team window writes into it.
using FighterList = std::vector<Engine::Ref<Engine::GameObject>>;

// A markable fight target with its fighters.
class IMark {
public:
    virtual ~IMark() = default;
    virtual bool Mark() const = 0;
    virtual void SetMark(bool on) = 0;
    virtual const std::shared_ptr<FighterList>& Fighters() const = 0;
};
