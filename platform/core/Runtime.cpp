/*
 * Drives a game world frame by frame and owns what changes in it: objects, their components,
 * routines, scenes and templates. Step advances the clocks, then runs pending starts, fixed steps,
 * updates, routines, late updates and hooks, and leaves queued destruction and scene changes to
 * EndOfFrame. Components reach the passes through lists of slots, whose flags must be refreshed by
 * MarkRuns whenever a component's state changes. Destroyed objects are marked dead first and moved
 * to a graveyard, so code still running on them keeps valid memory until it is cleared. While a
 * scene or template builder runs, batchDepth_ holds back Awake until the tree is complete.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Contain.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {
// The newest runtime; older ones are reached through previous_, which forms a stack.
Runtime* g_current = nullptr;

// Visits the root first, then its children in order. The child count is read again on each turn,
// so children appended by fn are visited too.
template <class F>
void ForSubtree(GameObject& root, F&& fn) {
    fn(root);
    auto& kids = root.transform().Children();
    for (size_t i = 0; i < kids.size(); ++i) ForSubtree(*kids[i], fn);
}
}  // namespace

Runtime::Runtime()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(g_current) {
    // Runtimes must be destroyed newest first, because the destructor puts previous_ back without
    // checking that this one is still current.
    g_current = this;
    RoutineClock::Current() = {};
}

Runtime::~Runtime() {
    // After Shutdown the scenes are already empty, so the teardown runs here only if Shutdown was
    // never called. g_current is restored last, so handlers called by the teardown can still use
    // the static facades.
    if (!quitting_) {
        unloading_ = true;
        quitting_ = true;
        for (auto* scene : {active_.get(), persistent_.get()}) DestroyAllRoots(*scene);
    }
    // Routine entries hold raw owner pointers, so they go before the components in the graveyard
    // are freed.
    routines_.clear();
    graveyard_.clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        // The fallback's constructor sets g_current to itself, so later calls skip this branch and
        // HasCurrent becomes true. A runtime created afterwards keeps the fallback as its
        // previous_.
        static Runtime fallback;  // keeps static facades safe before any runtime exists
        return fallback;
    }
    return *g_current;
}
bool Runtime::HasCurrent() { return g_current != nullptr; }

// ---- frame ---------------------------------------------------------------

void Runtime::Step(float unscaledDt) {
    auto& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDt;
    // The cap applies before the scale, and only to scaled time. With a frame of 0.5 s, a maximum
    // of 0.1 and a scale of 2, deltaTime is 0.2 while unscaledTime still grows by 0.5.
    t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDt;
    // The routine clock is set before any hook runs, so routines begun or stepped during this
    // frame see this frame's time.
    auto& clock = RoutineClock::Current();
    clock.time = t.time;
    clock.unscaledTime = t.unscaledTime;
    clock.frame = t.frameCount;

    RunStarts();
    RunFixedSteps();

    RunPass(kUpdaters, "Update", &Component::Update);
    TickRoutines();
    RunPass(kLateUpdaters, "LateUpdate", &Component::LateUpdate);
    for (size_t i = 0; i < frameEndHooks_.size(); ++i) Contain("frame-end hook", {}, frameEndHooks_[i].second);
    EndOfFrame();
}

// Components woken during a pass wait for the next one.
void Runtime::RunPass(ListId list, std::string_view hook, void (Component::*fn)()) {
    // A hook may wake components and make this vector grow, so slots are read by index through the
    // vector on each turn. Slots don't move during a pass, since only EndOfFrame compacts the
    // lists.
    const std::vector<Slot>& items = lists_[list].items;
    const size_t n = items.size();
    // Components lie all over the heap: each one's memory is asked for a few
    // calls ahead of its own.
    constexpr size_t kAhead = 6;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && items[i + kAhead].runs) {
            const char* next = reinterpret_cast<const char*>(items[i + kAhead].component);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        // Read at the moment of the call, so a component disabled or destroyed earlier in the same
        // pass is skipped. Emptied slots have runs false as well.
        if (!items[i].runs) continue;
        Component* c = items[i].component;
        Contain(*c, hook, [c, fn] { (c->*fn)(); });
    }
}

void Runtime::RunStarts() {
    // A Start may enable further components, whose own Start then runs in the next round of the
    // same frame. After 16 rounds the rest stays queued for the next frame, so a chain that keeps
    // creating components can't hang it.
    for (int round = 0; round < 16 && !startQueue_.empty(); ++round) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks below: a component that is disabled by now is dropped
            // here, and Enable must be able to queue it again.
            c->startQueued_ = false;
            if (c->started_ || !c->activeAndEnabled_) continue;
            // Set before the call, so that disabling and enabling the component inside its own
            // Start doesn't queue a second one.
            c->started_ = true;
            MarkRuns(*c);
            Contain(*c, "Start", [c] { c->Start(); });
        }
    }
}

void Runtime::RunFixedSteps() {
    auto& t = time_;
    t.fixedAccumulator += t.deltaTime;
    // The small tolerance keeps rounding from delaying a step that is just due, and the test on
    // fixedDeltaTime prevents an endless loop at zero. With a step of 0.02 and frames of 0.05, the
    // first frame runs 2 steps and carries over 0.01, and the second runs 3.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunPass(kFixedUpdaters, "FixedUpdate", &Component::FixedUpdate);
        for (size_t i = 0; i < fixedHooks_.size(); ++i) Contain("fixed-step hook", {}, fixedHooks_[i].second);
        t.inFixedStep = false;
    }
}

void Runtime::EndOfFrame() {
    if (!delayedDestroy_.empty()) {
        // Moves the due entries to the back and keeps their order. At time 5, deadlines 6, 4, 5
        // stay 6, 4, 5 with the split after 6, so the last two are queued for destruction now.
        auto due = std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [&](const Delayed& d) { return d.at > time_.time; });
        for (auto it = due; it != delayedDestroy_.end(); ++it) destroyQueue_.push_back(it->target);
        delayedDestroy_.erase(due, delayedDestroy_.end());
    }
    // Destroy handlers may queue more destruction; run until quiet.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyNow(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyNow(*c);
    }
    destroyQueue_.clear();
    if (!pendingScene_.empty()) {
        // Taken out before the load, so that a LoadScene call made while the new scene is built or
        // woken is kept for the next frame end.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    // Dead routines are dropped before the graveyard is freed, as their entries still point to
    // their owners.
    CompactRoutines();
    graveyard_.clear();
    CompactLists();
    Input::EndFrame();
}

// ---- component lists ------------------------------------------------------

namespace {
// The hook a list asks for; every awake component is in the first.
constexpr std::array<uint8_t, 4> kListHook{0, Component::kFixedUpdateHook, Component::kUpdateHook,
                                           Component::kLateUpdateHook};
}  // namespace

// Puts the component at the end of each list it belongs to and stores the positions in listSlots_.
// A type that has only Update gets two slots, one in kAwake and one in kUpdaters.
void Runtime::TakeSlots(Component& c) {
    for (size_t l = 0; l < kListCount; ++l) {
        if (l != kAwake && (c.hooks_ & kListHook[l]) == 0) continue;
        c.listSlots_[l] = static_cast<int>(lists_[l].items.size());
        lists_[l].items.push_back({&c, c.activeAndEnabled_ && c.started_});
    }
}

// Empties the slots in place instead of erasing them, which keeps the stored positions of other
// components and the index of a running pass valid. A negative position means the component isn't
// in that list.
void Runtime::ReleaseSlots(Component& c) {
    for (size_t l = 0; l < kListCount; ++l) {
        int& slot = c.listSlots_[l];
        if (slot < 0) continue;
        lists_[l].items[static_cast<size_t>(slot)] = {};
        slot = -1;
        ++lists_[l].free;
    }
}

// Must follow every change to activeAndEnabled_ or started_ of a listed component, because the
// passes look only at the copied flag.
void Runtime::MarkRuns(Component& c) {
    const bool runs = c.activeAndEnabled_ && c.started_;
    for (size_t l = 0; l < kListCount; ++l)
        if (c.listSlots_[l] >= 0) lists_[l].items[static_cast<size_t>(c.listSlots_[l])].runs = runs;
}

// Order is kept: the passes call components in waking order.
void Runtime::CompactLists() {
    for (size_t l = 0; l < kListCount; ++l) {
        ComponentList& list = lists_[l];
        // Compacts only when more than 64 slots and more than a quarter of the list are empty.
        // With 400 slots, 100 empty ones are left alone and 101 trigger the work.
        if (list.free <= 64 || list.free * 4 <= list.items.size()) continue;
        size_t w = 0;
        for (const Slot& slot : list.items) {
            if (!slot.component) continue;
            slot.component->listSlots_[l] = static_cast<int>(w);
            // The write position never passes the read position, so copying within the same vector
            // loses nothing.
            list.items[w++] = slot;
        }
        list.items.resize(w);
        list.free = 0;
    }
}

// ---- component lifecycle ------------------------------------------------

void Runtime::OnComponentAttached(Component& c) {
    if (!c.gameObject_->activeInHierarchy()) return;  // wakes on first activation
    // Inside a builder the component only queues, so its Awake will find the finished tree.
    if (batchDepth_ > 0)
        awakeQueue_.emplace_back(&c);
    else
        Awaken(c);
}

void Runtime::Awaken(Component& c) {
    if (c.awoken_ || !c.IsAlive()) return;
    // Set first, so that activation changes made inside Awake can't run it again. Slots are taken
    // before the call too, which places this component ahead of those its Awake wakes.
    c.awoken_ = true;
    TakeSlots(c);
    Contain(c, "Awake", [&c] { c.Awake(); });
    // Awake may have destroyed, disabled or deactivated the component, or already enabled it
    // through OnComponentEnabledChanged, so every condition is tested afresh to give one OnEnable
    // at most.
    if (c.IsAlive() && c.enabled_ && c.gameObject_->activeInHierarchy() && !c.activeAndEnabled_) Enable(c);
}

void Runtime::Enable(Component& c) {
    c.activeAndEnabled_ = true;
    c.gameObject_->transform_.NoteLayoutChange(Transform::kLayoutSelf);
    // For a component that hasn't started, runs stays false here; RunStarts sets it, so no update
    // comes before Start.
    MarkRuns(c);
    Contain(c, "OnEnable", [&c] { c.OnEnable(); });
    // Start is queued once even if the component is switched off and on several times before the
    // queue runs.
    if (!c.started_ && !c.startQueued_ && c.IsAlive()) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Runtime::Disable(Component& c) {
    // The flag drops before the hook, so a nested deactivation from OnDisable doesn't disable the
    // component twice. Its routines are stopped by then as well.
    c.activeAndEnabled_ = false;
    c.gameObject_->transform_.NoteLayoutChange(Transform::kLayoutSelf);
    MarkRuns(c);
    StopRoutinesOf(c);
    Contain(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Runtime::OnHierarchyActivation(GameObject& go, bool nowActive) {
    auto& comps = go.components_;
    // Hooks called here may add components to this object, so the loop uses an index and reads the
    // size each time.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.IsAlive()) continue;
        if (nowActive) {
            if (!c.awoken_) {
                if (batchDepth_ > 0)
                    awakeQueue_.emplace_back(&c);
                else
                    Awaken(c);
            } else if (c.enabled_ && !c.activeAndEnabled_) {
                Enable(c);
            }
        } else if (c.activeAndEnabled_) {
            Disable(c);
        }
    }
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    // A component that isn't awake yet needs nothing now: Awaken reads enabled_ when its turn
    // comes.
    if (!c.awoken_ || !c.gameObject_->activeInHierarchy()) return;
    if (c.enabled_ && !c.activeAndEnabled_)
        Enable(c);
    else if (!c.enabled_ && c.activeAndEnabled_)
        Disable(c);
}

// ---- destruction ----------------------------------------------------------

void Runtime::QueueDestroy(Object& object, float delay) {
    // The deadline uses scaled time, so it doesn't come nearer while timeScale is 0. A delay of 2
    // at time 10 falls due at the first frame end with time 12 or more; zero or less means the end
    // of this frame.
    if (delay > 0)
        delayedDestroy_.push_back({time_.time + delay, Ref<Object>(&object)});
    else
        destroyQueue_.emplace_back(&object);
}

// Returns null if the object is in neither its parent's list nor its scene's. The object's parent_
// and scene_ are left as they were, so a caller that keeps it must set them, as AdoptRoot does.
std::unique_ptr<GameObject> Runtime::TakeOwnershipOf(GameObject& object) {
    // From the back: the object most often taken is the one just created
    // (a new object starts as a root, then moves under its parent).
    auto take = [&](ArenaVector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        // Testing before the decrement lets an unsigned index reach 0: a list of 3 is searched at
        // 2, 1, 0.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].get() == &object) {
                auto owned = std::move(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                return owned;
            }
        return nullptr;
    };
    if (Transform* p = object.transform().parent()) {
        p->NoteLayoutChange(Transform::kLayoutSelf);  // its list of children changes
        return take(p->children_);
    }
    if (object.scene_) return take(object.scene_->roots_);
    return nullptr;
}

void Runtime::AdoptRoot(std::unique_ptr<GameObject> object, Scene& scene) {
    GameObject& go = *object;
    go.transform_.parent_ = nullptr;
    scene.roots_.push_back(std::move(object));
    // Each object stores its own scene pointer, so the whole subtree has to be updated, not just
    // the root.
    ForSubtree(go, [&](GameObject& g) { g.scene_ = &scene; });
}

void Runtime::DestroyNow(GameObject& object) {
    if (!object.IsAlive() || object.destroyQueued_) return;
    // The whole subtree is marked first, so a handler that destroys one of these objects again
    // returns at once.
    ForSubtree(object, [](GameObject& g) { g.destroyQueued_ = true; });
    // Disable, then destroy notices, parents before children.
    ForSubtree(object, [&](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            if (c.IsAlive() && c.activeAndEnabled_) Disable(c);
        }
    });
    // OnDestroy goes only to components that had their Awake. Nothing is marked dead until all the
    // notices are out, so handlers can still reach the rest of the subtree.
    ForSubtree(object, [&](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            if (c.IsAlive() && c.awoken_ && !c.destroyQueued_) {
                c.destroyQueued_ = true;
                Contain(c, "OnDestroy", [&c] { c.OnDestroy(); });
            }
        }
    });
    ForSubtree(object, [&](GameObject& g) {
        for (auto& cp : g.components_) {
            ReleaseSlots(*cp);
            cp->MarkDead();
        }
        g.ForgetHandles();
        g.MarkDead();
    });
    // Only the top object changes hands; its descendants stay in its child lists and are freed
    // with it.
    if (auto owned = TakeOwnershipOf(object)) graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyNow(Component& c) {
    if (!c.IsAlive() || c.destroyQueued_) return;
    // Set before Disable, so CanRunRoutines refuses a routine started from OnDisable or OnDestroy.
    c.destroyQueued_ = true;
    if (c.activeAndEnabled_) Disable(c);
    if (c.awoken_) Contain(c, "OnDestroy", [&c] { c.OnDestroy(); });
    ReleaseSlots(c);
    c.MarkDead();
    c.gameObject_->ForgetHandles();
    auto& comps = c.gameObject_->components_;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &c) {
            // Moved rather than freed, because the call may come from one of the component's own
            // methods.
            graveyard_.push_back(std::move(comps[i]));
            comps.erase(comps.begin() + static_cast<long>(i));
            break;
        }
}

void Runtime::MoveToPersistent(GameObject& object) {
    // A child gets the warning, but its root is still moved, with everything under it.
    GameObject* root = &object.transform().root()->gameObject();
    if (root != &object) Log::Warning("DontDestroyOnLoad only works for root GameObjects", object.Name());
    if (root->scene_ == persistent_.get()) return;
    if (auto owned = TakeOwnershipOf(*root)) AdoptRoot(std::move(owned), *persistent_);
}

// ---- scenes ----------------------------------------------------------------

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    // A known name gets the new builder in its old place, so the build indices of all scenes stay
    // the same.
    for (auto& s : scenes_)
        if (s.first == name) {
            s.second = std::move(builder);
            return;
        }
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Runtime::HasScene(std::string_view name) const { return SceneBuildIndex(name) >= 0; }

int Runtime::SceneBuildIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
}

bool Runtime::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    // One name is held, so the last valid request in a frame wins. The active scene runs on until
    // EndOfFrame.
    pendingScene_ = std::string(name);
    return true;
}

bool Runtime::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return false;
    }
    return LoadScene(scenes_[static_cast<size_t>(buildIndex)].first);
}

bool Runtime::LoadSceneNow(std::string_view name) {
    int index = SceneBuildIndex(name);
    if (index < 0) return LoadScene(name);  // logs
    time_.timeScale = 1;                    // a scene left while paused does not start the next one paused
    // The old scene is torn down before active_ is replaced, so OnDestroy handlers still see it as
    // the active one. The persistent scene is left alone.
    UnloadActive();
    active_ = std::make_unique<Scene>(std::string(name), index);
    time_.levelLoadTime = time_.time;
    ++batchDepth_;
    Contain("scene builder", name, [&] { scenes_[static_cast<size_t>(index)].second(*active_); });
    --batchDepth_;
    // The queue is moved out because an Awake may call Instantiate, which fills and empties
    // awakeQueue_ itself. Components on inactive objects are passed over and wake on first
    // activation.
    auto queue = std::move(awakeQueue_);
    awakeQueue_.clear();
    for (auto& ref : queue)
        if (Component* c = ref.Get(); c && c->gameObject_->activeInHierarchy()) Awaken(*c);
    return true;
}

void Runtime::UnloadActive() {
    unloading_ = true;
    DestroyAllRoots(*active_);
    unloading_ = false;
}

void Runtime::DestroyAllRoots(Scene& scene) {
    while (!scene.roots_.empty()) {
        // Reads the front afresh each time, so roots that handlers add to this scene during the
        // teardown are destroyed too.
        GameObject& root = *scene.roots_.front();
        DestroyNow(root);
        // DestroyNow returns early for a root whose destruction has already begun; without this
        // step the loop would meet the same root forever.
        if (!scene.roots_.empty() && scene.roots_.front().get() == &root)
            graveyard_.push_back(TakeOwnershipOf(root));  // already being destroyed: just drop it
    }
}

// ---- templates -------------------------------------------------------------

void Runtime::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

bool Runtime::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

// Names come out in the map's sorted order, not in the order of registration.
std::vector<std::string> Runtime::TemplateNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : templates_) out.push_back(name);
    return out;
}

GameObject* Runtime::Instantiate(std::string_view templateName, Transform* parent) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::Error("No template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    // Raised before the root is created, so that nothing in the new tree wakes before the builder
    // is done.
    ++batchDepth_;
    GameObject* root = GameObject::Create(std::string(templateName) + "(Clone)", parent);
    Contain("template builder", templateName, [&] { it->second(*root); });
    --batchDepth_;
    // Only the outermost batch wakes components. A template built inside another goes from depth 1
    // to 2 and back to 1, so it returns with its components still asleep, and the outer call wakes
    // them at 0.
    if (batchDepth_ == 0) {
        auto queue = std::move(awakeQueue_);
        awakeQueue_.clear();
        for (auto& ref : queue)
            if (Component* c = ref.Get(); c && c->gameObject_->activeInHierarchy()) Awaken(*c);
    }
    return root->IsAlive() ? root : nullptr;
}

GameObject* Runtime::Instantiate(std::string_view templateName, Vector3 position, Transform* parent) {
    GameObject* go = Instantiate(templateName, parent);
    // Outside a batch, the Awake hooks have already run by now and saw the position the builder
    // left.
    if (go) go->transform().SetPosition(position);
    return go;
}

// ---- application notices --------------------------------------------------

void Runtime::ForEachAwakeActive(const std::function<void(Component&)>& fn) {
    const std::vector<Slot>& items = lists_[kAwake].items;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i].component;
        if (c && c->gameObject_->activeInHierarchy()) fn(*c);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachAwakeActive(
        [paused](Component& c) { Contain(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}
void Runtime::SendApplicationFocus(bool focused) {
    ForEachAwakeActive(
        [focused](Component& c) { Contain(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Runtime::Shutdown() {
    if (quitting_) return;
    // Sent before the flags are set, so IsQuitting is still false inside OnApplicationQuit but
    // true during the teardown that follows.
    ForEachAwakeActive([](Component& c) { Contain(c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
    quitting_ = true;
    unloading_ = true;
    for (auto* scene : {active_.get(), persistent_.get()}) DestroyAllRoots(*scene);
    CompactRoutines();
    graveyard_.clear();
}

// ---- hooks and queries ----------------------------------------------------

int Runtime::AddFixedStepHook(std::function<void()> hook) {
    // Both hook lists draw from one counter, so an id is in one list at most and RemoveHook can
    // search both.
    int id = nextHookId_++;
    fixedHooks_.emplace_back(id, std::move(hook));
    return id;
}
int Runtime::AddFrameEndHook(std::function<void()> hook) {
    int id = nextHookId_++;
    frameEndHooks_.emplace_back(id, std::move(hook));
    return id;
}
void Runtime::RemoveHook(int id) {
    for (auto* list : {&fixedHooks_, &frameEndHooks_})
        list->erase(std::remove_if(list->begin(), list->end(), [id](auto& h) { return h.first == id; }), list->end());
}

void Runtime::ForEachObjectUntil(const std::function<bool(GameObject&)>& fn) {
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        // A dead object hides its whole subtree from the walk. A true result from fn is passed up
        // through every level and also ends the loop over scenes.
        if (!g.IsAlive()) return false;
        if (fn(g)) return true;
        auto& kids = g.transform().Children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (walk(*kids[i])) return true;
        return false;
    };
    for (auto* scene : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < scene->roots_.size(); ++i)
            if (walk(*scene->roots_[i])) return;
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    ForEachObjectUntil([&](GameObject& g) {
        if (includeInactive || g.activeInHierarchy()) fn(g);
        return false;
    });
}

// ---- routines --------------------------------------------------------------

// A component may run routines from its Awake on: enabled and on an active
// object, even before OnEnable has marked it active and enabled.
bool Runtime::CanRunRoutines(const Component& c) {
    return c.IsAlive() && !c.destroyQueued_ && c.enabled_ && c.gameObject_->activeInHierarchy();
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    if (!CanRunRoutines(owner)) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().Name() +
                     "' is inactive!");
        return {};
    }
    if (!routine.Valid()) return {};
    uint64_t id = nextRoutineId_++;
    // The routine begins inside this call, before it has an entry. If it finishes at once or its
    // owner can no longer run routines, it is not stored, and the returned id matches nothing, so
    // stopping it has no effect.
    routine.Begin();
    if (routine.Done() || !CanRunRoutines(owner)) return {id};
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{id, &owner, std::move(routine)}));
    owner.routineCount_++;
    return {id};
}

void Runtime::StopRoutine(uint64_t id) {
    for (auto& e : routines_)
        if (e->id == id && !e->dead) {
            // Only marked here, because a routine may stop itself while TickRoutines is stepping
            // it; erasing the entry then would destroy running code. Outside a tick it is removed
            // at once.
            e->dead = true;
            e->owner->routineCount_--;
        }
    if (!tickingRoutines_) CompactRoutines();
}

void Runtime::StopRoutinesOf(Component& owner) {
    // The count saves searching the list for the many owners without routines.
    if (owner.routineCount_ == 0) return;
    for (auto& e : routines_)
        if (e->owner == &owner && !e->dead) e->dead = true;
    owner.routineCount_ = 0;
    if (!tickingRoutines_) CompactRoutines();
}

void Runtime::TickRoutines() {
    tickingRoutines_ = true;
    // Routines started during the tick lie past n and get their first Step next frame. Entries are
    // held by pointer, so e stays valid if the vector grows.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead) continue;
        // A step may stop its own routine, which already lowers the owner's count; testing dead
        // again avoids lowering it twice.
        if (!e->routine.Step() && !e->dead) {
            e->dead = true;
            e->owner->routineCount_--;
        }
    }
    tickingRoutines_ = false;
    CompactRoutines();
}

void Runtime::CompactRoutines() {
    if (tickingRoutines_) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e->dead; }),
                    routines_.end());
}

// Skips dead entries, which can remain in the list while a tick is under way.
size_t Runtime::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->dead; }));
}

}  // namespace Engine
