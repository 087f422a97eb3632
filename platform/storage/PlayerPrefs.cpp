/*
 * Holds one process-wide pointer to the installed store; while it is null, calls reach a
 * function-local memory store that is built on first use.
 */
#include "platform/storage/PlayerPrefs.h"

namespace Engine {
namespace {

PrefStore*& Installed() {
    static PrefStore* store = nullptr;
    return store;
}

PrefStore& Fallback() {
    static PrefStore store;
    return store;
}

}  // namespace

PrefStore* PlayerPrefs::Install(PrefStore* store) {
    PrefStore* previous = Installed();
    Installed() = store;
    return previous;
}

PrefStore& PlayerPrefs::Current() {
    PrefStore* store = Installed();
    return store ? *store : Fallback();
}

}  // namespace Engine
