#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RectF.h"

#include <cstdint>
#include <optional>

namespace Engine {

class Canvas;
class ContentSizeFitter;
class LayoutGroup;

// Layout rectangle of a UI element, relative to its parent's rectangle:
// anchors (fractions of the parent), pivot (fraction of itself), size delta
// (size beyond the anchor span) and anchored position (pivot offset from the
// anchor point, y up). The anchored position is the transform's local x, y,
// so transform tweens move UI elements too; the local scale scales around
// the pivot. Canvas units are reference pixels of the canvas (1080 x 1920
// portrait), y up; the layout pass also stores the window-pixel rectangle.
// The setters tell the layout pass of a change (the transform's notices), so
// it lays out only what changed.
class RectTransform : public Component {
public:
    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& go);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
    void SetPivot(Vector2 v) { Set(pivot_, v); }
    void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Anchors to the parent's corners with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size at an anchor point, pivot and anchors alike: position is the
    // pivot's offset from that point.
    void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    // Size from the anchors, the size delta and the parent's current size
    // (computed from the fields, no layout pass needed).
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Unscaled rectangle relative to the pivot (x, y the lower-left corner).
    Rect rect() const;

    // ---- results of the last layout pass --------------------------------
    // Rectangle in canvas units of the root canvas, after scales.
    const RectF& CanvasRect() const { return canvasRect_; }
    // Rectangle in window pixels (y down).
    const RectF& WindowRect() const { return windowRect_; }
    Vector2 CanvasScale() const { return canvasScale_; }
    bool LaidOut() const { return laidOut_; }
    Canvas* RootCanvas() const;
    bool ContainsWindowPoint(Vector2 p) const;

    // Moves the element so that its pivot sits at a canvas point (uses the
    // parent's last layout).
    void SetCanvasPosition(Vector2 canvasPoint);
    void SetWindowPosition(Vector2 windowPoint);
    Vector2 CanvasPivotPosition() const;
    // Moves under a new parent keeping the element where it is on screen.
    void SetParentKeepingPlace(Transform* parent);

    std::optional<Rect> ScreenRect() const override;

    // Layout pass bookkeeping (UISystem).
    struct Frame {
        Vector2 origin;  // canvas position of the rectangle's lower-left corner
        Vector2 size;    // unscaled size
        Vector2 scale;   // canvas units per unit
    };
    Frame ApplyLayout(const Frame& parent, Canvas* root, float windowScale, float windowHeight);
    // Lays this element out again in its last parent frame (children follow
    // at the next pass).
    void Relayout();
    const Frame& LastFrame() const { return frame_; }
    const Frame& ParentFrame() const { return parentFrame_; }
    // Records the frame the layout pass hands the children; true when it
    // differs (bit for bit) from the one they were laid out in last.
    bool TakeChildrenFrame(const Frame& frame);

    // The object's fitter and layout group (nullptr: none), kept as of its
    // components version for the layout pass.
    struct Arrangers {
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
    };
    Arrangers ArrangersOf() {
        if (!arrangersKnown_ || arrangersVersion_ != ObjectComponentsVersion()) FindArrangers();
        return arrangers_;
    }

private:
    void Set(Vector2& field, Vector2 v);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // Everything ApplyLayout reads, compared bit for bit with the last pass:
    // unchanged inputs keep the stored results.
    struct LayoutInputs {
        Canvas* root = nullptr;
        Frame parent{};
        float windowScale = 0, windowHeight = 0;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, position, localScale;
    };
    uint32_t ObjectComponentsVersion() const;
    void FindArrangers();
    LayoutInputs inputs_{};
    Arrangers arrangers_{};
    uint32_t arrangersVersion_ = 0;
    bool arrangersKnown_ = false;
    Frame frame_{};
    Frame parentFrame_{};
    Frame childrenFrame_{};
    bool childrenLaidOut_ = false;
    RectF canvasRect_{};
    RectF windowRect_{};
    Vector2 canvasScale_{1, 1};
    Canvas* root_ = nullptr;
    float windowScale_ = 1;
    float windowHeight_ = 0;
    bool laidOut_ = false;
};

}  // namespace Engine
