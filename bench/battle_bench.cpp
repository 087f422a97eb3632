// One fixed step of a battle in full contact: N heroes against N monsters,
// each pair with its own hut, every unit attacking every cooldown and nobody
// dying. Reports the time per unit per step; at 200 and 2,000 a side the
// two figures should stay within 1.5 of each other (no pairing that grows
// with the square of the units). BM_Box2DFloor times Box2D's own world step
// for the same layout (a body circle and an attack sensor per unit, every
// pair tested each step), the floor the physics share of a step is held to.
#include "battle/BattleUnit.h"
#include "battle/DamageTaker.h"
#include "battle/UnitTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

namespace {

// The layout both benchmarks share: hut i's hero at column i % 50, row i / 50,
// three units apart, its monster 0.4 to the right.
constexpr int kColumns = 50;
constexpr float kSpacing = 3.0f;
constexpr float kMonsterOffset = 0.4f;
constexpr float kBodyRadius = 0.25f;
constexpr float kMeleeRange = 0.6f;

struct BenchHut {
    Engine::GameObject* monster = nullptr;
    Engine::GameObject* hero = nullptr;
};

// The pairing view of a one-monster hut.
class BenchView : public BattleUnit {
public:
    BenchHut* hut = nullptr;
    bool hero = false;
    bool IsHero() const override { return hero; }
    bool HasHut() const override { return !hero; }
    int HutUnitIndex(const Engine::GameObject& unit) const override { return &unit == hut->monster ? 0 : -1; }
    int HutUnitCount() const override { return 1; }
    bool HutFightTeam(std::vector<Engine::GameObject*>& team) const override {
        team.assign(1, hut->hero);
        return true;
    }
};

// Kept out of line so a profiler can count the measured steps alone
// (valgrind --tool=callgrind --toggle-collect='*TimedStep*').
[[gnu::noinline]] void TimedStep(Engine::Runtime& rt) { rt.Step(0.02f); }

void BM_BattleStep(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    const int perSide = static_cast<int>(state.range(0));
    Engine::Runtime rt;
    rt.RegisterScene("Battle", [](Engine::Scene&) {});
    rt.LoadSceneNow("Battle");
    std::vector<BenchHut> huts(static_cast<size_t>(perSide));
    for (int i = 0; i < perSide; ++i) {
        const float x = static_cast<float>(i % kColumns) * kSpacing;
        const float y = static_cast<float>(i / kColumns) * kSpacing;
        BenchHut& hut = huts[static_cast<size_t>(i)];
        for (bool hero : {true, false}) {
            Engine::GameObject* go = Engine::GameObject::Create(hero ? "hero" : "monster");
            go->transform().SetPosition({hero ? x : x + kMonsterOffset, y, 0});
            UnitSpec spec = hero ? UnitTemplates::HeroSpec("") : UnitTemplates::PlainMonsterSpec();
            spec.hitpoints = 1 << 30;
            spec.regenerates = false;
            UnitTemplates::BuildUnit(*go, spec);
            auto* view = go->AddComponent<BenchView>();
            view->hut = &hut;
            view->hero = hero;
            (hero ? hut.hero : hut.monster) = go;
        }
    }
    for (int i = 0; i < 10; ++i) rt.Step(0.02f);  // starts, first picks
    for (auto _ : state) TimedStep(rt);
    state.counters["units"] = 2.0 * perSide;
    state.counters["per_unit"] =
        benchmark::Counter(2.0 * perSide, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

[[gnu::noinline]] void TimedBox2DStep(b2World& world) { world.Step(0.02f, 8, 3); }

// Bodies are dynamic (Box2D pairs no two static or kinematic bodies), never
// asleep, and their circles meet only sensors, so nothing pushes the layout
// apart and every step tests every pair, as the game's world does.
void BM_Box2DFloor(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    constexpr uint16 kBodyBit = 1, kSensorBit = 2;
    for (int i = 0; i < perSide; ++i) {
        const float x = static_cast<float>(i % kColumns) * kSpacing;
        const float y = static_cast<float>(i / kColumns) * kSpacing;
        for (bool hero : {true, false}) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(hero ? x : x + kMonsterOffset, y);
            def.fixedRotation = true;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kBodyRadius;
            b2FixtureDef solid;
            solid.shape = &circle;
            solid.density = 1;
            solid.filter.categoryBits = kBodyBit;
            solid.filter.maskBits = kSensorBit;
            body->CreateFixture(&solid);
            b2CircleShape zone;
            zone.m_radius = kMeleeRange;
            b2FixtureDef sensor;
            sensor.shape = &zone;
            sensor.isSensor = true;
            sensor.filter.categoryBits = kSensorBit;
            sensor.filter.maskBits = kBodyBit | kSensorBit;  // two zones meet too, as in the game
            body->CreateFixture(&sensor);
        }
    }
    for (int i = 0; i < 10; ++i) world.Step(0.02f, 8, 3);
    for (auto _ : state) TimedBox2DStep(world);
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    state.counters["units"] = 2.0 * perSide;
    state.counters["touching"] = touching;
    state.counters["per_unit"] =
        benchmark::Counter(2.0 * perSide, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BattleStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box2DFloor)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
