#pragma once

#include "platform/core/Math.h"

namespace Engine {

// The renderer speaks window pixels with the engine's rectangle.
using RectF = Rect;

}  // namespace Engine
