/*
 * Computes where layout groups put their children and how large the groups want to be. Arrange
 * collects the children, works out sizes and a starting offset from padding and alignment, and
 * hands the results to PlaceChild, which writes them into the child's rect transform.
 * PreferredSize does the sums without moving anything, and ContentSizeFitter writes them into its
 * own sizeDelta. Positions are counted rightwards and downwards from the parent's top-left corner
 * until PlaceChild turns y around. A child's sizeDelta is both input and output: row and column
 * groups read it as the size when no preferred size is set.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : transform().Children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say, so its ignoreLayout does not take the child out.
        if (auto* le = child->GetComponent<LayoutElement>(); le && le->isActiveAndEnabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

// Relies on the enum listing three columns per row: MiddleRight is 5, 5 % 3 = 2 gives 1 (right),
// and 5 / 3 = 1 gives 0.5 (middle) in AlignY.
float LayoutGroup::AlignX(TextAnchorAlign a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float LayoutGroup::AlignY(TextAnchorAlign a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 /*parentSize*/, float x, float y, Vector2 size) {
    // With both anchors on the parent's top-left corner, sizeDelta is the child's full size and
    // the anchored position is that of its pivot. A 100 x 50 child with a centred pivot at (10,
    // 20) gets (60, -45).
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({x + size.x * pivot.x, -y - size.y * (1 - pivot.y)});
}

LayoutSettings::Values LayoutGroup::Settings() const {
    return {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)};
}

// ---- grid -------------------------------------------------------------------

std::pair<int, int> GridLayoutGroup::Shape(int n, float width) const {
    if (n <= 0) return {0, 0};
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(constraintCount, 1);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(constraintCount, 1);
        // Rounded up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns.
        cols = (n + rows - 1) / rows;
    } else {
        const float inner = width - padding.left - padding.right;
        // One spacing is added because the last column has none after it: 320 wide with cells of
        // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being rounded
        // down to one column less.
        cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    cols = std::min(cols, n);
    // A fixed row count stands even when the cells fill fewer rows.
    const int rows = constraint == Constraint::FixedRowCount ? std::max(constraintCount, 1) : (n + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::Arrange(Vector2 size) {
    auto kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const auto [cols, rows] = Shape(n, size.x);
    const auto fcols = static_cast<float>(cols), frows = static_cast<float>(rows);
    const Vector2 need{fcols * cellSize.x + (fcols - 1) * spacing.x, frows * cellSize.y + (frows - 1) * spacing.y};
    const float x0 = padding.left + (size.x - padding.left - padding.right - need.x) * AlignX(childAlignment);
    const float y0 = padding.top + (size.y - padding.top - padding.bottom - need.y) * AlignY(childAlignment);
    for (int i = 0; i < n; ++i) {
        const int c = i % cols, r = i / cols;
        PlaceChild(*kids[static_cast<size_t>(i)], size, x0 + static_cast<float>(c) * (cellSize.x + spacing.x),
                   y0 + static_cast<float>(r) * (cellSize.y + spacing.y), cellSize);
    }
}

Vector2 GridLayoutGroup::PreferredSize() {
    const int n = static_cast<int>(LayoutChildren().size());
    int cols = 0, rows = 0;
    // No width is known here to wrap at, so a flexible grid asks for one row of all its cells.
    if (constraint == Constraint::Flexible) {
        cols = n;
        rows = n > 0 ? 1 : 0;
    } else {
        std::tie(cols, rows) = Shape(n, 0);
    }
    const auto fcols = static_cast<float>(cols), frows = static_cast<float>(rows);
    // For no cells the gap count would be -1; the max leaves just the padding.
    return {padding.left + padding.right + fcols * cellSize.x + std::max(fcols - 1, 0.f) * spacing.x,
            padding.top + padding.bottom + frows * cellSize.y + std::max(frows - 1, 0.f) * spacing.y};
}

LayoutSettings::Values GridLayoutGroup::Settings() const {
    Values v = LayoutGroup::Settings();
    const float mine[] = {cellSize.x,
                          cellSize.y,
                          spacing.x,
                          spacing.y,
                          static_cast<float>(constraint),
                          static_cast<float>(constraintCount)};
    // Slots 0 to 4 hold the base class's settings.
    for (size_t i = 0; i < std::size(mine); ++i) v[5 + i] = mine[i];
    return v;
}

// ---- horizontal / vertical -----------------------------------------------

LayoutSettings::Values HorizontalOrVerticalLayoutGroup::Settings() const {
    Values v = LayoutGroup::Settings();
    const float mine[] = {spacing, childControlWidth ? 1.f : 0.f, childControlHeight ? 1.f : 0.f,
                          childForceExpandWidth ? 1.f : 0.f, childForceExpandHeight ? 1.f : 0.f};
    for (size_t i = 0; i < std::size(mine); ++i) v[5 + i] = mine[i];
    return v;
}

Vector2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child) const {
    Vector2 s = child.sizeDelta();
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) {
        // Negative means not set, so 0 is a valid preferred size.
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::Arrange(Vector2 size) {
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    float along = 0;
    std::vector<Vector2> sizes;
    for (auto* k : kids) {
        Vector2 s = ChildSize(*k);
        if (vertical_) {
            if (childControlWidth) s.x = innerW;
        } else {
            if (childControlHeight) s.y = innerH;
        }
        sizes.push_back(s);
        along += vertical_ ? s.y : s.x;
    }
    along += spacing * static_cast<float>(kids.size() - 1);
    const bool expand = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const float space = (vertical_ ? innerH : innerW) - along;
    float extra = 0;
    // Room left over is shared out evenly, but nothing shrinks when it is negative. Three children
    // of 100 with spacing 20 in 400: 340 used, 60 left, 20 more each; along is then 400 and
    // alignment has nothing to shift.
    if (expand && space > 0) {
        extra = space / static_cast<float>(kids.size());
        along += space;
    }
    float pos = vertical_ ? padding.top + (innerH - along) * AlignY(childAlignment)
                          : padding.left + (innerW - along) * AlignX(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        if (vertical_) {
            s.y += extra;
            const float x = padding.left + (innerW - s.x) * AlignX(childAlignment);
            PlaceChild(*kids[i], size, x, pos, s);
            pos += s.y + spacing;
        } else {
            s.x += extra;
            const float y = padding.top + (innerH - s.y) * AlignY(childAlignment);
            PlaceChild(*kids[i], size, pos, y, s);
            pos += s.x + spacing;
        }
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    auto kids = LayoutChildren();
    float along = 0, across = 0;
    for (auto* k : kids) {
        const Vector2 s = ChildSize(*k);
        // Adds up along the axis and takes the largest across it.
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    return vertical_ ? Vector2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                     : Vector2{along + padding.left + padding.right, across + padding.top + padding.bottom};
}

// ---- fitter -----------------------------------------------------------------

void ContentSizeFitter::Fit(RectTransform& rt) {
    auto* group = GetComponent<LayoutGroup>();
    if (!group) return;
    const Vector2 want = group->PreferredSize();
    Vector2 size = rt.sizeDelta();
    if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
    if (verticalFit == FitMode::PreferredSize) size.y = want.y;
    rt.SetSizeDelta(size);
}

// Refits at once instead of waiting for a layout pass.
void ContentSizeFitter::SetLayoutDirty() {
    if (auto* rt = GetComponent<RectTransform>()) Fit(*rt);
}

}  // namespace Engine
