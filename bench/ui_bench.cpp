// UI cost: layout and drawing of a 200-element window, per element; on the
// software surface at 540 x 960 and 1080 x 1920.
#include "bench/BenchSurface.h"
#include "platform/core/Runtime.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Engine;

namespace {

// Divisor of the per-element cost. It has to follow BuildWindow: 4 fixed elements + 49 cells * 4 =
// 200, with the canvas itself left out.
constexpr int kElements = 200;

// Creates the child under its parent first and then places its rectangle, so the callers only add
// the component that draws or arranges it.
GameObject* Node(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    RectTransform::Of(*go).Place({0.5f, 0.5f}, pos, size);
    return go;
}

// A window: panel, header, title, grid and 49 cells of image, icon, name and
// price (4 elements each) = 200 elements under the canvas.
void BuildWindow(int width = 540, int height = 960) {
    UISystem::SetScreenSize(width, height);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = Node(*canvas, "Panel", {0, 0}, {1000, 1700});
    panel->AddComponent<Image>()->SetSprite("window_background");
    GameObject* header = Node(*panel, "Header", {0, 760}, {900, 140});
    header->AddComponent<Image>()->SetSprite("window_header");
    Node(*header, "Title", {0, 0}, {880, 120})->AddComponent<TextLabel>()->SetText("<#FFE16B>Inventory</color>");
    GameObject* grid = Node(*panel, "Grid", {0, -80}, {940, 1400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {180, 180};
    g->spacing = {10, 10};
    // Five columns of 180 with four gaps of 10 fill the grid's width of 940 exactly. The 49 cells
    // make ten rows, the last one with four cells.
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    for (int i = 0; i < 49; ++i) {
        // The position is only a placeholder, since the grid arranges its cells.
        GameObject* cell = Node(*grid, "Cell", {0, 0}, {180, 180});
        cell->AddComponent<Image>()->SetSprite("cell_background");
        Node(*cell, "Icon", {0, 20}, {110, 110})->AddComponent<Image>()->SetSprite(i % 2 ? "sword" : "shield");
        auto* name = Node(*cell, "Name", {0, 60}, {170, 40})->AddComponent<TextLabel>();
        name->SetText("Item " + std::to_string(i));
        name->SetFontSize(28);
        auto* price = Node(*cell, "Price", {0, -60}, {170, 40})->AddComponent<TextLabel>();
        // Prices run from 100 to 100 + 48 * 17 = 916, so each label has three digits and a similar
        // amount of text to lay out.
        price->SetText("<sprite=0>" + std::to_string(100 + i * 17));
        price->SetFontSize(28);
    }
}

// Call it after the timed loop, when the iteration count is final. Rate plus invert gives time
// divided by elements, in seconds: 1,000 passes in 0.2 s are 200,000 elements, so 0.000001 s each,
// which the console shows with a unit prefix.
void PerElement(benchmark::State& state) {
    state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(state.iterations() * kElements),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Passes over the window: 0 every element laid out (a full pass), 1 nothing
// changed since the last pass, 2 one cell's icon moves before each pass.
void BM_UiLayout(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Runtime rt;
    BuildWindow();
    // One frame runs ahead of the loop, so that its first-time work stays out of the measurement.
    rt.Step(1.f / 60);
    // The switch belongs to UISystem and not to this window, which is why it is turned off again
    // after the loop; otherwise later benchmarks would inherit mode 0.
    UISystem::SetFullLayout(mode == 0);
    // All 49 icons share this name and one of them is enough. It is looked up once here to keep
    // the search out of the timed passes.
    Transform* icon = GameObject::Find("Icon") ? &GameObject::Find("Icon")->transform() : nullptr;
    float x = 0;
    double visits = 0;
    for (auto _ : state) {
        // x steps through 1, 2, ... 11, then 0 and up again, so it differs from the pass before
        // each time and there is always a change to lay out. The y of 20 is the one BuildWindow
        // gave the icon.
        if (mode == 2 && icon) icon->SetLocalPosition({x = x > 10 ? 0 : x + 1, 20, 0});
        UISystem::LayoutAll();
        visits += UISystem::LastLayoutVisits();
    }
    UISystem::SetFullLayout(false);
    PerElement(state);
    // Average elements visited per pass; the lower bound of 1 avoids a division by zero when no
    // iteration ran.
    state.counters["visits"] = visits / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_UiLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_UiDrawNull(benchmark::State& state) {
    Runtime rt;
    BuildWindow();
    rt.Step(1.f / 60);
    // The null renderer leaves the cost of walking the window and issuing its draws, without
    // filling pixels.
    NullRenderer r(RenderConfig{});
    for (auto _ : state) {
        r.BeginFrame(Color::Black());
        UISystem::DrawAll(r);
        r.EndFrame();
    }
    PerElement(state);
}
BENCHMARK(BM_UiDrawNull)->Unit(benchmark::kMicrosecond);

void BM_UiDrawSdlSurface(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Runtime rt;
    BuildWindow(width, height);
    rt.Step(1.f / 60);
    auto r = BenchSurface(state, width, height);
    if (!r) return;
    // The warm-up and the timed loop share this lambda, so both do the same work.
    auto frame = [&] {
        r->BeginFrame(Color::Black());
        UISystem::DrawAll(*r);
        r->EndFrame();
    };
    WarmUp(state, frame);
    for (auto _ : state) frame();
    PerElement(state);
}
// The second size has four times the pixels of the first with the same 200 elements, so the pair
// shows how the cost grows with the area.
BENCHMARK(BM_UiDrawSdlSurface)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace
