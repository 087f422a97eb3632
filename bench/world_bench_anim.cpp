// The world pass with armatures among the sprites: 4,000 sprites and 400
// armatures (heroes and monsters, a seventh mirrored, all animating) over a
// level-sized field, with the null renderer and on the software surface.
#include "bench/BenchSurface.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlSurfaceRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Engine;

namespace {

// The armatures come on top of the sprites: 4,400 objects in all.
constexpr int kSprites = 4000, kArmatures = 400;
const char* const kFigures[] = {"Hero_1H_2B_3S", "Hero_4H_5B_1S", "Archer_2H_1B_1S", "Goblin", "Orc", "Slime"};
const char* const kAnimations[] = {"idle", "run", "attack"};

void BuildField() {
    Log::SetEcho(false);
    auto& factory = ArmatureFactory::Shared();
    // The data sets have to be loaded before the loop below builds figures from them by name.
    for (const char* set : {"Adventurer", "Archer", "Monsters"}) factory.LoadDataSet(set);
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    // A fixed seed, so positions and animation offsets repeat from run to run.
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kSprites + kArmatures; ++i) {
        GameObject* go = GameObject::Create("Drawable");
        go->transform().SetPosition({next() * 12.f - 6.f, next() * 40.f - 20.f});
        if (i % 7 == 0) go->transform().SetLocalScale({-1, 1, 1});
        WorldDrawable* d = nullptr;
        // Every eleventh object is an armature: i = 0, 11, ... 4389 gives exactly 400, spread
        // evenly among the sprites. The second condition caps the number if the counts above
        // change.
        if (i % 11 == 0 && i / 11 < kArmatures) {
            // Figure and animation come from the same i, so each figure has one fixed animation:
            // indices 0 and 3 idle, 1 and 4 run, 2 and 5 attack. The layer below also uses i % 3,
            // which puts the idle figures on Props.
            auto* a = factory.BuildArmatureComponent(kFigures[i % 6], {}, go);
            a->Play(kAnimations[i % 3], 0);
            // A random offset below 1 keeps the figures from moving in step. It takes an extra
            // number from the generator, so it also shifts the positions of all later objects.
            a->Advance(next());
            // The shared base type lets the layer and order be set once for both kinds.
            d = a;
        } else {
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = "sword";
            sr->size = {0.6f, 0.6f};
            d = sr;
        }
        d->SetSortingLayerName(i % 3 ? "UnitsAndTowers" : "Props");
        d->sortingOrder = -static_cast<int>(go->transform().position().y * 100.f);
    }
}

// Works for either renderer. The runtime step is part of the frame, so the measured time covers
// animation as well as drawing, and no separate step is needed before the call.
template <class R>
void Frames(benchmark::State& state, Runtime& rt, R& r) {
    auto frame = [&] {
        rt.Step(1.f / 60);  // armatures move on
        r.BeginFrame(Color::Black());
        WorldPass::Draw(r);
        r.EndFrame();
    };
    WarmUp(state, frame);
    for (auto _ : state) frame();
    state.counters["drawn"] = static_cast<double>(WorldPass::LastDrawOrder().size());
}

void BM_WorldPassNullWithArmatures(benchmark::State& state) {
    Runtime rt;
    BuildField();
    NullRenderer r(RenderConfig{});
    Frames(state, rt, r);
}
BENCHMARK(BM_WorldPassNullWithArmatures)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameSdlSurfaceWithArmatures(benchmark::State& state) {
    Runtime rt;
    BuildField();
    RenderConfig cfg;
    auto r = SdlSurfaceRenderer::Create(cfg);
    // Creation can fail; the benchmark is then reported as skipped with this message, and the null
    // result is never dereferenced.
    if (!r) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    Frames(state, rt, *r);
}
BENCHMARK(BM_WorldFrameSdlSurfaceWithArmatures)->Unit(benchmark::kMicrosecond);

}  // namespace
