#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Contain.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace Engine {
namespace {

using Pair = std::pair<int64_t, int64_t>;

// Box2D rejects degenerate shapes; a zero-size collider becomes this small.
constexpr float kMinExtent = 1e-4f;

Pair Key(const Collider2D& a, const Collider2D& b) { return std::minmax(a.InstanceId(), b.InstanceId()); }

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool InMask(const Collider2D& c, int layerMask) {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

std::vector<std::pair<Runtime*, std::weak_ptr<PhysicsWorld>>>& Registry() {
    // Never destroyed: colliders of a static runtime may leave during exit.
    static auto* worlds = new std::vector<std::pair<Runtime*, std::weak_ptr<PhysicsWorld>>>();
    return *worlds;
}

enum class Kind { Enter, Stay, Exit };

void Deliver(Collider2D& self, Collider2D& other, Kind kind) {
    const Ref<Collider2D> selfRef(&self), otherRef(&other);
    std::vector<Ref<Component>> targets;
    for (auto& c : self.gameObject().Components())
        if (c->IsAlive()) targets.emplace_back(c.get());
    for (auto& target : targets) {
        if (!selfRef || !otherRef) return;
        Component* c = target.Get();
        if (!c) continue;
        switch (kind) {
            case Kind::Enter:
                Contain(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
                break;
            case Kind::Stay:
                Contain(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
                break;
            case Kind::Exit:
                Contain(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
                break;
        }
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        ColliderShape2D shape;
        bool sensor = false;
    };
    // Touching pair; a has the lower instance id. An ended pair stays in
    // touching (sorted by key) until the next step rebuilds it.
    struct Contact {
        Pair key;
        Ref<Collider2D> a, b;
        bool ended = false;
    };

    explicit Impl(Runtime& rt) : runtime(rt) {}

    void BuildFixture(Entry& e) {
        if (e.fixture) e.body->DestroyFixture(e.fixture);
        b2FixtureDef def;
        def.isSensor = e.sensor;
        def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
        b2CircleShape circle;
        b2PolygonShape box;
        if (e.shape.circle) {
            circle.m_radius = std::max(e.shape.radius, kMinExtent);
            def.shape = &circle;
        } else {
            box.SetAsBox(std::max(e.shape.halfSize.x, kMinExtent), std::max(e.shape.halfSize.y, kMinExtent));
            box.m_radius = 0;  // exact edges, no skin
            def.shape = &box;
        }
        e.fixture = e.body->CreateFixture(&def);
    }

    void Sync(Entry& e) {
        const ColliderShape2D s = e.collider->WorldShape();
        const bool sensor = e.collider->isTrigger;
        const bool reshape = s.circle != e.shape.circle || s.halfSize != e.shape.halfSize ||
                             s.radius != e.shape.radius || sensor != e.sensor || !e.fixture;
        const bool moved = s.centre != e.shape.centre || s.angle != e.shape.angle;
        e.shape = s;
        e.sensor = sensor;
        if (moved) e.body->SetTransform(ToB2(s.centre), s.angle);
        if (reshape) BuildFixture(e);
    }

    void SyncAll() {
        for (auto& [id, e] : entries) Sync(e);
    }

    std::vector<b2Fixture*> Query(Vector2 lo, Vector2 hi) {
        Collect collect;
        b2AABB box;
        box.lowerBound = ToB2(lo);
        box.upperBound = ToB2(hi);
        world.QueryAABB(&collect, box);
        return std::move(collect.found);
    }

    static std::vector<Collider2D*> Ordered(std::vector<Collider2D*> out) {
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->InstanceId() < y->InstanceId(); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Fills found with this step's touching pairs, sorted by key.
    void FindContacts() {
        found.clear();
        for (auto& [id, e] : entries) {
            if (!e.sensor) continue;
            const b2AABB box = e.fixture->GetAABB(0);
            for (b2Fixture* f : Query({box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y})) {
                Collider2D* other = ColliderOf(f);
                if (other == e.collider || &other->gameObject() == &e.collider->gameObject()) continue;
                const Pair key = Key(*e.collider, *other);
                if (ignored.contains(key)) continue;
                if (!b2TestOverlap(e.fixture->GetShape(), 0, f->GetShape(), 0, e.body->GetTransform(),
                                   f->GetBody()->GetTransform()))
                    continue;
                Collider2D* lo = e.collider->InstanceId() < other->InstanceId() ? e.collider : other;
                Collider2D* hi = lo == e.collider ? other : e.collider;
                found.push_back({key, Ref<Collider2D>(lo), Ref<Collider2D>(hi)});
            }
        }
        // Two sensors see each other twice; both sightings hold the same pair.
        std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
        found.erase(
            std::unique(found.begin(), found.end(), [](const Contact& x, const Contact& y) { return x.key == y.key; }),
            found.end());
    }

    // The live touching pair with this key, or nullptr.
    Contact* Touching(const Pair& key) {
        auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                   [](const Contact& c, const Pair& k) { return c.key < k; });
        return it != touching.end() && it->key == key && !it->ended ? &*it : nullptr;
    }

    void IndexPartners() {
        for (auto& [id, list] : partners) list.clear();
        for (const Contact& c : touching) {
            partners[c.key.first].push_back(c.key.second);
            partners[c.key.second].push_back(c.key.first);
        }
        std::erase_if(partners, [](auto& p) { return p.second.empty(); });
    }

    Runtime& runtime;
    b2World world{b2Vec2(0.f, 0.f)};
    std::map<int64_t, Entry> entries;  // by instance id: creation order
    std::set<Pair> ignored;
    std::vector<Contact> touching;                               // sorted by key
    std::vector<Contact> found;                                  // scratch of FindContacts, kept for its capacity
    std::unordered_map<int64_t, std::vector<int64_t>> partners;  // instance id -> touching ids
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
    auto [it, added] = impl_->entries.try_emplace(collider.InstanceId());
    collider.world_ = weak_from_this();
    if (!added) return;
    Impl::Entry& e = it->second;
    e.collider = &collider;
    e.shape = collider.WorldShape();
    e.sensor = collider.isTrigger;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = ToB2(e.shape.centre);
    def.angle = e.shape.angle;
    e.body = impl_->world.CreateBody(&def);
    impl_->BuildFixture(e);
}

void PhysicsWorld::Remove(Collider2D& collider, Notify notify) {
    collider.world_.reset();
    auto it = impl_->entries.find(collider.InstanceId());
    if (it == impl_->entries.end()) return;
    impl_->world.DestroyBody(it->second.body);
    impl_->entries.erase(it);

    std::vector<Impl::Contact> ended;
    const int64_t id = collider.InstanceId();
    if (auto node = impl_->partners.extract(id)) {
        for (int64_t other : node.mapped()) {
            if (Impl::Contact* c = impl_->Touching(std::minmax(id, other))) {
                c->ended = true;
                ended.push_back(*c);
            }
            if (auto p = impl_->partners.find(other); p != impl_->partners.end()) std::erase(p->second, id);
        }
        std::sort(ended.begin(), ended.end(),
                  [](const Impl::Contact& x, const Impl::Contact& y) { return x.key < y.key; });
    }
    if (notify == Notify::None || impl_->runtime.IsUnloading()) return;
    for (auto& contact : ended) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        if (!a || !b) continue;
        if (notify == Notify::Both || a != &collider) Deliver(*a, *b, Kind::Exit);
        if ((notify == Notify::Both || b != &collider) && contact.a && contact.b) Deliver(*b, *a, Kind::Exit);
    }
}

void PhysicsWorld::FixedStep() {
    impl_->SyncAll();
    impl_->world.Step(Time::FixedDeltaTime(), 1, 1);
    impl_->FindContacts();
    const std::vector<Impl::Contact>& now = impl_->found;

    struct Event {
        Kind kind;
        Impl::Contact contact;
    };
    std::vector<Event> events;
    events.reserve(now.size());
    auto old = impl_->touching.begin();
    auto cur = now.begin();
    while (old != impl_->touching.end() || cur != now.end()) {
        if (old != impl_->touching.end() && old->ended) {
            ++old;
        } else if (cur == now.end() || (old != impl_->touching.end() && old->key < cur->key)) {
            events.push_back({Kind::Exit, *old});
            ++old;
        } else if (old == impl_->touching.end() || cur->key < old->key) {
            events.push_back({Kind::Enter, *cur});
            ++cur;
        } else {
            events.push_back({Kind::Stay, *cur});
            ++old;
            ++cur;
        }
    }
    std::swap(impl_->touching, impl_->found);
    impl_->IndexPartners();

    for (auto& ev : events) {
        // A pair that ended inside an earlier handler has had its exit.
        if (ev.kind != Kind::Exit && !impl_->Touching(ev.contact.key)) continue;
        Collider2D* a = ev.contact.a.Get();
        Collider2D* b = ev.contact.b.Get();
        if (!a || !b) continue;
        Deliver(*a, *b, ev.kind);
        if (ev.contact.a && ev.contact.b) Deliver(*b, *a, ev.kind);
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

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 centre, float radius, int layerMask) {
    impl_->SyncAll();
    b2CircleShape probe;
    probe.m_radius = std::max(radius, 0.f);
    const b2Transform at(ToB2(centre), b2Rot(0));
    const Vector2 r{probe.m_radius, probe.m_radius};
    std::vector<Collider2D*> out;
    for (b2Fixture* f : impl_->Query(centre - r, centre + r)) {
        Collider2D* c = ColliderOf(f);
        if (InMask(*c, layerMask) && b2TestOverlap(&probe, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform()))
            out.push_back(c);
    }
    return Impl::Ordered(std::move(out));
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
    impl_->SyncAll();
    const Vector2 e{kMinExtent, kMinExtent};
    std::vector<Collider2D*> out;
    for (b2Fixture* f : impl_->Query(point - e, point + e)) {
        Collider2D* c = ColliderOf(f);
        if (InMask(*c, layerMask) && f->TestPoint(ToB2(point))) out.push_back(c);
    }
    return Impl::Ordered(std::move(out));
}

}  // namespace Engine
