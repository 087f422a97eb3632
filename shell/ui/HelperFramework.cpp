#include "shell/ui/HelperFramework.h"

#include "platform/core/DeviceClock.h"

#include <cmath>
#include <random>

namespace {

std::function<double()>& Generator() {
    static std::function<double()> g;
    return g;
}

double ClockSeeded() {
    static std::mt19937_64 engine(static_cast<uint64_t>(Engine::DeviceClock::UtcNowTicks()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

}  // namespace

void HelperFramework::SetGenerator(std::function<double()> next) { Generator() = std::move(next); }

double HelperFramework::NextDouble() { return Generator() ? Generator()() : ClockSeeded(); }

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
