#pragma once

#include "platform/core/Component.h"

namespace Engine {

class RectTransform;

// Resizes its rect transform to the preferred size of the layout group on
// the same object, on each layout pass (or at once with Fit).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(RectTransform& rt);
    void SetLayoutDirty();
};

}  // namespace Engine
