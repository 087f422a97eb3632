#pragma once

#include "platform/ui/LayoutSettings.h"

namespace Engine {

class RectTransform;

// Resizes its rect transform to the preferred size of the layout group on
// the same object, on each layout pass (or at once with Fit).
class ContentSizeFitter : public LayoutSettings {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(RectTransform& rt);
    void SetLayoutDirty();

protected:
    Values Settings() const override { return {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)}; }
};

}  // namespace Engine
