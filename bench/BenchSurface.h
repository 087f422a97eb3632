#pragma once

#include "platform/render/SdlSurfaceRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// The software surface of a benchmark's frames; the benchmark is skipped
// when it cannot be made.
inline std::unique_ptr<Engine::SdlSurfaceRenderer> BenchSurface(benchmark::State& state, int width, int height) {
    Engine::RenderConfig cfg;
    cfg.width = width;
    cfg.height = height;
    auto r = Engine::SdlSurfaceRenderer::Create(cfg);
    if (!r) state.SkipWithError("no off-screen renderer");
    return r;
}

// Draws the frames that paint the cached pictures (a sprite is painted at its
// exact size once it is drawn at that size in two frames running) before the
// timed loop, so the loop reports the steady frame; the warm-up's time is the
// "first_frames_ms" counter.
template <class Frame>
void WarmUp(benchmark::State& state, Frame&& frame, int frames = 3) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    state.counters["first_frames_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
