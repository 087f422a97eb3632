#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/di/IInjectable.h"
#include "platform/di/ITickable.h"
#include "platform/di/SignalBus.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class DiContainer;
class Transform;

namespace detail {

using DiOwned = std::unique_ptr<void, void (*)(void*)>;

template <class T>
void DeleteAs(void* object) {
    delete static_cast<T*>(object);
}

// Where one binding's single object comes from; shared by every contract the
// binding serves, so all of them reach the same object.
struct DiProvider {
    enum class Source { New, Instance, Hierarchy };

    std::string name;  // concrete type, for log lines
    Source source = Source::New;
    std::function<DiOwned(DiContainer&)> make;                            // New
    std::function<void*(DiContainer&, std::shared_ptr<LifeCell>&)> find;  // Hierarchy
    void (*inject)(void* object, DiContainer& container) = nullptr;       // created IInjectable
    void* object = nullptr;                                               // the single object, as its concrete type
    std::shared_ptr<LifeCell> life;  // engine objects: whether `object` still lives
    bool nonLazy = false;
    bool creating = false;
};

// A type a binding is reachable through, and how to get there from the
// concrete object (base-class pointers need not share an address).
struct DiContract {
    DiProvider* provider = nullptr;
    void* (*cast)(void*) = nullptr;
};

template <class C, class T>
void* CastTo(void* object) {
    return static_cast<C*>(static_cast<T*>(object));
}

// Plain objects the container may create without being told how.
template <class T>
constexpr bool kDiCreatable = !std::is_abstract_v<T> && !std::is_base_of_v<Component, T> &&
                              (std::is_constructible_v<T, DiContainer&> || std::is_default_constructible_v<T>);

// Constructs T, passing the container first when T's constructor takes it.
template <class T, class... A>
DiOwned MakeOwned(DiContainer& container, A&&... args) {
    std::unique_ptr<T> object;
    if constexpr (std::is_constructible_v<T, DiContainer&, A&&...>) {
        object = std::make_unique<T>(container, std::forward<A>(args)...);
    } else {
        static_assert(std::is_constructible_v<T, A&&...>, "no constructor of T takes these arguments");
        object = std::make_unique<T>(std::forward<A>(args)...);
    }
    return DiOwned(object.release(), &DeleteAs<T>);
}

}  // namespace detail

// Shapes one binding whose concrete type is T. Every call returns the binder,
// so calls chain in any order: Bind<I>().To<T>().AsSingle().WithArguments(a).NonLazy().
template <class T>
class ConcreteBinder {
public:
    ConcreteBinder(DiContainer& container, detail::DiProvider& provider)
        : container_(&container), provider_(&provider) {}

    // One object per container; the only scope there is, stated for readability.
    ConcreteBinder AsSingle() { return *this; }
    // Created when the container is built rather than on first request.
    ConcreteBinder NonLazy() {
        provider_->nonLazy = true;
        return *this;
    }
    // An existing object; never owned. A destroyed engine object resolves to nullptr.
    ConcreteBinder FromInstance(T* instance);
    // The first T in the container's scene, inactive objects included; looked
    // up on first request and again if that component is destroyed.
    ConcreteBinder FromComponentInHierarchy();
    // Constructor arguments (copied; std::ref passes a reference). T(container,
    // args...) is used when T has it, else T(args...).
    template <class... A>
    ConcreteBinder WithArguments(A&&... args);
    // A factory for objects the container cannot build by construction alone.
    ConcreteBinder FromMethod(std::function<std::unique_ptr<T>(DiContainer&)> make);

private:
    DiContainer* container_;
    detail::DiProvider* provider_;
};

// The contracts of a binding before its concrete type is named. With one
// contract the shaping calls bind the contract to itself; a bare Bind<T>()
// binds nothing, hence [[nodiscard]].
template <class... Cs>
class [[nodiscard]] ContractBinder {
    using First = std::tuple_element_t<0, std::tuple<Cs...>>;

public:
    explicit ContractBinder(DiContainer& container) : container_(&container) {}

    template <class T>
    ConcreteBinder<T> To();

    ConcreteBinder<First> AsSingle() { return Self().AsSingle(); }
    ConcreteBinder<First> NonLazy() { return Self().NonLazy(); }
    ConcreteBinder<First> FromInstance(First* instance) { return Self().FromInstance(instance); }
    ConcreteBinder<First> FromComponentInHierarchy() { return Self().FromComponentInHierarchy(); }
    template <class... A>
    ConcreteBinder<First> WithArguments(A&&... args) {
        return Self().WithArguments(std::forward<A>(args)...);
    }
    ConcreteBinder<First> FromMethod(std::function<std::unique_ptr<First>(DiContainer&)> make) {
        return Self().FromMethod(std::move(make));
    }

private:
    ConcreteBinder<First> Self() {
        static_assert(sizeof...(Cs) == 1, "name the concrete type with To<T>()");
        return To<First>();
    }
    DiContainer* container_;
};

// Dependency-injection container of one scene: single bindings reached through
// their contracts, declared signals, per-frame tickables and field injection.
// It owns the objects it creates and deletes them, newest first, when destroyed;
// instances and components are never owned. Failures are logged and answered
// with nullptr; after Dispose it resolves, ticks and delivers nothing.
class DiContainer {
public:
    explicit DiContainer(std::string name = "DiContainer");
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The scene FromComponentInHierarchy searches; nullptr means the active scene.
    void SetScene(Scene* scene) { scene_ = scene; }
    Scene* SearchScene() const;

    // ---- bindings (binding order is kept: non-lazy creation, ticks)
    template <class... Cs>
    ContractBinder<Cs...> Bind() {
        return ContractBinder<Cs...>(*this);
    }
    // T reached through the container's interfaces it implements (ITickable)
    // and through Extra..., which name further interfaces of T.
    template <class T, class... Extra>
    ConcreteBinder<T> BindInterfacesTo();
    // The same, and through T itself; every contract reaches one object.
    template <class T, class... Extra>
    ConcreteBinder<T> BindInterfacesAndSelfTo();

    // ---- resolution: the object bound to T, created on first request;
    // nullptr, with an error line, when nothing is bound to T.
    template <class T>
    T* Resolve() {
        return static_cast<T*>(ResolveRaw(typeid(T), SimpleTypeName<T>(), true));
    }
    // As Resolve, but an unbound T is not an error.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveRaw(typeid(T), SimpleTypeName<T>(), false));
    }
    template <class T>
    bool HasBinding() const {
        auto it = contracts_.find(typeid(T));
        return it != contracts_.end() && !it->second.empty();
    }

    // ---- signals
    SignalBus& Signals() { return signals_; }
    template <class S>
    void DeclareSignal() {
        signals_.DeclareSignal<S>();
    }
    template <class S>
    SignalBinder<S> BindSignal() {
        return signals_.BindSignal<S>();
    }
    template <class S>
    void Fire(const S& signal) {
        signals_.Fire(signal);
    }

    // ---- life
    // Creates the non-lazy bindings, then every ticking binding not yet
    // created, each group in binding order. Called once the installers ran.
    void ResolveRoots();
    // Ticks every ITickable binding once, in binding order.
    void Tick();
    // Calls Inject(*this) on every IInjectable component of root's tree,
    // inactive objects included, depth-first.
    void Inject(GameObject& root);
    void Inject(IInjectable& object);
    // Instantiates a template and injects the new tree. Its components have
    // woken by then (the engine wakes a tree as it is made): services are
    // available from Start on.
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    // Stops resolving, ticking and signal delivery (scene teardown). Created
    // objects stay alive until the container is destroyed.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    // ---- used by the binders and the signal bus
    void* ResolveRaw(std::type_index contract, std::string_view name, bool logMissing);
    template <class T>
    detail::DiProvider& NewProvider();
    void AddContract(std::type_index contract, detail::DiProvider& provider, void* (*cast)(void*));

private:
    detail::DiProvider& AddProvider(std::string_view name);
    void* ObjectOf(detail::DiProvider& provider, bool log);

    std::string name_;
    Scene* scene_ = nullptr;
    SignalBus signals_{*this};
    std::vector<std::unique_ptr<detail::DiProvider>> providers_;  // binding order
    std::unordered_map<std::type_index, std::vector<detail::DiContract>> contracts_;
    std::vector<detail::DiOwned> owned_;  // creation order
    bool ticking_ = false;
    bool disposed_ = false;
};

// ---- template definitions --------------------------------------------------

template <class T>
detail::DiProvider& DiContainer::NewProvider() {
    detail::DiProvider& p = AddProvider(SimpleTypeName<T>());
    if constexpr (detail::kDiCreatable<T>) p.make = [](DiContainer& c) { return detail::MakeOwned<T>(c); };
    if constexpr (std::is_base_of_v<IInjectable, T> && !std::is_base_of_v<Component, T>)
        p.inject = [](void* o, DiContainer& c) { static_cast<IInjectable*>(static_cast<T*>(o))->Inject(c); };
    return p;
}

template <class T, class... Extra>
ConcreteBinder<T> DiContainer::BindInterfacesTo() {
    static_assert((std::is_base_of_v<Extra, T> && ...), "T must implement every interface named");
    detail::DiProvider& p = NewProvider<T>();
    if constexpr (std::is_base_of_v<ITickable, T>) AddContract(typeid(ITickable), p, &detail::CastTo<ITickable, T>);
    (AddContract(typeid(Extra), p, &detail::CastTo<Extra, T>), ...);
    if constexpr (!std::is_base_of_v<ITickable, T> && sizeof...(Extra) == 0)
        Log::Warning("'" + p.name + "' is bound to its interfaces but implements none the container knows", name_);
    return ConcreteBinder<T>(*this, p);
}

template <class T, class... Extra>
ConcreteBinder<T> DiContainer::BindInterfacesAndSelfTo() {
    static_assert((std::is_base_of_v<Extra, T> && ...), "T must implement every interface named");
    detail::DiProvider& p = NewProvider<T>();
    AddContract(typeid(T), p, &detail::CastTo<T, T>);
    if constexpr (std::is_base_of_v<ITickable, T>) AddContract(typeid(ITickable), p, &detail::CastTo<ITickable, T>);
    (AddContract(typeid(Extra), p, &detail::CastTo<Extra, T>), ...);
    return ConcreteBinder<T>(*this, p);
}

template <class... Cs>
template <class T>
ConcreteBinder<T> ContractBinder<Cs...>::To() {
    static_assert((std::is_base_of_v<Cs, T> && ...), "T must derive from every contract");
    detail::DiProvider& p = container_->template NewProvider<T>();
    (container_->AddContract(typeid(Cs), p, &detail::CastTo<Cs, T>), ...);
    return ConcreteBinder<T>(*container_, p);
}

template <class T>
ConcreteBinder<T> ConcreteBinder<T>::FromInstance(T* instance) {
    provider_->source = detail::DiProvider::Source::Instance;
    provider_->make = nullptr;
    provider_->inject = nullptr;
    provider_->object = instance;
    if constexpr (std::is_base_of_v<Object, T>) {
        if (instance) provider_->life = instance->LifeCellOf();
    } else if constexpr (std::is_polymorphic_v<T>) {
        // A component bound through one of its interfaces.
        if (auto* object = dynamic_cast<Object*>(instance)) provider_->life = object->LifeCellOf();
    }
    if (!instance) Log::Error("'" + provider_->name + "' is bound to a null instance", container_->name());
    return *this;
}

template <class T>
ConcreteBinder<T> ConcreteBinder<T>::FromComponentInHierarchy() {
    static_assert(std::is_base_of_v<Component, T>, "only components are found in the scene");
    provider_->source = detail::DiProvider::Source::Hierarchy;
    provider_->make = nullptr;
    provider_->inject = nullptr;
    provider_->find = [](DiContainer& c, std::shared_ptr<LifeCell>& life) -> void* {
        Scene* scene = c.SearchScene();
        if (!scene) return nullptr;
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) {
                life = found->LifeCellOf();
                return found;
            }
        return nullptr;
    };
    return *this;
}

template <class T>
template <class... A>
ConcreteBinder<T> ConcreteBinder<T>::WithArguments(A&&... args) {
    static_assert(!std::is_base_of_v<Component, T>, "components are never created by the container");
    provider_->source = detail::DiProvider::Source::New;
    provider_->make = [tuple = std::make_tuple(std::forward<A>(args)...)](DiContainer& c) {
        return std::apply([&c](auto&&... a) { return detail::MakeOwned<T>(c, std::forward<decltype(a)>(a)...); },
                          tuple);
    };
    return *this;
}

template <class T>
ConcreteBinder<T> ConcreteBinder<T>::FromMethod(std::function<std::unique_ptr<T>(DiContainer&)> make) {
    static_assert(!std::is_base_of_v<Component, T>, "components are never owned by the container");
    provider_->source = detail::DiProvider::Source::New;
    provider_->make = [make = std::move(make)](DiContainer& c) {
        std::unique_ptr<T> object = make ? make(c) : nullptr;
        return detail::DiOwned(object.release(), &detail::DeleteAs<T>);
    };
    return *this;
}

}  // namespace Engine
