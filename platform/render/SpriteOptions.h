#pragma once

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Values of SpriteOptions::fillOrigin for each fill method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// How one sprite draw deviates from the plain picture. A fill amount below 1
// shows only that part of the picture: a strip growing from the origin edge
// (horizontal, vertical) or a sector swept from the origin side around the
// centre, by angle (radial). mirrorX flips the drawn result, fill included.
// grayscaleAmount mixes towards the grey version of the tinted picture.
struct SpriteOptions {
    bool mirrorX = false;
    float fillAmount = 1.f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float grayscaleAmount = 0.f;
};

}  // namespace Engine
