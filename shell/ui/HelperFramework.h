#pragma once

#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "shell/ui/IRandom.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

// The game's weighted draw and colour helpers. Draws take one number per
// call from one shared generator of doubles in [0, 1), seeded from
// Engine::Random when first used (so a run's seed reproduces them); tests
// install their own.
class HelperFramework {
public:
    // One element with probability proportional to its Chance. An entry of
    // weight 0 is never picked while another has weight above 0; with every
    // weight 0 the first element is picked. An empty list gives T{} (logged).
    template <class T>
    static T RandomByChance(const std::vector<T>& vals);

    // The index RandomByChance picks for these weights and this draw.
    static int PickIndex(const std::vector<float>& weights, double r);

    // nullptr puts back the default generator, seeded anew at its next draw.
    static void SetGenerator(std::function<double()> next);
    static double NextDouble();

    template <class G>
    static void SetAlpha(G* graphic, float alpha) {
        if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
    }
    static Engine::Color SetAlpha(Engine::Color color, float alpha) { return color.WithAlpha(alpha); }

private:
    template <class T>
    static int ChanceOf(const T& v) {
        if constexpr (requires { v->Chance(); })
            return v ? v->Chance() : 0;
        else
            return v.Chance();
    }
};

template <class T>
T HelperFramework::RandomByChance(const std::vector<T>& vals) {
    if (vals.empty()) {
        Engine::Log::Error("RandomByChance: empty list");
        return T{};
    }
    std::vector<float> weights;
    weights.reserve(vals.size());
    for (const T& v : vals) weights.push_back(static_cast<float>(ChanceOf(v)));
    return vals[static_cast<size_t>(PickIndex(weights, NextDouble()))];
}
