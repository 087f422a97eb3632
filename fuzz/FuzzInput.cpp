/*
 * Turns the log echo off in a static's initializer, which the language runs only once, however
 * often Quiet is called.
 */
#include "fuzz/FuzzInput.h"

#include "platform/core/Log.h"

namespace Fuzz {

void Quiet() {
    static const bool done = [] {
        Engine::Log::SetEcho(false);
        return true;
    }();
    (void)done;
}

}  // namespace Fuzz
