#pragma once

#include "platform/render/Color.h"
#include "platform/render/RectF.h"

#include <span>

struct SDL_Surface;

namespace Engine {

// Solid fills straight into a 32-bit ARGB surface, for the off-screen
// renderer: a pixel is covered when its centre is inside (left and top edges
// in, right and bottom out), as SDL's software geometry does, without its
// per-call cost. Colours blend like SDL's blend mode.
class SoftFill {
public:
    // Clip: target pixels x in [x0, x1), y in [y0, y1).
    struct Clip {
        int x0, y0, x1, y1;
    };

    // A triangle fan around points[0]; a convex fan is filled as one shape,
    // any other triangle by triangle (overlaps blend twice, as SDL draws them).
    static void Fan(SDL_Surface* target, std::span<const PointF> points, Color color, Clip clip);
    static void Rectangle(SDL_Surface* target, const RectF& rect, Color color, Clip clip);
};

}  // namespace Engine
