// One fixed step of a battle in full contact: N heroes against N monsters,
// each pair with its own hut, every unit attacking every cooldown and nobody
// dying. Reports the time per unit per step; at 200 and 2,000 a side the
// two figures should stay within 1.5 of each other (no pairing that grows
// with the square of the units).
#include "battle/BattleUnit.h"
#include "battle/DamageTaker.h"
#include "battle/UnitTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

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
    constexpr int kColumns = 50;
    for (int i = 0; i < perSide; ++i) {
        const float x = static_cast<float>(i % kColumns) * 3.0f;
        const float y = static_cast<float>(i / kColumns) * 3.0f;
        BenchHut& hut = huts[static_cast<size_t>(i)];
        for (bool hero : {true, false}) {
            Engine::GameObject* go = Engine::GameObject::Create(hero ? "hero" : "monster");
            go->transform().SetPosition({hero ? x : x + 0.4f, y, 0});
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

}  // namespace

BENCHMARK(BM_BattleStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
