/*
 * Checks layout results against hand-worked numbers: the canvas scale for several window sizes,
 * element placement, reparenting, grid and vertical groups, and later passes against first ones.
 * The layout tests build boxes under a 1080 x 1920 canvas, run UISystem::LayoutAll and read the
 * stored rectangles. Their window is 540 x 960, so window lengths are half the canvas lengths, and
 * window y is 960 minus half the canvas height of the upper edge.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/support/UiTestScene.h"

#include <functional>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

using RectTransformTest = UiTestScene;

void ExpectRect(const RectF& r, RectF want) {
    EXPECT_FLOAT_EQ(r.x, want.x);
    EXPECT_FLOAT_EQ(r.y, want.y);
    EXPECT_FLOAT_EQ(r.w, want.w);
    EXPECT_FLOAT_EQ(r.h, want.h);
}

// The expected scale is the geometric mean of the two ratios window / reference: 720 x 1920 gives
// sqrt(0.6667 x 1) = 0.8165, and 1920 x 1080 gives sqrt(1.7778 x 0.5625) = 1.
TEST(CanvasScale, ReferenceResolutionScalesToTheWindow) {
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<Canvas>();
    struct Case {
        int w, h;
        float k;
    };
    for (Case cs : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.f}, Case{1920, 1080, 1.f}, Case{720, 1920, 0.8164966f}}) {
        SCOPED_TRACE(std::to_string(cs.w) + "x" + std::to_string(cs.h));
        UISystem::SetScreenSize(cs.w, cs.h);
        EXPECT_NEAR(c->ScaleFactor(), cs.k, 1e-5f);
        EXPECT_NEAR(c->CanvasSize().x * c->ScaleFactor(), static_cast<float>(cs.w), 1e-3f);
    }
    // The expected numbers of the other tests assume this window size.
    UISystem::SetScreenSize(540, 960);
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheWindowRect) {
    auto* centre = Box("centre", {0, 0}, {200, 100});
    auto* corner = GameObject::Create("corner", &canvasObject->transform());
    auto& crt = RectTransform::Of(*corner);
    // With anchors and pivot at the upper left, the box's own upper-left corner lands at canvas
    // (10, 1900), which is window (5, 10).
    crt.SetAnchors({0, 1}, {0, 1});
    crt.SetPivot({0, 1});
    crt.SetSizeDelta({100, 50});
    crt.SetAnchoredPosition({10, -20});
    auto* stretch = GameObject::Create("stretch", &canvasObject->transform());
    // The insets leave canvas x 10..1050 and y 20..1880, so the window rectangle is 520 x 930 with
    // its top at 960 - 940 = 20.
    RectTransform::Of(*stretch).Stretch(10, 20, 30, 40);
    UISystem::LayoutAll();
    ExpectRect(centre->GetComponent<RectTransform>()->WindowRect(), {220, 455, 100, 50});
    ExpectRect(crt.WindowRect(), {5, 10, 50, 25});
    ExpectRect(stretch->GetComponent<RectTransform>()->WindowRect(), {5, 20, 520, 930});
    EXPECT_EQ(*crt.ScreenRect(), (Rect{5, 10, 50, 25}));
    EXPECT_FLOAT_EQ(RectTransform::Of(*stretch).Width(), 1040.f);  // without a layout pass too
}

TEST_F(RectTransformTest, ScaleActsAroundThePivotAndCarriesToChildren) {
    auto* parent = Box("parent", {0, 0}, {200, 200});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = Box("child", {0, 0}, {50, 50}, &parent->transform(), {1, 1});
    UISystem::LayoutAll();
    ExpectRect(parent->GetComponent<RectTransform>()->WindowRect(), {170, 380, 200, 200});
    // The child inherits the factor 2: its 50 units cover 100 canvas units, ending at the parent's
    // upper-right corner (740, 1160).
    ExpectRect(child->GetComponent<RectTransform>()->WindowRect(), {320, 380, 50, 50});
}

TEST_F(RectTransformTest, MovingToACanvasPointAndReparentingKeepPlace) {
    auto* holder = Box("holder", {-300, 0}, {200, 200});
    auto* item = Box("item", {0, 0}, {50, 50}, &holder->transform());
    auto* other = Box("other", {300, 400}, {100, 100});
    UISystem::LayoutAll();
    auto& irt = *item->GetComponent<RectTransform>();
    // Window (100, 200) is canvas (100 / 0.5, (960 - 200) / 0.5) = (200, 1520). It can be read
    // back without a pass because SetWindowPosition lays the element out at once.
    irt.SetWindowPosition({100, 200});
    EXPECT_FLOAT_EQ(irt.CanvasPivotPosition().x, 200.f);
    EXPECT_FLOAT_EQ(irt.CanvasPivotPosition().y, 1520.f);
    irt.SetParentKeepingPlace(&other->transform());
    // A full pass must agree with the place worked out during reparenting from the new parent's
    // last frame.
    UISystem::LayoutAll();
    EXPECT_FLOAT_EQ(irt.CanvasPivotPosition().x, 200.f);
    EXPECT_FLOAT_EQ(irt.CanvasPivotPosition().y, 1520.f);
    EXPECT_EQ(item->transform().parent(), &other->transform());
}

TEST_F(RectTransformTest, GridPlacesCellsByColumnsAndAlignment) {
    auto* grid = Box("grid", {0, 0}, {500, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {20, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    g->childAlignment = TextAnchorAlign::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&RectTransform::Of(*Box("c" + std::to_string(i), {}, {1, 1}, &grid->transform())));
    auto* hidden = Box("hidden", {}, {1, 1}, &grid->transform());
    // An ignored child must keep its width of 1; a grid cell would make it 100.
    hidden->AddComponent<LayoutElement>()->ignoreLayout = true;
    UISystem::LayoutAll();
    // Grid rect in canvas units: x 290..790, y 760..1160; 3 columns need 340.
    const float left = 290 + (500 - 340) / 2.f;
    EXPECT_FLOAT_EQ(cells[0]->CanvasRect().x, left);
    EXPECT_FLOAT_EQ(cells[0]->CanvasRect().y, 1160 - 100);
    // Two columns further right: 2 x (100 + 20) = 240.
    EXPECT_FLOAT_EQ(cells[2]->CanvasRect().x, left + 240);
    EXPECT_FLOAT_EQ(cells[3]->CanvasRect().x, left);
    // The second row lies one cell and one gap lower: its top is 1160 - 110 = 1050 and its bottom
    // 950.
    EXPECT_FLOAT_EQ(cells[3]->CanvasRect().y, 1160 - 210);
    EXPECT_EQ(g->Shape(5, 500).second, 2);
    EXPECT_FLOAT_EQ(hidden->GetComponent<RectTransform>()->sizeDelta().x, 1.f);
    // Flexible: as many columns as fit.
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    // Four columns take 4 x 100 + 3 x 20 = 460 of the 500 units; a fifth would need 580.
    EXPECT_EQ(g->Shape(5, 500).first, 4);
}

TEST_F(RectTransformTest, VerticalGroupStacksAndFitterSizesToIt) {
    auto* list = Box("list", {0, 0}, {400, 10}, nullptr, {0.5f, 1});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 20, 30};
    v->spacing = 5;
    v->childControlWidth = true;
    auto* fit = list->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* a = Box("a", {}, {50, 100}, &list->transform());
    auto* b = Box("b", {}, {50, 60}, &list->transform());
    b->AddComponent<LayoutElement>()->preferredHeight = 80;
    UISystem::LayoutAll();
    // The fitter replaces the height 10 by 235: paddings 20 and 30, a's own 100, the gap 5, and
    // b's preferred 80 in place of its 60.
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->sizeDelta().y, 20 + 100 + 5 + 80 + 30.f);
    const RectF& ar = a->GetComponent<RectTransform>()->CanvasRect();
    const RectF& br = b->GetComponent<RectTransform>()->CanvasRect();
    // The group controls the width: 400 less the side paddings 10 + 10, instead of a's own 50.
    EXPECT_FLOAT_EQ(ar.w, 380.f);
    EXPECT_FLOAT_EQ(ar.y + ar.h, 1920 - 20.f);
    EXPECT_FLOAT_EQ(br.h, 80.f);
    EXPECT_FLOAT_EQ(br.y + br.h, ar.y - 5);
}

// A pass after a change gives what a first pass over the changed element
// gives, whichever input of its own, of its parent or of the window moved.
TEST_F(RectTransformTest, ALaterPassFollowsEveryInputThatChanged) {
    struct Case {
        const char* what;
        std::function<void(RectTransform& parent, RectTransform& child)> edit;
        bool window = false;  // the edit is the window size
    };
    const std::vector<Case> cases = {
        {"anchor min",
         [](RectTransform&, RectTransform& c) {
             // Anchor min beyond anchor max makes the size negative, 40 - 50 = -10 by 40 - 100 =
             // -60, so this case also covers the flip to a well-formed rectangle.
             c.SetAnchorMin({0.25f, 0.5f});
         }},
        {"anchor max",
         [](RectTransform&, RectTransform& c) {
             c.SetAnchorMax({0.75f, 1});
         }},
        {"pivot",
         [](RectTransform&, RectTransform& c) {
             c.SetPivot({0, 1});
         }},
        {"size",
         [](RectTransform&, RectTransform& c) {
             c.SetSizeDelta({60, c.sizeDelta().y});
         }},
        {"position",
         [](RectTransform&, RectTransform& c) {
             c.SetAnchoredPosition({30, -10});
         }},
        {"scale",
         [](RectTransform&, RectTransform& c) {
             c.transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"parent size",
         [](RectTransform& p, RectTransform&) {
             p.SetSizeDelta({300, 120});
         }},
        {"parent position",
         [](RectTransform& p, RectTransform&) {
             p.SetAnchoredPosition({-50, 40});
         }},
        {"parent scale",
         [](RectTransform& p, RectTransform&) {
             p.transform().SetLocalScale({3, 3, 1});
         }},
        {"window", [](RectTransform&, RectTransform&) { UISystem::SetScreenSize(1080, 1920); }, true},
    };
    auto build = [&](const char* name) {
        auto* parent = Box(name, {0, 0}, {200, 200});
        // Anchored at the parent's lower-left corner, the child moves when the parent is resized;
        // at the centre of a centred parent it would stay put.
        auto* child = Box("child", {10, 10}, {40, 40}, &parent->transform(), {0, 0});
        return std::pair{parent->GetComponent<RectTransform>(), child->GetComponent<RectTransform>()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window case leaves 1080 x 1920 behind, so the size is set anew for each case.
        UISystem::SetScreenSize(540, 960);
        auto [p, child] = build("edited");
        UISystem::LayoutAll();
        // A copy, since WindowRect returns a reference to the value that the next pass overwrites.
        const RectF before = child->WindowRect();
        c.edit(*p, *child);
        UISystem::LayoutAll();
        auto [freshParent, fresh] = build("fresh");
        // The window edit is already in force for the fresh pair.
        if (!c.window) c.edit(*freshParent, *fresh);
        UISystem::LayoutAll();
        const RectF& now = child->WindowRect();
        // Guards the comparison below: with an edit that moves nothing, it would hold even if the
        // later pass did no work.
        EXPECT_FALSE(now.x == before.x && now.y == before.y && now.w == before.w && now.h == before.h);
        ExpectRect(child->WindowRect(), fresh->WindowRect());
        Object::DestroyImmediate(&p->gameObject());
        Object::DestroyImmediate(&freshParent->gameObject());
    }
    UISystem::SetScreenSize(540, 960);
}

}  // namespace
