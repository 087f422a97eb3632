#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/Dispatcher.h"
#include "shell/ui/HButton.h"

#include <any>

// Small helpers of the item windows: reading their opening arguments and
// binding their buttons.
namespace WindowArgs {

// Argument i when it is there and of type T; else nullptr.
template <class T>
const T* Arg(const ObjectArrayPtr& param, size_t i) {
    if (!param || i >= param->size()) return nullptr;
    return std::any_cast<T>(&(*param)[i]);
}

// Adds (on) or removes the click handler of a game button, when it is there.
inline void Listen(const Engine::Ref<HButton>& b, const Engine::Delegate<>& d, bool on) {
    HButton* hb = b.Get();
    if (!hb || !hb->_button) return;
    if (on)
        hb->_button->onClick += d;
    else
        hb->_button->onClick -= d;
}

}  // namespace WindowArgs
