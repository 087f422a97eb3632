/*
 * Turns anchors, pivot, size delta and local transform into a rectangle in canvas units and in
 * window pixels. The setters record a value and notify the transform; ApplyLayout then computes
 * the rectangle from the parent's frame and stores it together with its inputs. The hit test and
 * ScreenRect read those stored results, so they lag behind a setter until the next pass. The
 * methods that move an element to a given point invert the same arithmetic and need the parent
 * frame of an earlier pass.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UISystem.h"

#include <cstring>

namespace Engine {

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}

// The insets shrink the anchor span by their sum and shift the centre by half their difference:
// Stretch(10, 20, 30, 40) gives size delta (-40, -60) and position (-10, -10).
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({-(left + right), -(bottom + top)});
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    SetAnchors(anchorAndPivot, anchorAndPivot);
    SetPivot(anchorAndPivot);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

namespace {
// Ancestors without a RectTransform are skipped; with none at all the parent size is zero and Size
// returns the bare size delta.
Vector2 ParentSize(const RectTransform& rt) {
    for (const Transform* p = rt.transform().parent(); p; p = p->parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>()) return prt->Size();
    return {0, 0};
}
}  // namespace

Vector2 RectTransform::Size() const {
    if (auto* c = GetComponent<Canvas>(); c && c->IsRootCanvas()) return c->CanvasSize();
    const Vector2 ps = ParentSize(*this);
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

uint32_t RectTransform::ObjectComponentsVersion() const { return gameObject().ComponentsVersion(); }

void RectTransform::FindArrangers() {
    const GameObject& go = gameObject();
    arrangers_ = {go.GetComponent<ContentSizeFitter>(), go.GetComponent<LayoutGroup>()};
    arrangersVersion_ = go.ComponentsVersion();
    arrangersKnown_ = true;
}

namespace {
// Bit-for-bit equality of two plain structs (so -0 and 0 differ and a NaN
// matches itself), word by word.
template <class T>
bool SameBits(const T& a, const T& b) {
    // T must also be free of padding, whose bytes could differ between equal values.
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    uint32_t x[sizeof(T) / sizeof(uint32_t)], y[sizeof(T) / sizeof(uint32_t)];
    std::memcpy(x, &a, sizeof(T));
    std::memcpy(y, &b, sizeof(T));
    uint32_t diff = 0;
    for (size_t i = 0; i < sizeof(T) / sizeof(uint32_t); ++i) diff |= x[i] ^ y[i];
    return diff == 0;
}
}  // namespace

void RectTransform::Set(Vector2& field, Vector2 v) {
    // An unchanged value sends no notice, so setting the same size again does not by itself cause
    // a new layout.
    if (SameBits(field, v)) return;
    field = v;
    transform().NoteLayoutChange(Transform::kLayoutSelf);
}

bool RectTransform::TakeChildrenFrame(const Frame& frame) {
    static_assert(sizeof(Frame) == 6 * sizeof(float), "no padding in the compared frame");
    // The first call counts as a change, even when the frame equals the initial childrenFrame_.
    const bool changed = !childrenLaidOut_ || !SameBits(frame, childrenFrame_);
    childrenFrame_ = frame;
    childrenLaidOut_ = true;
    return changed;
}

// Places the pivot in the parent, then builds the rectangle around it. A 200 x 100 element centred
// in an unscaled 1080 x 1920 root has its pivot at (540, 960) and its lower-left corner at (440,
// 910); with window scale 0.5 and height 960 its window rectangle is (220, 455, 100, 50).
RectTransform::Frame RectTransform::ApplyLayout(const Frame& parent, Canvas* root, float windowScale,
                                                float windowHeight) {
    const Transform& t = transform();
    const Vector3 lp = t.localPosition();
    const Vector3 lsc = t.localScale();
    LayoutInputs in;
    in.root = root;
    in.parent = parent;
    in.windowScale = windowScale;
    in.windowHeight = windowHeight;
    in.anchorMin = anchorMin_;
    in.anchorMax = anchorMax_;
    in.pivot = pivot_;
    in.sizeDelta = sizeDelta_;
    in.position = {lp.x, lp.y};
    in.localScale = {lsc.x, lsc.y};
    // The 20 floats are 6 of the parent frame, 2 of the window and 12 of six vectors. An input
    // added to the computation must join LayoutInputs, or the comparison below would miss its
    // change.
    static_assert(sizeof(LayoutInputs) == sizeof(Canvas*) + 20 * sizeof(float), "no padding in the compared inputs");
    if (laidOut_ && SameBits(in, inputs_)) return frame_;
    inputs_ = in;
    // Relayout and SetCanvasPosition pass parentFrame_ itself as parent, so it must keep its value
    // throughout this method.
    parentFrame_ = parent;
    root_ = root;
    windowScale_ = windowScale;
    windowHeight_ = windowHeight;
    const Vector2 aMin{anchorMin_.x * parent.size.x, anchorMin_.y * parent.size.y};
    const Vector2 aMax{anchorMax_.x * parent.size.x, anchorMax_.y * parent.size.y};
    const Vector2 size{aMax.x - aMin.x + sizeDelta_.x, aMax.y - aMin.y + sizeDelta_.y};
    const Vector2 ap = in.position;
    const Vector2 pivotLocal{aMin.x + (aMax.x - aMin.x) * pivot_.x + ap.x,
                             aMin.y + (aMax.y - aMin.y) * pivot_.y + ap.y};
    const Vector3 ls = lsc;
    const Vector2 scale{parent.scale.x * ls.x, parent.scale.y * ls.y};
    // The parent's scale moves the pivot; the element's own scale enters at minCanvas, so scaling
    // leaves the pivot in place.
    const Vector2 pivotCanvas{parent.origin.x + parent.scale.x * pivotLocal.x,
                              parent.origin.y + parent.scale.y * pivotLocal.y};
    const Vector2 minCanvas{pivotCanvas.x - scale.x * size.x * pivot_.x, pivotCanvas.y - scale.y * size.y * pivot_.y};
    frame_ = {minCanvas, size, scale};
    canvasScale_ = scale;
    canvasRect_ = {minCanvas.x, minCanvas.y, scale.x * size.x, scale.y * size.y};
    // Negative scales flip the rectangle; keep it well formed.
    if (canvasRect_.w < 0) {
        // x = 640 with w = -200 becomes x = 440 with w = 200. frame_ keeps the signed scale, so
        // children are mirrored too.
        canvasRect_.x += canvasRect_.w;
        canvasRect_.w = -canvasRect_.w;
    }
    if (canvasRect_.h < 0) {
        canvasRect_.y += canvasRect_.h;
        canvasRect_.h = -canvasRect_.h;
    }
    // Window y counts down from the top, so it is taken from the rectangle's upper edge, y + h.
    windowRect_ = {canvasRect_.x * windowScale, windowHeight - (canvasRect_.y + canvasRect_.h) * windowScale,
                   canvasRect_.w * windowScale, canvasRect_.h * windowScale};
    laidOut_ = true;
    return frame_;
}

void RectTransform::Relayout() {
    if (laidOut_) ApplyLayout(parentFrame_, root_, windowScale_, windowHeight_);
}

// root_ is a plain pointer from the last pass, and the canvas may have been destroyed since.
Canvas* RectTransform::RootCanvas() const { return root_ && IsLive(root_) ? root_ : nullptr; }

bool RectTransform::ContainsWindowPoint(Vector2 p) const { return laidOut_ && windowRect_.Contains({p.x, p.y}); }

Vector2 RectTransform::CanvasPivotPosition() const {
    return {canvasRect_.x + canvasRect_.w * pivot_.x, canvasRect_.y + canvasRect_.h * pivot_.y};
}

// A parent scale of 0 has no inverse, so the element then stays where it is.
void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    const Frame& p = parentFrame_;
    if (p.scale.x == 0 || p.scale.y == 0) return;
    // Invert the pivot placement of ApplyLayout for the anchored position.
    const Vector2 aMin{anchorMin_.x * p.size.x, anchorMin_.y * p.size.y};
    const Vector2 aMax{anchorMax_.x * p.size.x, anchorMax_.y * p.size.y};
    const Vector2 local{(canvasPoint.x - p.origin.x) / p.scale.x, (canvasPoint.y - p.origin.y) / p.scale.y};
    SetAnchoredPosition(
        {local.x - (aMin.x + (aMax.x - aMin.x) * pivot_.x), local.y - (aMin.y + (aMax.y - aMin.y) * pivot_.y)});
    // Updates the stored rectangles at once, so CanvasPivotPosition gives the new point before the
    // next pass.
    ApplyLayout(parentFrame_, root_, windowScale_, windowHeight_);
}

void RectTransform::SetWindowPosition(Vector2 windowPoint) {
    if (windowScale_ <= 0) return;
    SetCanvasPosition({windowPoint.x / windowScale_, (windowHeight_ - windowPoint.y) / windowScale_});
}

// Keeps the pivot's canvas point, not the size, which follows the new parent's size and scale.
void RectTransform::SetParentKeepingPlace(Transform* parent) {
    const Vector2 at = CanvasPivotPosition();
    const bool had = laidOut_;
    transform().SetParent(parent, false);
    if (!had) return;
    // SetCanvasPosition works against parentFrame_, which at this point still describes the old
    // parent.
    if (parent)
        if (auto* prt = parent->gameObject().GetComponent<RectTransform>(); prt && prt->LaidOut())
            parentFrame_ = prt->LastFrame();
    SetCanvasPosition(at);
}

std::optional<Rect> RectTransform::ScreenRect() const {
    if (!laidOut_ || !gameObject().activeInHierarchy()) return std::nullopt;
    return Rect{windowRect_.x, windowRect_.y, windowRect_.w, windowRect_.h};
}

}  // namespace Engine
