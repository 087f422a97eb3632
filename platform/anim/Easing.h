#pragma once

#include <string_view>

namespace Engine {

// Easing curves of tweens. Default is the curve a tween gets when none is set
// (out quad).
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
};

// Eased progress for t in 0..1 (t is clamped); 0 maps to 0 and 1 to 1. The
// back curves overshoot below 0 or above 1 in between.
float Evaluate(Ease ease, float t);

// "OutQuart" and the like; false for an unknown name.
bool TryParseEase(std::string_view name, Ease& out);

}  // namespace Engine
