#pragma once

#include "platform/render/SdlSurfaceRenderer.h"

#include <benchmark/benchmark.h>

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
