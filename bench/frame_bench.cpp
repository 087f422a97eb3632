// Frame-loop cost: per component update and per routine resume.
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

// Update does next to nothing, so the measured time is mostly the runtime's cost of reaching it.
struct Counter : Component {
    int n = 0;
    void Update() override { ++n; }
};

struct Idle : Component {};

// Never returns, and keeps a reference to n across suspensions, so the caller's counter must
// outlive the stepping.
Routine Forever(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

void BM_ComponentUpdate(benchmark::State& state) {
    Runtime rt;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("c")->AddComponent<Counter>();
    // One untimed step keeps first-frame work out of the measured loop.
    rt.Step(1.f / 60);
    for (auto _ : state) rt.Step(1.f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    // The rate is updates per second and the inversion turns it into time per update: 1,000,000
    // updates in 0.01 s give 10 ns.
    state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    Runtime rt;
    const int count = static_cast<int>(state.range(0));
    int resumed = 0;
    // Each routine gets its own object and component, but they share one counter.
    for (int i = 0; i < count; ++i) GameObject::Create("r")->AddComponent<Idle>()->StartCoroutine(Forever(resumed));
    rt.Step(1.f / 60);
    for (auto _ : state) rt.Step(1.f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both together, a busy frame: 10,000 updating components and 1,000 routines.
void BM_Frame(benchmark::State& state) {
    Runtime rt;
    int resumed = 0;
    for (int i = 0; i < 10000; ++i) GameObject::Create("c")->AddComponent<Counter>();
    for (int i = 0; i < 1000; ++i) GameObject::Create("r")->AddComponent<Idle>()->StartCoroutine(Forever(resumed));
    rt.Step(1.f / 60);
    // Times whole steps with no per-item counter, since updates and resumes are mixed here.
    for (auto _ : state) rt.Step(1.f / 60);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
