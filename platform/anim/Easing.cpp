/*
 * Maps linear progress to eased progress. A few "in" curves are written out, and Out and InOut
 * derive the other variants by turning and halving them, so a curve's shape is defined in one
 * place. Evaluate clamps and picks the curve, and TryParseEase finds the enum value for a name.
 */
#include "platform/anim/Easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

constexpr float kBack = 1.70158f;
// InOut halves the height of its curve, so the dip has to be about twice as deep to begin with.
// Both back variants then overshoot by about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Runs the curve at double speed and half height, then the same turned by 180 degrees. With
// InQuad, 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and 0.75 gives 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f; }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InSine(float t) { return 1 - std::cos(t * 1.57079632679f); }
// Negative at first: 0.5 gives about -0.088.
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InBackInOut(float t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }
// The curve played from its end: InCubic at 0.5 is 0.125, so this gives 0.875.
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

constexpr std::array<std::pair<std::string_view, Ease>, 20> kNames{{
    {"Default", Ease::Default},   {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},   {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart}, {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},   {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},   {"InOutBack", Ease::InOutBack},   {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},   {"InOutSine", Ease::InOutSine},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Returning here makes both ends exact and keeps the square root in InCirc from going
    // negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::Default:
        case Ease::OutQuad:
            return Out(t, InQuad);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return Out(t, InCubic);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return Out(t, InQuart);
        case Ease::InOutQuart:
            return InOut(t, InQuart);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return Out(t, InCirc);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return Out(t, InBack);
        case Ease::InOutBack:
            return InOut(t, InBackInOut);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return Out(t, InSine);
        case Ease::InOutSine:
            return InOut(t, InSine);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

// The match is exact, including case. On failure out keeps its value.
bool TryParseEase(std::string_view name, Ease& out) {
    for (auto& [n, e] : kNames)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

}  // namespace Engine
