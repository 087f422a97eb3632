/*
 * Creates scene objects, attaches their components, spreads activation down the tree and answers
 * lookups by name or tag. New objects are handed to the current Runtime, which also hears of
 * attached components and activation changes and walks the objects for the queries. Each attach
 * drops the kept component answers, because an earlier "none" may no longer hold.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Contain.h"
#include "platform/core/Runtime.h"

namespace Engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }
GameObject::~GameObject() {
    // Components destroyed from here on may still ask for each other.
    caching_ = false;
    // Kept answers point at components about to be destroyed. With caching off, GetComponent scans
    // the remaining components and stores nothing.
    handles_.clear();
}

GameObject* GameObject::Create(std::string name) {
    auto& rt = Runtime::Current();
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    rt.AdoptRoot(std::move(go), rt.ActiveScene());
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* go = Create(std::move(name));
    // The object starts as a root and is then moved; with a null parent it stays a root.
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // Bits are only added here, so the mask can name hooks of components that have since gone.
    hooks_ = static_cast<uint8_t>(hooks_ | c.hooks_);
    components_.push_back(std::move(component));
    ForgetHandles();
    Runtime::Current().OnComponentAttached(c);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    transform_.NoteLayoutChange(Transform::kLayoutAll);
    const Transform* p = transform_.parent();
    bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
    bool now = parentActive && activeSelf_;
    // The own flag changed but the effective state did not, as when a child is switched on under
    // an inactive parent.
    if (now == activeInHierarchy_) return;
    // Walk the subtree: each object whose effective state changes is told.
    auto& rt = Runtime::Current();
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        const Transform* gp = g->transform_.parent();
        // A parent is popped before its children, so its effective state is already up to date
        // here.
        bool pa = (g == this) ? parentActive : gp->gameObject().activeInHierarchy();
        bool n = pa && g->activeSelf_;
        // An object switched off by its own flag stays inactive when its parent wakes, so its
        // subtree is skipped.
        if (n == g->activeInHierarchy_) continue;
        g->activeInHierarchy_ = n;
        rt.OnHierarchyActivation(*g, n);
        auto& kids = g->transform_.Children();
        // Pushed in reverse so that the first child is popped, and told, first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
    // Goes by index and reads the size anew each time, so a handler may add components; those are
    // reached as well.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsAlive()) Contain(*c, "OnMessage", [&] { c->OnMessage(name, arg); });
    }
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Runtime::Current().ForEachObjectUntil([&](GameObject& go) {
        if (go.activeInHierarchy() && go.Name() == name) found = &go;
        // Returning true ends the walk at the first match.
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Runtime::Current().ForEachObjectUntil([&](GameObject& go) {
        if (go.activeInHierarchy() && go.tag() == tag) found = &go;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime::Current().ForEachObject(
        [&](GameObject& go) {
            if (go.activeInHierarchy() && go.tag() == tag) out.push_back(&go);
        },
        false);
    return out;
}

}  // namespace Engine
