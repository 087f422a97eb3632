#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class DiContainer;
template <class S>
class SignalBinder;

// The declared signals of one container and the handlers routed to them.
// A signal is a plain record type. A routed handler names the bound type that
// receives it; that target is resolved from the container each time the signal
// fires, and the handlers of a signal run synchronously, in binding order, on
// the caller's Fire. Owned by its DiContainer.
class SignalBus {
public:
    explicit SignalBus(DiContainer& container) : container_(container) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class S>
    void DeclareSignal() {
        Declare(typeid(S), SimpleTypeName<S>());
    }
    template <class S>
    bool IsDeclared() const {
        return declared_.contains(typeid(S));
    }
    template <class S>
    SignalBinder<S> BindSignal();

    // Delivers to every handler bound so far; handlers bound during the
    // delivery take part from the next Fire. An undeclared signal is logged
    // and delivered to no one.
    template <class S>
    void Fire(const S& signal) {
        FireRaw(typeid(S), SimpleTypeName<S>(), &signal);
    }

    // Stops all delivery and drops the handlers (scene teardown).
    void Dispose();

    using Call = std::function<void(void* target, const void* signal)>;
    // Used by SignalBinder: target is the contract resolved at fire time.
    void AddHandler(std::type_index signal, std::type_index target, std::string_view targetName, Call call);

private:
    struct Handler {
        std::type_index target;
        std::string targetName;
        Call call;
    };
    void Declare(std::type_index signal, std::string_view name);
    void ReportUndeclaredBinding(std::string_view name) const;
    void FireRaw(std::type_index signal, std::string_view name, const void* payload);

    DiContainer& container_;
    std::unordered_set<std::type_index> declared_;
    std::unordered_map<std::type_index, std::vector<Handler>> handlers_;
    bool disposed_ = false;
};

// Routes signal S to a method of a bound type T:
//   BindSignal<SpawnTaxWorkerSignal>().ToMethod<SpawnPoint>(&SpawnPoint::SpawnTax);
//   BindSignal<SpawnHeroSignal>().ToMethod<SpawnPoint>(
//       [](SpawnPoint& p, const SpawnHeroSignal& s) { p.Spawn(s.HeroName); });
template <class S>
class SignalBinder {
public:
    explicit SignalBinder(SignalBus& bus) : bus_(&bus) {}

    template <class T>
    void ToMethod(void (T::*method)(const S&)) {
        Add<T>([method](void* t, const void* s) { (static_cast<T*>(t)->*method)(*static_cast<const S*>(s)); });
    }
    template <class T>
    void ToMethod(void (T::*method)()) {
        Add<T>([method](void* t, const void*) { (static_cast<T*>(t)->*method)(); });
    }
    template <class T>
    void ToMethod(std::function<void(T&, const S&)> handler) {
        Add<T>([handler = std::move(handler)](void* t, const void* s) {
            handler(*static_cast<T*>(t), *static_cast<const S*>(s));
        });
    }

private:
    template <class T>
    void Add(SignalBus::Call call) {
        bus_->AddHandler(typeid(S), typeid(T), SimpleTypeName<T>(), std::move(call));
    }
    SignalBus* bus_;
};

template <class S>
SignalBinder<S> SignalBus::BindSignal() {
    if (!IsDeclared<S>()) ReportUndeclaredBinding(SimpleTypeName<S>());  // handlers are kept all the same
    return SignalBinder<S>(*this);
}

}  // namespace Engine
