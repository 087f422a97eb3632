#include "shell/ui/HelperFramework.h"

#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace {

std::function<double()>& Generator() {
    static std::function<double()> g;
    return g;
}

// The default generator, seeded from the engine's random source at its first
// draw, so a run's seed reproduces every weighted draw.
struct Seeded {
    std::mt19937_64 engine;
    bool seeded = false;
};

Seeded& Default() {
    static Seeded s;
    return s;
}

double SeededDraw() {
    Seeded& s = Default();
    if (!s.seeded) {
        const uint64_t high = Engine::Random::NextUInt(), low = Engine::Random::NextUInt();
        s.engine.seed((high << 32) | low);
        s.seeded = true;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(s.engine);
}

}  // namespace

void HelperFramework::SetGenerator(std::function<double()> next) {
    Generator() = std::move(next);
    if (!Generator()) Default().seeded = false;
}

double HelperFramework::NextDouble() { return Generator() ? Generator()() : SeededDraw(); }

int HelperFramework::PickIndex(const std::vector<float>& weights, double r) {
    float sum = 0;
    for (float w : weights) sum += w;
    float target = sum * static_cast<float>(r);
    // A draw whose single-precision value is 1 would land past the last
    // weight; keep it inside the sum.
    if (sum > 0 && target >= sum) target = std::nextafter(sum, 0.f);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (target < weights[i]) return static_cast<int>(i);
        target -= weights[i];
    }
    for (size_t i = weights.size(); i-- > 0;)
        if (weights[i] > 0) return static_cast<int>(i);
    return 0;
}
