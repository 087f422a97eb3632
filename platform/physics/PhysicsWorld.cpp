#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Contain.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

using Pair = std::pair<int64_t, int64_t>;

// Box2D rejects degenerate shapes; a zero-size collider becomes this small.
constexpr float kMinExtent = 1e-4f;

Pair Key(const Collider2D& a, const Collider2D& b) { return std::minmax(a.InstanceId(), b.InstanceId()); }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

bool InMask(const Collider2D& c, int layerMask) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

std::vector<std::pair<Runtime*, std::weak_ptr<PhysicsWorld>>>& Registry() {
    // Never destroyed: colliders of a static runtime may leave during exit.
    static auto* worlds = new std::vector<std::pair<Runtime*, std::weak_ptr<PhysicsWorld>>>();
    return *worlds;
}

enum class Kind { Enter, Stay, Exit };

Component::Hook HookOf(Kind kind) {
    switch (kind) {
        case Kind::Enter:
            return Component::kTriggerEnterHook;
        case Kind::Stay:
            return Component::kTriggerStayHook;
        case Kind::Exit:
            break;
    }
    return Component::kTriggerExitHook;
}

// The components of one object that handle each kind, as of its components
// version; shared so a delivery in progress keeps the list it walks when a
// handler changes the object's components and the list is rebuilt.
struct Targets {
    uint32_t version = 0;
    std::array<std::vector<Ref<Component>>, 3> byKind;
};

void Call(Component& c, Collider2D& other, Kind kind) {
    switch (kind) {
        case Kind::Enter:
            Contain(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
            break;
        case Kind::Stay:
            Contain(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(other); });
            break;
        case Kind::Exit:
            Contain(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
            break;
    }
}

std::shared_ptr<Targets> BuildTargets(const GameObject& go) {
    auto t = std::make_shared<Targets>();
    t->version = go.ComponentsVersion();
    for (Kind kind : {Kind::Enter, Kind::Stay, Kind::Exit})
        for (auto& c : go.Components())
            if (c->HasHook(HookOf(kind)) && c->IsAlive()) t->byKind[static_cast<size_t>(kind)].emplace_back(c.get());
    return t;
}

// Deliver with the targets fixed beforehand; selfRef and otherRef are the
// pair's own handles (kept by the contact while handlers run).
void DeliverTo(const Targets& targets, const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef, Kind kind) {
    const auto& list = targets.byKind[static_cast<size_t>(kind)];
    for (const Ref<Component>& target : list) {
        if (!selfRef || !otherRef) return;
        if (Component* c = target.Get()) Call(*c, *otherRef.Get(), kind);
    }
}

// Asks for the memory at p ahead of its use: the per-step passes walk
// thousands of objects spread over the heap.
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

void Deliver(Collider2D& self, Collider2D& other, Kind kind) {
    // Handlers may add components: the targets are fixed first, on the
    // stack when few (this runs for every touching pair each step). Only
    // components whose type handles this kind are targets.
    const Component::Hook hook = HookOf(kind);
    if (!self.gameObject().AnyHas(hook)) return;
    const auto& components = self.gameObject().Components();
    size_t handlers = 0;
    for (auto& c : components)
        if (c->HasHook(hook)) ++handlers;
    if (handlers == 0) return;
    const Ref<Collider2D> selfRef(&self), otherRef(&other);
    constexpr size_t kInline = 16;
    std::array<Ref<Component>, kInline> inlineTargets;
    std::vector<Ref<Component>> heapTargets;
    size_t count = 0;
    if (handlers > kInline) heapTargets.reserve(handlers);
    for (auto& c : components) {
        if (!c->HasHook(hook) || !c->IsAlive()) continue;
        if (handlers > kInline)
            heapTargets.emplace_back(c.get());
        else
            inlineTargets[count] = Ref<Component>(c.get());
        ++count;
    }
    const std::span<Ref<Component>> targets = handlers > kInline
                                                  ? std::span<Ref<Component>>(heapTargets)
                                                  : std::span<Ref<Component>>(inlineTargets.data(), count);
    for (auto& target : targets) {
        if (!selfRef || !otherRef) return;
        if (Component* c = target.Get()) Call(*c, other, kind);
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    // A collider's shape and place as last synced. Bodies are not simulated
    // (colliders only follow their transforms), so a tree of bounds and the
    // shapes are all the overlap tests need.
    struct Entry {
        Collider2D* collider = nullptr;  // nullptr: a free slot
        int32_t proxy = b2_nullNode;
        ColliderShape2D shape;
        b2Transform xf{b2Vec2(0, 0), b2Rot(0)};
        b2CircleShape circle;
        std::unique_ptr<b2PolygonShape> box;
        std::shared_ptr<Targets> targets;  // of the collider's object, built at its first delivery
        const b2Shape& Shape() const {
            if (box) return *box;
            return circle;
        }
        // Frees the slot field by field (a whole-struct move trips a false
        // maybe-uninitialized warning in sanitizer builds).
        void Clear() {
            collider = nullptr;
            proxy = b2_nullNode;
            shape = ColliderShape2D{};
            box.reset();
            targets.reset();
        }
    };
    // What the pair search reads of a slot, kept apart from the shapes in one
    // packed array: the search walks every sensor's neighbours each step.
    struct Hot {
        b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};  // exact bounds at the entry's xf
        b2Vec2 centre{0, 0};
        float radius = 0;  // circles only
        bool live = false;
        bool circle = false;
        bool sensor = false;
        const GameObject* owner = nullptr;  // the collider's object and instance id, kept at hand
        int64_t id = 0;
    };
    // Touching pair; a has the lower instance id. An ended pair stays in
    // touching (sorted by key) until the next step rebuilds it.
    struct Contact {
        Pair key;
        Ref<Collider2D> a, b;
        uint32_t slotA = 0, slotB = 0;  // where a and b were when the pair began
        bool ended = false;
    };
    // A pair seen overlapping this step, before it is matched with touching.
    struct Sighting {
        Pair key;
        Collider2D* lo;
        Collider2D* hi;
        uint32_t slotLo, slotHi;
    };
    struct Collect {
        const b2DynamicTree* tree = nullptr;
        std::vector<size_t>* found = nullptr;
        bool QueryCallback(int32_t proxy) {
            found->push_back(reinterpret_cast<uintptr_t>(tree->GetUserData(proxy)));
            return true;
        }
    };

    explicit Impl(Runtime& rt) : runtime(rt) {}

    void BuildShape(Entry& e) {
        if (e.shape.circle) {
            e.box.reset();
            e.circle.m_radius = std::max(e.shape.radius, kMinExtent);
        } else {
            if (!e.box) e.box = std::make_unique<b2PolygonShape>();
            e.box->SetAsBox(std::max(e.shape.halfSize.x, kMinExtent), std::max(e.shape.halfSize.y, kMinExtent));
            e.box->m_radius = 0;  // exact edges, no skin
        }
    }

    void Place(Entry& e, size_t slot) {
        Hot& h = hot[slot];
        e.xf.Set(ToB2(e.shape.centre), e.shape.angle);
        e.Shape().ComputeAABB(&h.aabb, e.xf, 0);
        h.centre = e.xf.p;
        h.circle = e.shape.circle;
        h.radius = e.circle.m_radius;
        if (e.proxy == b2_nullNode)
            e.proxy = tree.CreateProxy(h.aabb, reinterpret_cast<void*>(static_cast<uintptr_t>(slot)));
        else
            tree.MoveProxy(e.proxy, h.aabb, b2Vec2_zero);
    }

    void Sync(Entry& e, size_t slot) {
        const ColliderShape2D s = e.collider->WorldShape();
        hot[slot].sensor = e.collider->isTrigger;
        const bool reshape = s.circle != e.shape.circle || s.halfSize != e.shape.halfSize || s.radius != e.shape.radius;
        const bool moved = s.centre != e.shape.centre || s.angle != e.shape.angle;
        e.shape = s;
        if (reshape) BuildShape(e);
        if (moved || reshape) Place(e, slot);
    }

    // Colliders, their objects and their parents' transforms are fetched a
    // few slots ahead, each stage reading what the one before brought in.
    void SyncAll() {
        constexpr size_t kCollider = 12, kObject = 8, kParent = 4;
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kCollider < n)
                if (const Collider2D* c = entries[i + kCollider].collider) {
                    Prefetch(c);
                    Prefetch(reinterpret_cast<const char*>(c) + 64);
                }
            if (i + kObject < n)
                if (const Collider2D* c = entries[i + kObject].collider) {
                    Prefetch(&c->transform());
                    Prefetch(reinterpret_cast<const char*>(&c->transform()) + 64);
                }
            if (i + kParent < n)
                if (const Collider2D* c = entries[i + kParent].collider)
                    if (const Transform* p = c->transform().parent()) {
                        Prefetch(p);
                        Prefetch(reinterpret_cast<const char*>(p) + 64);
                    }
            if (entries[i].collider) Sync(entries[i], i);
        }
    }

    // Box2D's overlap test (shapes closer than 10 epsilon), without its
    // general distance routine when both are circles.
    bool Overlap(size_t x, size_t y) const {
        const Hot& a = hot[x];
        const Hot& b = hot[y];
        if (a.circle && b.circle) {
            const float d = b2Distance(a.centre, b.centre) - a.radius - b.radius;
            return d < 10.0f * b2_epsilon;
        }
        return b2TestOverlap(&entries[x].Shape(), 0, &entries[y].Shape(), 0, entries[x].xf, entries[y].xf);
    }

    // Slots of the entries whose tree bounds meet the box, in no set order.
    std::vector<size_t>& Query(const b2AABB& box) {
        queried.clear();
        Collect collect{&tree, &queried};
        tree.Query(&collect, box);
        return queried;
    }

    static std::vector<Collider2D*> Ordered(std::vector<Collider2D*> out) {
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->InstanceId() < y->InstanceId(); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Fills seen with this step's overlapping pairs, sorted by key.
    void FindContacts() {
        seen.clear();
        for (size_t i = 0; i < hot.size(); ++i) {
            const Hot& e = hot[i];
            if (!e.live || !e.sensor) continue;
            for (size_t slot : Query(e.aabb)) {
                const Hot& o = hot[slot];
                if (o.owner == e.owner) continue;  // itself, or another collider of its object
                // Two sensors find each other twice (the tree holds bounds a
                // little larger than exact): the lower slot keeps the pair.
                if (o.sensor && slot < i) continue;
                const Pair key = std::minmax(e.id, o.id);
                if (!ignored.empty() && ignored.contains(key)) continue;
                if (!Overlap(i, slot)) continue;
                const auto si = static_cast<uint32_t>(i), so = static_cast<uint32_t>(slot);
                if (e.id < o.id)
                    seen.push_back({key, entries[i].collider, entries[slot].collider, si, so});
                else
                    seen.push_back({key, entries[slot].collider, entries[i].collider, so, si});
            }
        }
        std::sort(seen.begin(), seen.end(), [](const Sighting& x, const Sighting& y) { return x.key < y.key; });
        seen.erase(
            std::unique(seen.begin(), seen.end(), [](const Sighting& x, const Sighting& y) { return x.key == y.key; }),
            seen.end());
    }

    // Delivers to the collider's object through the targets kept in its
    // slot, or (the slot moved on to another collider) by a search.
    void DeliverAt(uint32_t slot, const Ref<Collider2D>& self, const Ref<Collider2D>& other, Kind kind) {
        const GameObject& go = self->gameObject();
        if (!go.AnyHas(HookOf(kind))) return;
        if (slot >= entries.size() || entries[slot].collider != self.Get()) {
            Deliver(*self, *other, kind);
            return;
        }
        std::shared_ptr<Targets>& kept = entries[slot].targets;
        if (!kept || kept->version != go.ComponentsVersion()) kept = BuildTargets(go);
        if (kept->byKind[static_cast<size_t>(kind)].empty()) return;
        const std::shared_ptr<Targets> targets = kept;  // entries may grow while handlers run
        DeliverTo(*targets, self, other, kind);
    }

    // The live touching pair with this key, or nullptr.
    Contact* Touching(const Pair& key) {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Contact& c, const Pair& k) { return c.key < k; });
        return it != touching.end() && it->key == key && !it->ended ? &*it : nullptr;
    }

    // Both directions of every touching pair, sorted; built on the first
    // removal after a step, as most steps remove nothing.
    const std::vector<Pair>& Partners() {
        if (partnersValid) return partners;
        partners.clear();
        for (const Contact& c : touching) {
            partners.push_back(c.key);
            partners.emplace_back(c.key.second, c.key.first);
        }
        std::sort(partners.begin(), partners.end());
        partnersValid = true;
        return partners;
    }

    Runtime& runtime;
    b2DynamicTree tree;
    std::vector<Entry> entries;                  // by slot; a slot is kept while its collider is in
    std::vector<Hot> hot;                        // by slot, beside entries
    std::vector<size_t> freeSlots;               // reused by the next Add
    std::unordered_map<int64_t, size_t> slotOf;  // instance id -> slot
    std::vector<size_t> queried;                 // scratch of Query
    std::set<Pair> ignored;
    std::vector<Contact> touching;  // sorted by key
    std::vector<Contact> previous;  // last step's touching while its exits are delivered
    std::vector<Sighting> seen;     // scratch of FindContacts, kept for its capacity
    std::vector<Pair> partners;     // (id, touching id), sorted; see Partners()
    bool partnersValid = false;
};

std::shared_ptr<PhysicsWorld> PhysicsWorld::For(Runtime& runtime, bool create) {
    auto& worlds = Registry();
    std::erase_if(worlds, [](auto& w) { return w.second.expired(); });
    for (auto& [rt, world] : worlds)
        if (rt == &runtime) return world.lock();
    if (!create) return nullptr;
    auto world = std::make_shared<PhysicsWorld>(runtime);
    worlds.emplace_back(&runtime, world);
    // The hook owns the world: it goes when the runtime does.
    runtime.AddFixedStepHook([world] { world->FixedStep(); });
    return world;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider2D& collider) {
    auto [it, added] = impl_->slotOf.try_emplace(collider.InstanceId(), impl_->entries.size());
    collider.world_ = weak_from_this();
    if (!added) return;
    size_t slot = it->second;
    if (!impl_->freeSlots.empty()) {
        slot = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
        it->second = slot;
    } else {
        impl_->entries.emplace_back();
        impl_->hot.emplace_back();
    }
    Impl::Entry& e = impl_->entries[slot];
    Impl::Hot& h = impl_->hot[slot];
    e.collider = &collider;
    h.live = true;
    h.id = collider.InstanceId();
    h.owner = &collider.gameObject();
    h.sensor = collider.isTrigger;
    e.shape = collider.WorldShape();
    impl_->BuildShape(e);
    impl_->Place(e, slot);
}

void PhysicsWorld::Remove(Collider2D& collider, Notify notify) {
    collider.world_.reset();
    const int64_t id = collider.InstanceId();
    auto it = impl_->slotOf.find(id);
    if (it == impl_->slotOf.end()) return;
    Impl::Entry& e = impl_->entries[it->second];
    impl_->tree.DestroyProxy(e.proxy);
    e.Clear();
    impl_->hot[it->second] = Impl::Hot{};
    impl_->freeSlots.push_back(it->second);
    impl_->slotOf.erase(it);

    std::vector<Impl::Contact> ended;
    const std::vector<Pair>& partners = impl_->Partners();
    auto first = std::lower_bound(partners.begin(), partners.end(), Pair{id, std::numeric_limits<int64_t>::min()});
    for (auto p = first; p != partners.end() && p->first == id; ++p) {
        if (Impl::Contact* c = impl_->Touching(std::minmax(id, p->second))) {
            c->ended = true;
            ended.push_back(*c);
        }
    }
    std::sort(ended.begin(), ended.end(), [](const Impl::Contact& x, const Impl::Contact& y) { return x.key < y.key; });
    if (notify == Notify::None || impl_->runtime.IsUnloading()) return;
    for (auto& contact : ended) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        if (!a || !b) continue;
        if (notify == Notify::Both || a != &collider) Deliver(*a, *b, Kind::Exit);
        if ((notify == Notify::Both || b != &collider) && contact.a && contact.b) Deliver(*b, *a, Kind::Exit);
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) { std::erase(bodies_, &body); }

void PhysicsWorld::FixedStep() {
    // A body's step cannot add or remove bodies: iterate a copy all the same.
    const std::vector<Rigidbody2D*> bodies = bodies_;
    for (Rigidbody2D* body : bodies)
        if (std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) body->Step();
    impl_->SyncAll();
    impl_->FindContacts();

    // Merge last step's pairs with this step's sightings, both sorted: a pair
    // that stays keeps its handles, an exit is read from previous.
    struct Event {
        Kind kind;
        bool exit;  // index into previous, else into touching
        size_t index;
    };
    std::vector<Event> events;
    std::swap(impl_->touching, impl_->previous);
    std::vector<Impl::Contact>& old = impl_->previous;
    std::vector<Impl::Contact>& next = impl_->touching;
    const std::vector<Impl::Sighting>& now = impl_->seen;
    next.clear();
    events.reserve(now.size());
    size_t o = 0, c = 0;
    while (o < old.size() || c < now.size()) {
        if (o < old.size() && old[o].ended) {
            ++o;
        } else if (c == now.size() || (o < old.size() && old[o].key < now[c].key)) {
            events.push_back({Kind::Exit, true, o++});
        } else if (o == old.size() || now[c].key < old[o].key) {
            events.push_back({Kind::Enter, false, next.size()});
            next.push_back(
                {now[c].key, Ref<Collider2D>(now[c].lo), Ref<Collider2D>(now[c].hi), now[c].slotLo, now[c].slotHi});
            ++c;
        } else {
            events.push_back({Kind::Stay, false, next.size()});
            next.push_back(std::move(old[o]));
            ++o;
            ++c;
        }
    }
    impl_->partnersValid = false;

    // Handlers may end pairs (marked in touching) but never add any, so the
    // indices hold.
    auto contactOf = [this](const Event& ev) -> const Impl::Contact& {
        return ev.exit ? impl_->previous[ev.index] : impl_->touching[ev.index];
    };
    // What a delivery reads first (the pair's handles, colliders, objects and
    // kept targets) is fetched a few pairs ahead, in two stages.
    constexpr size_t kCells = 8, kObjects = 4;
    for (size_t i = 0; i < events.size(); ++i) {
        if (i + kCells < events.size()) {
            const Impl::Contact& ahead = contactOf(events[i + kCells]);
            Prefetch(ahead.a.Cell().get());
            Prefetch(ahead.b.Cell().get());
        }
        if (i + kObjects < events.size()) {
            const Impl::Contact& ahead = contactOf(events[i + kObjects]);
            for (const auto& [ref, slot] : {std::pair{&ahead.a, ahead.slotA}, std::pair{&ahead.b, ahead.slotB}}) {
                if (const Collider2D* collider = ref->Get()) Prefetch(reinterpret_cast<const char*>(collider) + 64);
                if (slot < impl_->entries.size()) Prefetch(impl_->entries[slot].targets.get());
            }
        }
        const Event& ev = events[i];
        const Impl::Contact& contact = contactOf(ev);
        // A pair that ended inside an earlier handler has had its exit.
        if (!ev.exit && contact.ended) continue;
        if (!contact.a || !contact.b) continue;
        impl_->DeliverAt(contact.slotA, contact.a, contact.b, ev.kind);
        if (contact.a && contact.b) impl_->DeliverAt(contact.slotB, contact.b, contact.a, ev.kind);
    }
}

void PhysicsWorld::SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (&a == &b) return;
    if (ignore)
        impl_->ignored.insert(Key(a, b));
    else
        impl_->ignored.erase(Key(a, b));
}

bool PhysicsWorld::IsIgnored(const Collider2D& a, const Collider2D& b) const {
    return impl_->ignored.contains(Key(a, b));
}

void PhysicsWorld::ForgetIgnored(const Collider2D& collider) {
    const int64_t id = collider.InstanceId();
    std::erase_if(impl_->ignored, [id](const Pair& p) { return p.first == id || p.second == id; });
}

size_t PhysicsWorld::IgnoredPairCount() const { return impl_->ignored.size(); }

void PhysicsWorld::ClearIgnored() { impl_->ignored.clear(); }

namespace {

// The colliders in the mask whose shapes overlap the probe placed at `at`,
// looked up within `half` extents around it.
template <class WorldImpl>
std::vector<Collider2D*> ShapeQuery(WorldImpl& impl, const b2Shape& probe, const b2Transform& at, b2Vec2 half,
                                    int layerMask) {
    b2AABB box;
    box.lowerBound = at.p - half;
    box.upperBound = at.p + half;
    std::vector<Collider2D*> out;
    for (size_t slot : impl.Query(box)) {
        const auto& e = impl.entries[slot];
        if (InMask(*e.collider, layerMask) && b2TestOverlap(&probe, 0, &e.Shape(), 0, at, e.xf))
            out.push_back(e.collider);
    }
    return WorldImpl::Ordered(std::move(out));
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    impl_->SyncAll();
    b2CircleShape probe;
    probe.m_radius = std::max(radius, 0.f);
    const b2Transform at(ToB2(centre), b2Rot(0));
    return ShapeQuery(*impl_, probe, at, b2Vec2(probe.m_radius, probe.m_radius), layerMask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    impl_->SyncAll();
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(kMinExtent, kMinExtent);
    box.upperBound = ToB2(point) + b2Vec2(kMinExtent, kMinExtent);
    std::vector<Collider2D*> out;
    for (size_t slot : impl_->Query(box)) {
        const Impl::Entry& e = impl_->entries[slot];
        if (InMask(*e.collider, layerMask) && e.Shape().TestPoint(e.xf, ToB2(point))) out.push_back(e.collider);
    }
    return Impl::Ordered(std::move(out));
}

std::vector<Collider2D*> PhysicsWorld::OverlapArea(Vector2 a, Vector2 b, int layerMask) {
    impl_->SyncAll();
    const b2Vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
    const b2Vec2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
    const b2Vec2 half(std::max((hi.x - lo.x) / 2, kMinExtent), std::max((hi.y - lo.y) / 2, kMinExtent));
    b2PolygonShape probe;
    probe.SetAsBox(half.x, half.y);
    const b2Transform at(b2Vec2((lo.x + hi.x) / 2, (lo.y + hi.y) / 2), b2Rot(0));
    return ShapeQuery(*impl_, probe, at, half, layerMask);
}

}  // namespace Engine
