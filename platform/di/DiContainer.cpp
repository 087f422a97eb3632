/*
 * Maps each contract type to its providers and creates, finds or hands out the single object
 * behind each provider. Resolution goes from ResolveRaw through ObjectOf, which caches the object,
 * and then through the contract's cast to the requested type. Roots and ticks walk the ITickable
 * contracts through the same ObjectOf, so a tickable that is also resolved elsewhere is one
 * object. Bindings belong before ResolveRoots, and disposed_ turns later requests away.
 */
#include "platform/di/DiContainer.h"

#include "platform/core/Contain.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"

namespace Engine {

using detail::DiContract;
using detail::DiProvider;

DiContainer::DiContainer(std::string name) : name_(std::move(name)) {
    // Bound as instances, so neither enters owned_ and the destructor does not try to delete the
    // container through itself.
    Bind<DiContainer>().FromInstance(this);
    Bind<SignalBus>().FromInstance(&signals_);
}

DiContainer::~DiContainer() {
    // Set before anything is deleted, so a destructor that calls Resolve gets nullptr instead of
    // an object that may be gone.
    disposed_ = true;
    while (!owned_.empty()) owned_.pop_back();  // newest first
}

// With no scene set, the active scene is asked for on each call, so a later search follows a scene
// change.
Scene* DiContainer::SearchScene() const { return scene_ ? scene_ : &Runtime::Current().ActiveScene(); }

DiProvider& DiContainer::AddProvider(std::string_view name) {
    // Held by pointer because contracts keep the provider's address, which must survive growth of
    // this vector.
    providers_.push_back(std::make_unique<DiProvider>());
    providers_.back()->name = std::string(name);
    return *providers_.back();
}

void DiContainer::AddContract(std::type_index contract, DiProvider& provider, void* (*cast)(void*)) {
    contracts_[contract].push_back(DiContract{&provider, cast});
}

void* DiContainer::ResolveRaw(std::type_index contract, std::string_view name, bool logMissing) {
    if (disposed_) return nullptr;
    auto it = contracts_.find(contract);
    if (it == contracts_.end() || it->second.empty()) {
        // logMissing silences this case alone; a binding that exists but fails to produce its
        // object is still logged.
        if (logMissing) Log::Error("Unable to resolve '" + std::string(name) + "': nothing is bound to it", name_);
        return nullptr;
    }
    if (it->second.size() > 1)
        Log::Error(
            "'" + std::string(name) + "' has " + std::to_string(it->second.size()) + " bindings; resolving the first",
            name_);
    DiContract c = it->second.front();  // copy: creating the object may add bindings
    void* object = ObjectOf(*c.provider, true);
    return object ? c.cast(object) : nullptr;
}

void* DiContainer::ObjectOf(DiProvider& p, bool log) {
    if (p.object) {
        // Without a life cell the container cannot tell whether the object still exists and takes
        // it as alive.
        if (!p.life || p.life->alive) return p.object;
        if (p.source != DiProvider::Source::Hierarchy) {
            if (log) Log::Error("'" + p.name + "' bound to the container has been destroyed", name_);
            return nullptr;
        }
        p.object = nullptr;  // look the scene up again
        p.life.reset();
    }
    // If A's constructor resolves B and B's resolves A, the second request for A ends here with
    // nullptr instead of recursing without end.
    if (p.creating) {
        if (log) Log::Error("Circular dependency while creating '" + p.name + "'", name_);
        return nullptr;
    }
    switch (p.source) {
        case DiProvider::Source::Instance:
            return nullptr;  // a null instance, logged when bound
        case DiProvider::Source::Hierarchy:
            p.object = p.find ? p.find(*this, p.life) : nullptr;
            if (!p.object && log) Log::Error("No '" + p.name + "' found in the scene", name_);
            return p.object;
        case DiProvider::Source::New:
            break;
    }
    if (!p.make) {
        if (log)
            Log::Error(
                "'" + p.name + "' cannot be created by the container: bind an instance, a scene component or a factory",
                name_);
        return nullptr;
    }
    p.creating = true;
    detail::DiOwned made = p.make(*this);
    p.creating = false;
    if (!made) {
        if (log) Log::Error("The factory of '" + p.name + "' made nothing", name_);
        return nullptr;
    }
    p.object = made.get();
    // Stored and owned before injection, so objects that inject each other can resolve one
    // another. What the constructor resolved was created earlier and sits lower in owned_, so it
    // is deleted after this object.
    owned_.push_back(std::move(made));
    if (p.inject) p.inject(p.object, *this);
    return p.object;
}

void DiContainer::ResolveRoots() {
    if (disposed_) return;
    // The size is read on each pass, so bindings added while objects are being created get their
    // turn as well.
    for (size_t i = 0; i < providers_.size(); ++i)
        if (providers_[i]->nonLazy) ObjectOf(*providers_[i], true);
    auto it = contracts_.find(typeid(ITickable));
    if (it == contracts_.end()) return;
    auto& tickables = it->second;  // element references survive rehashing
    for (size_t i = 0; i < tickables.size(); ++i) {
        // Copied because creating the object may bind another tickable and move the vector's
        // elements.
        DiContract c = tickables[i];
        ObjectOf(*c.provider, true);
    }
}

void DiContainer::Tick() {
    // A Tick called from inside a tickable returns at once, so nothing is ticked twice in a frame.
    if (disposed_ || ticking_) return;
    auto it = contracts_.find(typeid(ITickable));
    if (it == contracts_.end()) return;
    ticking_ = true;
    auto& tickables = it->second;
    const size_t n = tickables.size();  // bound during the tick: ticked from the next frame
    // Checks disposed_ on each pass because a tickable may dispose the container; the rest are
    // then skipped.
    for (size_t i = 0; i < n && !disposed_; ++i) {
        DiContract c = tickables[i];
        // Logging is off here, or a destroyed tickable would write an error every frame.
        if (void* object = ObjectOf(*c.provider, false))
            Contain("Tick", name(), [&] { static_cast<ITickable*>(c.cast(object))->Tick(); });
    }
    ticking_ = false;
}

namespace {
// A parent's components are listed before its children's, and so are injected first.
void CollectInjectables(GameObject& go, std::vector<Ref<Component>>& out) {
    for (auto& c : go.Components())
        if (c->IsAlive() && dynamic_cast<IInjectable*>(c.get())) out.emplace_back(c.get());
    auto& kids = go.transform().Children();
    for (size_t i = 0; i < kids.size(); ++i) CollectInjectables(*kids[i], out);
}
}  // namespace

void DiContainer::Inject(GameObject& root) {
    if (disposed_ || !root.IsAlive()) return;
    std::vector<Ref<Component>> targets;  // collected first: an Inject may change the tree
    CollectInjectables(root, targets);
    // An earlier Inject may have destroyed a later target; its Ref then yields nothing and it is
    // skipped.
    for (auto& ref : targets)
        if (Component* c = ref.Get()) dynamic_cast<IInjectable*>(c)->Inject(*this);
}

void DiContainer::Inject(IInjectable& object) {
    if (!disposed_) object.Inject(*this);
}

GameObject* DiContainer::Instantiate(std::string_view templateName, Transform* parent) {
    GameObject* go = Runtime::Current().Instantiate(templateName, parent);
    if (go) Inject(*go);
    return go;
}

void DiContainer::Dispose() {
    disposed_ = true;
    signals_.Dispose();
}

}  // namespace Engine
