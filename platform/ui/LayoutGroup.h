#pragma once

#include "platform/core/Math.h"
#include "platform/ui/LayoutSettings.h"

#include <utility>
#include <vector>

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class TextAnchorAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Sizes a child takes part in layouts with; ignoreLayout leaves it alone.
class LayoutElement : public LayoutSettings {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

protected:
    Values Settings() const override { return {ignoreLayout ? 1.f : 0.f, preferredWidth, preferredHeight}; }
};

// Places the active children of its object (those not ignoring layout) in
// each layout pass, driving their anchors, size and anchored position. The
// children's local scale is left as it is.
class LayoutGroup : public LayoutSettings {
public:
    RectOffset padding;
    TextAnchorAlign childAlignment = TextAnchorAlign::UpperLeft;

    // Arranges the children inside a rectangle of the given size.
    virtual void Arrange(Vector2 size) = 0;
    // The size the children need, padding included.
    virtual Vector2 PreferredSize() = 0;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    static float AlignX(TextAnchorAlign a);  // 0 left, 0.5 centre, 1 right
    static float AlignY(TextAnchorAlign a);  // 0 top, 0.5 middle, 1 bottom
    // Puts a child's top-left corner at (x, y) down from the parent's top-left.
    static void PlaceChild(RectTransform& child, Vector2 parentSize, float x, float y, Vector2 size);
    // Padding and alignment, then the subclass's settings from index 5.
    Values Settings() const override;
};

// A grid of equal cells, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(Vector2 size) override;
    Vector2 PreferredSize() override;
    // Columns and rows for n cells in a rectangle of the given width.
    std::pair<int, int> Shape(int n, float width) const;

protected:
    Values Settings() const override;
};

// Children one below (vertical) or beside (horizontal) the other, each its
// preferred size (layout element, else its own size) along the axis; with
// childControl across the axis they fill the inner width or height.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(Vector2 size) override;
    Vector2 PreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    Values Settings() const override;

private:
    Vector2 ChildSize(RectTransform& child) const;
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace Engine
