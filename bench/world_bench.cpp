// World view cost: the world pass (cull, sort, submit) with thousands of
// drawables, a field of them on the software surface, and a frame of the test
// world (world and UI) at 540 x 960.
#include "bench/BenchSurface.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/samples/TestWorld.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Engine;

namespace {

constexpr int kSprites = 4000;
// BuildField picks from these with i % 4, so a change in the number of names must be made there
// too.
const char* const kSpriteNames[] = {"sword", "shield", "cell_background", "arrow_up"};

// A level-sized field (12 x 40 units) of sprites on two layers with a portrait
// camera of size 9.6 over its middle: about a third of them are in view.
void BuildField(int sprites) {
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    // The fixed seed gives the same field in each run, which keeps timings comparable.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits, the
        // least random ones, are dropped; the remaining 24 fit a float exactly, so the result is
        // at least 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < sprites; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        // x falls in -6 to 6 and y in -20 to 20. Braces fix the evaluation order, so x takes the
        // first number on any compiler.
        go->transform().SetPosition({next() * 12.f - 6.f, next() * 40.f - 20.f});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = kSpriteNames[i % 4];
        sr->size = {0.6f, 0.6f};
        // Every third sprite goes to Props and the other two to UnitsAndTowers, so the layers are
        // mixed in creation order and the sort has work to do.
        sr->SetSortingLayerName(i % 3 ? "UnitsAndTowers" : "Props");
        // Lower sprites get the higher order, in steps of a hundredth of a unit: y = -3.5 gives
        // 350, y = 2.5 gives -250.
        sr->sortingOrder = -static_cast<int>(go->transform().position().y * 100.f);
        // A negative x scale mirrors every seventh sprite.
        if (i % 7 == 0) go->transform().SetLocalScale({-1, 1, 1});
    }
}

// The time is divided by the drawables passed in, culled ones included, while "drawn" counts those
// the last pass kept. Call it after at least one draw and after the loop.
void PerDrawable(benchmark::State& state, int drawables) {
    state.counters["drawn"] = static_cast<double>(WorldPass::LastDrawOrder().size());
    state.counters["ns_per_drawable"] = benchmark::Counter(static_cast<double>(state.iterations() * drawables),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WorldPassNull(benchmark::State& state) {
    Runtime rt;
    BuildField(kSprites);
    rt.Step(1.f / 60);
    NullRenderer r(RenderConfig{});
    for (auto _ : state) {
        r.BeginFrame(Color::Black());
        WorldPass::Draw(r);
        r.EndFrame();
    }
    PerDrawable(state, kSprites);
}
BENCHMARK(BM_WorldPassNull)->Unit(benchmark::kMicrosecond);

void BM_WorldFieldSdlSurface(benchmark::State& state) {
    Runtime rt;
    BuildField(kSprites);
    rt.Step(1.f / 60);
    auto r = BenchSurface(state, 540, 960);
    // Without a surface the run ends before the loop, as the frame below dereferences it.
    if (!r) return;
    auto frame = [&] {
        r->BeginFrame(Color::Black());
        WorldPass::Draw(*r);
        r->EndFrame();
    };
    WarmUp(state, frame);
    for (auto _ : state) frame();
    PerDrawable(state, kSprites);
}
BENCHMARK(BM_WorldFieldSdlSurface)->Unit(benchmark::kMicrosecond);

void BM_TestWorldFrameSdlSurface(benchmark::State& state) {
    Runtime rt;
    UISystem::SetScreenSize(540, 960);
    TestWorld::Build();
    rt.Step(1.f / 60);
    auto r = BenchSurface(state, 540, 960);
    if (!r) return;
    // The world is drawn first so that the UI lands on top of it.
    auto frame = [&] {
        r->BeginFrame(Color::Black());
        WorldPass::Draw(*r);
        UISystem::DrawAll(*r);
        r->EndFrame();
    };
    WarmUp(state, frame);
    for (auto _ : state) frame();
    // Counts world drawables only, as the list comes from the world pass. There is no per-drawable
    // figure here because the test world's size is not known to this code.
    state.counters["drawn"] = static_cast<double>(WorldPass::LastDrawOrder().size());
}
BENCHMARK(BM_TestWorldFrameSdlSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
