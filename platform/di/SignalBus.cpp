/*
 * Keeps the handlers of each signal type and delivers a fired signal to them one by one. Firing
 * checks for disposal and declaration first, then resolves each handler's target from the
 * container and calls it through Contain.
 */
#include "platform/di/SignalBus.h"

#include "platform/core/Contain.h"
#include "platform/core/Log.h"
#include "platform/di/DiContainer.h"

namespace Engine {

void SignalBus::Declare(std::type_index signal, std::string_view name) {
    // The insert fails for a duplicate, which only warns; existing handlers stay.
    if (!declared_.insert(signal).second)
        Log::Warning("Signal '" + std::string(name) + "' is already declared", container_.name());
}

void SignalBus::ReportUndeclaredBinding(std::string_view name) const {
    Log::Error("Signal '" + std::string(name) + "' is bound but was never declared", container_.name());
}

void SignalBus::AddHandler(std::type_index signal, std::type_index target, std::string_view targetName, Call call) {
    if (disposed_) return;
    handlers_[signal].push_back(Handler{target, std::string(targetName), std::move(call)});
}

void SignalBus::FireRaw(std::type_index signal, std::string_view name, const void* payload) {
    if (disposed_) return;
    if (!declared_.contains(signal)) {
        Log::Error("Signal '" + std::string(name) + "' was fired but never declared", container_.name());
        return;
    }
    auto it = handlers_.find(signal);
    if (it == handlers_.end()) return;
    // Copied because a handler may bind another route to this signal, which could reallocate the
    // vector during the loop.
    const std::vector<Handler> snapshot = it->second;
    for (const Handler& h : snapshot) {
        // An earlier handler may have disposed the bus during this delivery.
        if (disposed_) return;
        // Resolved now, not when bound: the target may be created by this very call.
        if (void* target = container_.ResolveRaw(h.target, h.targetName, true))
            Contain("signal " + std::string(name), h.targetName, [&] { h.call(target, payload); });
    }
}

void SignalBus::Dispose() {
    disposed_ = true;
    handlers_.clear();
}

}  // namespace Engine
