#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

// Root of a UI tree. A root canvas (one with no canvas above it) covers the
// whole window: its reference resolution is scaled to the window by a factor
// blended between the width and height ratios (match 0 = width, 1 = height,
// logarithmically). Root canvases draw in sorting order, then in the order
// they were enabled; a canvas below another is drawn as part of it.
class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Window pixels per canvas unit.
    float ScaleFactor() const;
    // Size in canvas units.
    Vector2 CanvasSize() const;
    bool IsRootCanvas() const;
    int EnableSerial() const { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Layout pass bookkeeping (UISystem): records the window scale, window
    // height and canvas size of this pass; true when they differ from the
    // last pass's or the canvas was enabled since.
    bool TakeLayoutScale(float k, float windowHeight, Vector2 size);

private:
    int serial_ = 0;
    float laidOutScale_[4] = {};
    bool laidOut_ = false;
};

// Fades and gates a subtree: alpha multiplies everything drawn below it,
// interactable gates every selectable below it, blocksRaycasts lets the
// subtree catch pointer events at all. ignoreParentGroups starts afresh.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class RectMask2D : public Component {};

}  // namespace Engine
