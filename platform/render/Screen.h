#pragma once

#include "platform/core/Math.h"

namespace Engine {

// The window the game draws into: its size in pixels and the safe area (the
// part not covered by notches, window pixels, y down). The runner sets it when
// the window is made or resized; cameras take their aspect from it.
class Screen {
public:
    static int width();
    static int height();
    // The whole screen unless set otherwise.
    static Rect safeArea();

    // Sizes below 1 pixel read as 1. Resets the safe area to the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
};

}  // namespace Engine
