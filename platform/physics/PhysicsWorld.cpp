#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Contain.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <span>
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
    // What the step reads of a collider, one packed slot each: bounds, place,
    // flags and owner. The sync pass writes it from the transforms, the pair
    // search and the delivery read nothing else until a handler is called.
    struct Slot {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // world bounds grown by kMargin
        float cx = 0, cy = 0, radius = 0;              // centre; radius of circles
        uint32_t gen = 0;                              // moves on when the slot is freed
        int64_t id = 0;                                // the collider's instance id
        const GameObject* owner = nullptr;
        bool live = false;
        bool circle = false;
        bool sensor = false;
        bool large = false;  // covers too many grid cells: paired outside the grid
    };
    // The rest of a slot, read when a shape is rebuilt or a box is tested.
    struct Cold {
        Collider2D* collider = nullptr;  // nullptr: a free slot
        ColliderShape2D shape;
        b2Transform xf{b2Vec2(0, 0), b2Rot(0)};
        std::unique_ptr<b2PolygonShape> box;
        void Clear() {
            collider = nullptr;
            shape = ColliderShape2D{};
            box.reset();
        }
    };
    // What a delivery reads of a slot, one cache line each: the collider and
    // the owner's components that handle each kind, as of its components
    // version (a zone's handler of all three kinds fits inline).
    struct alignas(64) Handlers {
        static constexpr uint32_t kInline = 3;
        Collider2D* collider = nullptr;
        uint32_t version = 0;
        bool built = false;
        std::array<uint32_t, 4> from{};  // kind k's targets: [from[k], from[k + 1])
        std::array<Component*, kInline> inlineTargets{};
        std::unique_ptr<Component*[]> spilled;  // all of them, when more than kInline
        Component* const* Targets() const { return spilled ? spilled.get() : inlineTargets.data(); }
        void Clear() {
            collider = nullptr;
            built = false;
            spilled.reset();
        }
    };
    // Touching pair; a has the lower instance id. The handles answer for the
    // colliders only once a slot has moved on (its collider left the world
    // during this step); while both generations hold they are not read.
    struct Contact {
        Pair key;
        uint32_t slotA = 0, slotB = 0;
        uint32_t genA = 0, genB = 0;
        Ref<Collider2D> a, b;
        bool ended = false;
    };
    // One delivery of FixedStep: a kind and its contact (in previous for an
    // exit, else in touching).
    struct Event {
        Kind kind;
        bool exit;
        uint32_t index;
    };
    // A pair seen overlapping this step, before it is matched with touching.
    struct Sighting {
        Pair key;
        uint32_t slotLo, slotHi;
    };

    // Slots are grown by this much for the pair search: shapes closer than
    // Box2D's tolerance overlap although their exact bounds may not.
    static constexpr float kMargin = 1e-4f;
    // A slot covering more grid cells than this is tested against every slot.
    static constexpr int64_t kMaxCells = 64;

    explicit Impl(Runtime& rt) : runtime(rt) {}

    void BuildShape(Cold& c) {
        if (c.shape.circle) {
            c.box.reset();
        } else {
            if (!c.box) c.box = std::make_unique<b2PolygonShape>();
            c.box->SetAsBox(std::max(c.shape.halfSize.x, kMinExtent), std::max(c.shape.halfSize.y, kMinExtent));
            c.box->m_radius = 0;  // exact edges, no skin
        }
    }

    void Place(Cold& c, Slot& s) {
        c.xf.Set(ToB2(c.shape.centre), c.shape.angle);
        s.circle = c.shape.circle;
        s.cx = c.xf.p.x;
        s.cy = c.xf.p.y;
        b2AABB box;
        if (c.shape.circle) {
            s.radius = std::max(c.shape.radius, kMinExtent);
            box.lowerBound = c.xf.p - b2Vec2(s.radius, s.radius);
            box.upperBound = c.xf.p + b2Vec2(s.radius, s.radius);
        } else {
            s.radius = 0;
            c.box->ComputeAABB(&box, c.xf, 0);
        }
        s.minX = box.lowerBound.x - kMargin;
        s.minY = box.lowerBound.y - kMargin;
        s.maxX = box.upperBound.x + kMargin;
        s.maxY = box.upperBound.y + kMargin;
    }

    void Sync(size_t i) {
        Cold& c = cold[i];
        Slot& slot = slots[i];
        const ColliderShape2D s = c.collider->WorldShape();
        slot.sensor = c.collider->isTrigger;
        const bool reshape = s.circle != c.shape.circle || s.halfSize != c.shape.halfSize || s.radius != c.shape.radius;
        const bool moved = s.centre != c.shape.centre || s.angle != c.shape.angle;
        c.shape = s;
        if (reshape) BuildShape(c);
        if (moved || reshape) Place(c, slot);
    }

    // Colliders, their objects and their parents' transforms are fetched a
    // few slots ahead, each stage reading what the one before brought in.
    void SyncAll() {
        constexpr size_t kCollider = 12, kObject = 8, kParent = 4;
        const size_t n = cold.size();
        liveCount = 0;
        extentSum = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i + kCollider < n)
                if (const Collider2D* c = cold[i + kCollider].collider) {
                    Prefetch(c);
                    Prefetch(reinterpret_cast<const char*>(c) + 64);
                }
            if (i + kObject < n)
                if (const Collider2D* c = cold[i + kObject].collider) {
                    Prefetch(&c->transform());
                    Prefetch(reinterpret_cast<const char*>(&c->transform()) + 64);
                }
            if (i + kParent < n)
                if (const Collider2D* c = cold[i + kParent].collider)
                    if (const Transform* p = c->transform().parent()) {
                        Prefetch(p);
                        Prefetch(reinterpret_cast<const char*>(p) + 64);
                    }
            if (!cold[i].collider) continue;
            Sync(i);
            const Slot& s = slots[i];
            ++liveCount;
            extentSum += std::max(s.maxX - s.minX, s.maxY - s.minY);
        }
    }

    // Box2D's overlap test (shapes closer than 10 epsilon), without its
    // general distance routine when both are circles.
    bool Overlap(size_t x, size_t y) const {
        const Slot& a = slots[x];
        const Slot& b = slots[y];
        if (a.circle && b.circle) {
            const float d = b2Distance(b2Vec2(a.cx, a.cy), b2Vec2(b.cx, b.cy)) - a.radius - b.radius;
            return d < 10.0f * b2_epsilon;
        }
        b2CircleShape ca, cb;
        ca.m_radius = a.radius;
        cb.m_radius = b.radius;
        const b2Shape* sa = a.circle ? static_cast<const b2Shape*>(&ca) : cold[x].box.get();
        const b2Shape* sb = b.circle ? static_cast<const b2Shape*>(&cb) : cold[y].box.get();
        return b2TestOverlap(sa, 0, sb, 0, cold[x].xf, cold[y].xf);
    }

    static bool BoundsMeet(const Slot& a, const Slot& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }

    // ---- the grid ----------------------------------------------------------
    // Every slot not too large is listed in each cell its bounds cover,
    // bucketed by a hash of the cell (a counting sort into one array). A pair
    // is taken only in the cell holding the larger of its two lower corners,
    // which both cover, so it is found once however many cells they share.

    int32_t CellOf(float v) const {
        const float c = std::clamp(v * inverseCell, -1e9f, 1e9f);
        const auto i = static_cast<int32_t>(c);  // toward zero, then down
        return i - (c < static_cast<float>(i) ? 1 : 0);
    }
    uint32_t Bucket(int32_t x, int32_t y) const {
        return ((static_cast<uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(y) * 0x85EBCA77u)) & bucketMask;
    }

    // Cells of a slot's bounds, inclusive; empty for a slot not in the grid.
    struct CellRange {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };

    void BuildGrid() {
        large.clear();
        // Twice the mean extent: most slots cover one to four cells.
        const float cell =
            liveCount ? std::max(static_cast<float>(2 * extentSum / static_cast<double>(liveCount)), 1e-3f) : 1.f;
        inverseCell = 1.f / cell;
        // Cell ranges and how many entries they make.
        ranges.resize(slots.size());
        size_t entries = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            Slot& s = slots[i];
            CellRange& r = ranges[i];
            r = CellRange{};
            if (!s.live) continue;
            const bool finite =
                std::isfinite(s.minX) && std::isfinite(s.minY) && std::isfinite(s.maxX) && std::isfinite(s.maxY);
            if (finite) r = {CellOf(s.minX), CellOf(s.minY), CellOf(s.maxX), CellOf(s.maxY)};
            const int64_t cells = finite ? (int64_t{r.x1} - r.x0 + 1) * (int64_t{r.y1} - r.y0 + 1) : kMaxCells + 1;
            s.large = cells > kMaxCells;
            if (s.large) {
                r = CellRange{};
                large.push_back(static_cast<uint32_t>(i));
                continue;
            }
            entries += static_cast<size_t>(cells);
        }
        size_t buckets = 16;
        while (buckets < entries) buckets *= 2;
        bucketMask = static_cast<uint32_t>(buckets - 1);
        // Counting sort: counts, their running sums (the end of each bucket),
        // then each entry placed below its bucket's end, which leaves every
        // bucket's start behind.
        bucketStart.assign(buckets + 1, 0);
        for (const CellRange& r : ranges)
            for (int32_t y = r.y0; y <= r.y1; ++y)
                for (int32_t x = r.x0; x <= r.x1; ++x) ++bucketStart[Bucket(x, y)];
        for (size_t b = 1; b <= buckets; ++b) bucketStart[b] += bucketStart[b - 1];
        bucketItems.resize(entries);
        for (size_t i = ranges.size(); i-- > 0;) {
            const CellRange& r = ranges[i];
            for (int32_t y = r.y0; y <= r.y1; ++y)
                for (int32_t x = r.x0; x <= r.x1; ++x)
                    bucketItems[--bucketStart[Bucket(x, y)]] = static_cast<uint32_t>(i);
        }
    }

    // Adds the pair of slots i and j (i a sensor, or j one) unless ignored or
    // apart.
    void Consider(size_t i, size_t j) {
        const Slot& e = slots[i];
        const Slot& o = slots[j];
        const Pair key = std::minmax(e.id, o.id);
        if (!ignored.empty() && ignored.contains(key)) return;
        if (!Overlap(i, j)) return;
        const auto si = static_cast<uint32_t>(i), sj = static_cast<uint32_t>(j);
        if (e.id < o.id)
            seen.push_back({key, si, sj});
        else
            seen.push_back({key, sj, si});
    }

    // Fills seen with this step's overlapping pairs, sorted by key. Every
    // pair has a sensor; two sensors' pair is taken from the lower slot.
    void FindContacts() {
        seen.clear();
        BuildGrid();
        for (size_t i = 0; i < slots.size(); ++i) {
            const Slot& e = slots[i];
            if (!e.live || !e.sensor || e.large) continue;
            const CellRange re = ranges[i];
            for (int32_t y = re.y0; y <= re.y1; ++y)
                for (int32_t x = re.x0; x <= re.x1; ++x) {
                    const uint32_t b = Bucket(x, y);
                    for (uint32_t k = bucketStart[b]; k < bucketStart[b + 1]; ++k) {
                        const uint32_t j = bucketItems[k];
                        const Slot& o = slots[j];
                        if (o.owner == e.owner) continue;  // itself, or another collider of its object
                        if (o.sensor && j < i) continue;
                        if (!BoundsMeet(e, o)) continue;
                        // The cell of the larger lower corner (cells grow with
                        // the coordinate, so it is the larger first cell).
                        const CellRange& ro = ranges[j];
                        if (std::max(re.x0, ro.x0) != x || std::max(re.y0, ro.y0) != y) continue;
                        Consider(i, j);
                    }
                }
        }
        for (uint32_t l : large) {
            const Slot& e = slots[l];
            for (size_t j = 0; j < slots.size(); ++j) {
                const Slot& o = slots[j];
                if (!o.live || o.owner == e.owner) continue;
                if (o.large && j < l) continue;  // two large slots: taken from the lower
                if (!e.sensor && !o.sensor) continue;
                if (!BoundsMeet(e, o)) continue;
                Consider(l, j);
            }
        }
        std::sort(seen.begin(), seen.end(), [](const Sighting& x, const Sighting& y) { return x.key < y.key; });
    }

    static std::vector<Collider2D*> Ordered(std::vector<Collider2D*> out) {
        std::sort(out.begin(), out.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->InstanceId() < y->InstanceId(); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // ---- delivery ----------------------------------------------------------

    bool Holds(uint32_t slot, uint32_t gen) const { return slot < slots.size() && slots[slot].gen == gen; }

    // The handlers of each kind among the owner's components, kept in the
    // slot and rebuilt when its components version moves.
    [[gnu::noinline]] static void BuildTargets(Handlers& h, const GameObject& go) {
        std::vector<Component*> all;
        for (Kind kind : {Kind::Enter, Kind::Stay, Kind::Exit}) {
            h.from[static_cast<size_t>(kind)] = static_cast<uint32_t>(all.size());
            for (auto& comp : go.Components())
                if (comp->HasHook(HookOf(kind)) && comp->IsAlive()) all.push_back(comp.get());
        }
        h.from[3] = static_cast<uint32_t>(all.size());
        h.spilled.reset();
        if (all.size() > Handlers::kInline) {
            h.spilled = std::make_unique<Component*[]>(all.size());
            std::copy(all.begin(), all.end(), h.spilled.get());
        } else {
            std::copy(all.begin(), all.end(), h.inlineTargets.begin());
        }
        h.version = go.ComponentsVersion();
        h.built = true;
    }

    // Delivers kind to the components of the object of contact side self
    // (the other side's collider as the argument). While both slots and the
    // object's components stay as they were, nothing but the slots is
    // checked between handlers; once a handler changed them, the sides'
    // handles and the object's component list answer.
    void DeliverAt(const Contact& contact, bool selfIsA, Kind kind) {
        const uint32_t selfSlot = selfIsA ? contact.slotA : contact.slotB;
        const uint32_t selfGen = selfIsA ? contact.genA : contact.genB;
        const uint32_t otherSlot = selfIsA ? contact.slotB : contact.slotA;
        const uint32_t otherGen = selfIsA ? contact.genB : contact.genA;
        if (!Holds(selfSlot, selfGen) || !Holds(otherSlot, otherGen)) {
            DeliverToLeft(contact, selfIsA, kind);
            return;
        }
        Handlers& h = handlers[selfSlot];
        Collider2D* other = handlers[otherSlot].collider;
        const GameObject& go = *slots[selfSlot].owner;
        if (!h.built || h.version != go.ComponentsVersion()) BuildTargets(h, go);
        const size_t k = static_cast<size_t>(kind);
        const size_t count = h.from[k + 1] - h.from[k];
        if (count == 0) return;
        // The common case, one handler: nothing can have changed before it.
        if (count == 1) {
            Call(*h.Targets()[h.from[k]], *other, kind);
            return;
        }
        DeliverToMany(contact, selfIsA, kind, h, *other, go);
    }

    // A side left the world during this step but lives on: delivered by a
    // search of the object's components.
    [[gnu::noinline]] static void DeliverToLeft(const Contact& contact, bool selfIsA, Kind kind) {
        const Ref<Collider2D>& selfRef = selfIsA ? contact.a : contact.b;
        const Ref<Collider2D>& otherRef = selfIsA ? contact.b : contact.a;
        if (selfRef && otherRef) Deliver(*selfRef.Get(), *otherRef.Get(), kind);
    }

    [[gnu::noinline]] void DeliverToMany(const Contact& contact, bool selfIsA, Kind kind, const Handlers& h,
                                         Collider2D& other, const GameObject& go) {
        const uint32_t selfSlot = selfIsA ? contact.slotA : contact.slotB;
        const uint32_t selfGen = selfIsA ? contact.genA : contact.genB;
        const uint32_t otherSlot = selfIsA ? contact.slotB : contact.slotA;
        const uint32_t otherGen = selfIsA ? contact.genB : contact.genA;
        const Ref<Collider2D>& selfRef = selfIsA ? contact.a : contact.b;
        const Ref<Collider2D>& otherRef = selfIsA ? contact.b : contact.a;
        // Handlers may add colliders (the arrays grow) and components: the
        // targets are copied first.
        const size_t k = static_cast<size_t>(kind);
        const std::vector<Component*> targets(h.Targets() + h.from[k], h.Targets() + h.from[k + 1]);
        const uint32_t version = h.version;
        for (Component* target : targets) {
            if (!Holds(selfSlot, selfGen) || !Holds(otherSlot, otherGen))
                if (!selfRef || !otherRef) return;
            if (go.ComponentsVersion() != version) {
                // Read the pointer only once it is found among the live ones.
                const auto& list = go.Components();
                const bool present =
                    std::any_of(list.begin(), list.end(), [target](const auto& p) { return p.get() == target; });
                if (!present || !target->IsAlive()) continue;
            }
            Call(*target, other, kind);
        }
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
    std::vector<Slot> slots;          // by slot; a slot is kept while its collider is in
    std::vector<Cold> cold;           // by slot, beside slots
    std::vector<Handlers> handlers;   // by slot, beside slots
    std::vector<uint32_t> freeSlots;  // reused by the next Add
    std::set<Pair> ignored;
    std::vector<Contact> touching;  // sorted by key
    std::vector<Contact> previous;  // last step's touching while its exits are delivered
    std::vector<Sighting> seen;     // scratch of FindContacts, kept for its capacity
    std::vector<Pair> partners;     // (id, touching id), sorted; see Partners()
    bool partnersValid = false;
    std::vector<Event> events;  // FixedStep's, kept for its capacity
    // The grid of the last FindContacts.
    float inverseCell = 1;
    uint32_t bucketMask = 0;
    std::vector<CellRange> ranges;  // by slot
    std::vector<uint32_t> bucketStart, bucketItems, large;
    // Of the live slots at the last sync: how many, and their extents' sum.
    size_t liveCount = 0;
    double extentSum = 0;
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
    Impl& w = *impl_;
    collider.world_ = weak_from_this();
    if (collider.slot_ < w.cold.size() && w.cold[collider.slot_].collider == &collider) return;
    uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(w.cold.size());
        w.cold.emplace_back();
        w.slots.emplace_back();
        w.handlers.emplace_back();
    }
    collider.slot_ = slot;
    Impl::Cold& c = w.cold[slot];
    Impl::Slot& s = w.slots[slot];
    c.collider = &collider;
    w.handlers[slot].collider = &collider;
    s.live = true;
    s.id = collider.InstanceId();
    s.owner = &collider.gameObject();
    s.sensor = collider.isTrigger;
    c.shape = collider.WorldShape();
    w.BuildShape(c);
    w.Place(c, s);
}

void PhysicsWorld::Remove(Collider2D& collider, Notify notify) {
    Impl& w = *impl_;
    collider.world_.reset();
    const uint32_t slot = collider.slot_;
    collider.slot_ = Collider2D::kNoSlot;
    if (slot >= w.cold.size() || w.cold[slot].collider != &collider) return;
    const int64_t id = collider.InstanceId();
    w.cold[slot].Clear();
    w.handlers[slot].Clear();
    const uint32_t gen = w.slots[slot].gen + 1;
    w.slots[slot] = Impl::Slot{};
    w.slots[slot].gen = gen;
    w.freeSlots.push_back(slot);

    std::vector<Impl::Contact> ended;
    const std::vector<Pair>& partners = w.Partners();
    auto first = std::lower_bound(partners.begin(), partners.end(), Pair{id, std::numeric_limits<int64_t>::min()});
    for (auto p = first; p != partners.end() && p->first == id; ++p) {
        if (Impl::Contact* c = w.Touching(std::minmax(id, p->second))) {
            c->ended = true;
            ended.push_back(*c);
        }
    }
    if (notify == Notify::None || w.runtime.IsUnloading()) return;
    // ended is in key order: partners are sorted by the other side's id.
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
    Impl& w = *impl_;
    w.SyncAll();
    w.FindContacts();

    // Merge last step's pairs with this step's sightings, both sorted: a pair
    // that stays keeps its contact, an exit is read from previous.
    using Event = Impl::Event;
    std::vector<Event> events = std::move(w.events);  // a nested step starts its own
    events.clear();
    std::swap(w.touching, w.previous);
    std::vector<Impl::Contact>& old = w.previous;
    std::vector<Impl::Contact>& next = w.touching;
    const std::vector<Impl::Sighting>& now = w.seen;
    next.clear();
    size_t o = 0, c = 0;
    while (o < old.size() || c < now.size()) {
        if (o < old.size() && old[o].ended) {
            ++o;
        } else if (c == now.size() || (o < old.size() && old[o].key < now[c].key)) {
            events.push_back({Kind::Exit, true, static_cast<uint32_t>(o++)});
        } else if (o == old.size() || now[c].key < old[o].key) {
            events.push_back({Kind::Enter, false, static_cast<uint32_t>(next.size())});
            const Impl::Sighting& sight = now[c];
            Impl::Contact contact;
            contact.key = sight.key;
            contact.slotA = sight.slotLo;
            contact.slotB = sight.slotHi;
            contact.genA = w.slots[sight.slotLo].gen;
            contact.genB = w.slots[sight.slotHi].gen;
            contact.a = Ref<Collider2D>(w.cold[sight.slotLo].collider);
            contact.b = Ref<Collider2D>(w.cold[sight.slotHi].collider);
            next.push_back(std::move(contact));
            ++c;
        } else {
            events.push_back({Kind::Stay, false, static_cast<uint32_t>(next.size())});
            next.push_back(std::move(old[o]));
            ++o;
            ++c;
        }
    }
    w.partnersValid = false;

    // Handlers may end pairs (marked in touching) but never add any, so the
    // indices hold.
    auto contactOf = [&w](const Event& ev) -> const Impl::Contact& {
        return ev.exit ? w.previous[ev.index] : w.touching[ev.index];
    };
    // What a delivery reads first (the sides' slots, the self side's kept
    // targets and object, the other side's collider) is fetched a few pairs
    // ahead, in two stages.
    constexpr size_t kSlots = 8, kObjects = 4;
    const size_t count = events.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kSlots < count) {
            const Impl::Contact& ahead = contactOf(events[i + kSlots]);
            for (uint32_t slot : {ahead.slotA, ahead.slotB})
                if (slot < w.slots.size()) {
                    Prefetch(&w.slots[slot]);
                    Prefetch(&w.handlers[slot]);
                }
        }
        if (i + kObjects < count) {
            const Event& soon = events[i + kObjects];
            const Impl::Contact& ahead = contactOf(soon);
            for (uint32_t slot : {ahead.slotA, ahead.slotB})
                if (slot < w.slots.size()) {
                    // The owner's components version and tag, the collider as
                    // the other side's handlers read it, and the first handler.
                    if (const GameObject* go = w.slots[slot].owner) {
                        Prefetch(reinterpret_cast<const char*>(go) + 128);
                        Prefetch(&go->tag());
                    }
                    const Impl::Handlers& h = w.handlers[slot];
                    if (h.collider) Prefetch(h.collider);
                    const size_t k = static_cast<size_t>(soon.kind);
                    if (h.built && h.from[k + 1] > h.from[k]) Prefetch(h.Targets()[h.from[k]]);
                }
        }
        const Event& ev = events[i];
        const Impl::Contact& contact = contactOf(ev);
        // A pair that ended inside an earlier handler has had its exit.
        if (!ev.exit && contact.ended) continue;
        const bool both = w.Holds(contact.slotA, contact.genA) && w.Holds(contact.slotB, contact.genB);
        if (!both && (!contact.a || !contact.b)) continue;
        w.DeliverAt(contact, true, ev.kind);
        w.DeliverAt(contact, false, ev.kind);
    }
    w.events = std::move(events);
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
std::vector<Collider2D*> ShapeQuery(WorldImpl& w, const b2Shape& probe, const b2Transform& at, b2Vec2 half,
                                    int layerMask) {
    const b2Vec2 lo = at.p - half, hi = at.p + half;
    std::vector<Collider2D*> out;
    for (size_t i = 0; i < w.slots.size(); ++i) {
        const auto& s = w.slots[i];
        if (!s.live || s.minX > hi.x || s.maxX < lo.x || s.minY > hi.y || s.maxY < lo.y) continue;
        const auto& c = w.cold[i];
        if (!InMask(*c.collider, layerMask)) continue;
        b2CircleShape circle;
        circle.m_radius = s.radius;
        const b2Shape* shape = s.circle ? static_cast<const b2Shape*>(&circle) : c.box.get();
        if (b2TestOverlap(&probe, 0, shape, 0, at, c.xf)) out.push_back(c.collider);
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
    Impl& w = *impl_;
    w.SyncAll();
    std::vector<Collider2D*> out;
    for (size_t i = 0; i < w.slots.size(); ++i) {
        const Impl::Slot& s = w.slots[i];
        if (!s.live || s.minX > point.x || s.maxX < point.x || s.minY > point.y || s.maxY < point.y) continue;
        const Impl::Cold& c = w.cold[i];
        if (!InMask(*c.collider, layerMask)) continue;
        b2CircleShape circle;
        circle.m_radius = s.radius;
        const b2Shape* shape = s.circle ? static_cast<const b2Shape*>(&circle) : c.box.get();
        if (shape->TestPoint(c.xf, ToB2(point))) out.push_back(c.collider);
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
