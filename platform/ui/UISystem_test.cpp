/*
 * Checks the incremental layout pass against the full one. The test scene is built under one
 * canvas, and a fixed series of changes is played on it twice, once with skipping and once with
 * SetFullLayout, comparing snapshots of the rects after each pass. A second test counts the
 * objects a pass visits, to show that skipping really happens. The changes build on each other, so
 * their order matters. Window size and layout mode are set through static functions, outside the
 * scene, so they are put back once they have been changed.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/LayoutSnapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A canvas with nested boxes, a scaled panel, a stretched element, a vertical
// list sized by its fitter, a grid, an object without a rect between rects
// and an inactive panel.
struct LayoutScene {
    Canvas* canvas = nullptr;
    // Parent of all the test elements and the place where Find starts its search; the canvas
    // object itself sits above it and can't be found by name.
    Transform* root = nullptr;

    GameObject& Box(const std::string& name, Transform& parent, Vector2 pos, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, &parent);
        RectTransform::Of(*go).Place(anchor, pos, size);
        return *go;
    }
    // The name must exist below root at the time of the call, because the search result is used
    // without a null check. After "a cell destroyed", for example, no entry may ask for cell0. The
    // name "root" is answered apart, since the search starts there.
    GameObject& Find(const std::string& name) const {
        return name == "root" ? root->gameObject() : root->FindDeep(name)->gameObject();
    }
    RectTransform& Rect(const std::string& name) const { return *Find(name).GetComponent<RectTransform>(); }

    LayoutScene() {
        GameObject* c = GameObject::Create("Canvas");
        canvas = c->AddComponent<Canvas>();
        root = &Box("root", c->transform(), {0, 0}, {1000, 1800}).transform();
        auto& panel = Box("panel", *root, {-200, 300}, {400, 500}, {0.5f, 1});
        panel.transform().SetLocalScale({1.5f, 1.5f, 1});
        Box("a", panel.transform(), {20, -30}, {100, 80}, {0, 1});
        auto& b = Box("b", panel.transform(), {0, 0}, {0, 0});
        // Replaces the zero size Box gave it: b now takes its size from the panel, so a change of
        // the panel passes through b to b1.
        RectTransform::Of(b).Stretch(10, 20, 30, 40);
        Box("b1", b.transform(), {5, 5}, {50, 50}, {1, 0});

        auto& list = Box("list", *root, {250, -100}, {300, 10}, {0.5f, 1});
        auto* v = list.AddComponent<VerticalLayoutGroup>();
        v->padding = {8, 8, 12, 16};
        v->spacing = 4;
        v->childControlWidth = true;
        list.AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        // Heights 40, 50, 60 and 70: all different, so an item laid out at the wrong place or in
        // the wrong order shows in the snapshot.
        for (int i = 0; i < 4; ++i)
            Box("item" + std::to_string(i), list.transform(), {}, {50, 40.f + 10.f * static_cast<float>(i)});
        // item2 is 60 high by its own rect but asks for 70 here, so the element's setting and the
        // rect can be told apart.
        Find("item2").AddComponent<LayoutElement>()->preferredHeight = 70;

        auto& grid = Box("grid", *root, {0, -500}, {600, 400});
        auto* g = grid.AddComponent<GridLayoutGroup>();
        g->cellSize = {90, 90};
        g->spacing = {6, 6};
        g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Three 90-unit columns with two 6-unit gaps take 282 of the grid's 600 units. The change
        // to two columns needs 186, so the centred cells move sideways and six cells go from two
        // rows to three.
        g->constraintCount = 3;
        g->childAlignment = TextAnchorAlign::UpperCenter;
        for (int i = 0; i < 6; ++i) Box("cell" + std::to_string(i), grid.transform(), {}, {1, 1});

        // Made with Create instead of Box, so it has no rect until a later change gives it one.
        GameObject* plain = GameObject::Create("plain", root);
        Box("under", plain->transform(), {-300, -700}, {120, 60});

        auto& hidden = Box("hidden", *root, {100, 100}, {200, 200});
        auto& h1 = Box("h1", hidden.transform(), {0, 0}, {100, 100});
        Box("h2", h1.transform(), {10, 10}, {30, 30}, {0, 0});
        // Switched off after h1 and h2 exist; these three objects are missing from the visit
        // counts until a change shows the panel.
        hidden.SetActive(false);
    }

    // Whole numbers compare exactly, so even the smallest difference between two passes fails the
    // test.
    std::vector<uint32_t> Snapshot() const { return LayoutSnapshot(canvas->transform()); }
};

// One step of the series: the text shown when a comparison fails, and the edit. The edit gets the
// scene as an argument and captures nothing, so the same step can run on the fresh scene of each
// play.
struct Change {
    const char* what;
    std::function<void(LayoutScene&)> apply;
};

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"nothing", [](LayoutScene&) {}},
        {"position of a leaf",
         [](LayoutScene& s) {
             s.Rect("a").SetAnchoredPosition({40, -60});
         }},
        {"size of a stretched parent",
         [](LayoutScene& s) {
             // b1 is anchored to a corner of b, so it has to be laid out again although its own
             // values stay the same.
             s.Rect("b").SetSizeDelta({-80, -10});
         }},
        {"pivot of a leaf",
         [](LayoutScene& s) {
             s.Rect("b1").SetPivot({0, 1});
         }},
        {"anchors",
         [](LayoutScene& s) {
             s.Rect("a").SetAnchors({0.2f, 0.3f}, {0.6f, 0.9f});
         }},
        {"scale of a panel",
         [](LayoutScene& s) {
             s.Find("panel").transform().SetLocalScale({0.75f, 2, 1});
         }},
        {"size of a list item",
         [](LayoutScene& s) {
             s.Rect("item1").SetSizeDelta({50, 95});
         }},
        {"list spacing, set directly",
         [](LayoutScene& s) { s.Find("list").GetComponent<VerticalLayoutGroup>()->spacing = 11; }},
        {"element height, set directly",
         [](LayoutScene& s) { s.Find("item2").GetComponent<LayoutElement>()->preferredHeight = 33; }},
        {"grid columns, set directly",
         [](LayoutScene& s) { s.Find("grid").GetComponent<GridLayoutGroup>()->constraintCount = 2; }},
        {"a cell hidden", [](LayoutScene& s) { s.Find("cell1").SetActive(false); }},
        {"cell order", [](LayoutScene& s) { s.Find("cell4").transform().SetSiblingIndex(0); }},
        {"a cell added",
         [](LayoutScene& s) {
             s.Box("cell6", s.Find("grid").transform(), {}, {2, 2});
         }},
        {"a cell moved out of the grid", [](LayoutScene& s) { s.Find("cell2").transform().SetParent(s.root, false); }},
        {"a cell destroyed", [](LayoutScene& s) { Object::DestroyImmediate(&s.Find("cell0")); }},
        {"a leaf moved under the list",
         [](LayoutScene& s) { s.Find("b1").transform().SetParent(&s.Find("list").transform(), false); }},
        {"a change inside the inactive panel",
         [](LayoutScene& s) {
             // Edited while hidden; the next step shows the panel, and the new size must appear
             // then.
             s.Rect("h2").SetSizeDelta({44, 22});
         }},
        {"the inactive panel shown", [](LayoutScene& s) { s.Find("hidden").SetActive(true); }},
        {"the element below an object without a rect",
         [](LayoutScene& s) {
             s.Rect("under").SetAnchoredPosition({-250, -650});
         }},
        {"the object without a rect moved",
         [](LayoutScene& s) {
             s.Find("plain").transform().SetLocalPosition({5, 5, 0});
         }},
        {"the object without a rect gets one",
         [](LayoutScene& s) {
             RectTransform::Of(s.Find("plain")).Place({0, 0}, {30, 30}, {500, 500});
         }},
        {"fitter disabled",
         [](LayoutScene& s) { s.Find("list").GetComponent<ContentSizeFitter>()->SetEnabled(false); }},
        {"an item's size with the fitter off",
         [](LayoutScene& s) {
             s.Rect("item3").SetSizeDelta({60, 12});
         }},
        {"fitter enabled", [](LayoutScene& s) { s.Find("list").GetComponent<ContentSizeFitter>()->SetEnabled(true); }},
        {"fitter mode, set directly",
         [](LayoutScene& s) {
             // A plain field write: no setter runs that could report it, so the pass has to notice
             // it by comparing settings.
             s.Find("list").GetComponent<ContentSizeFitter>()->horizontalFit =
                 ContentSizeFitter::FitMode::PreferredSize;
         }},
        {"group removed",
         [](LayoutScene& s) { Object::DestroyImmediate(s.Find("grid").GetComponent<GridLayoutGroup>()); }},
        {"placed from a canvas point between passes",
         [](LayoutScene& s) {
             s.Rect("a").SetCanvasPosition({300, 1500});
         }},
        {"window size", [](LayoutScene&) { UISystem::SetScreenSize(720, 1280); }},
        {"canvas match, set directly", [](LayoutScene& s) { s.canvas->matchWidthOrHeight = 1; }},
        {"the panel hidden and the leaf inside it moved",
         [](LayoutScene& s) {
             s.Find("panel").SetActive(false);
             // The leaf changes while its panel is inactive, and passes run before the next step
             // shows the panel. The pending change must survive them.
             s.Rect("a").SetAnchoredPosition({0, 0});
         }},
        {"the panel shown again", [](LayoutScene& s) { s.Find("panel").SetActive(true); }},
        {"the root stretched", [](LayoutScene& s) { s.Rect("root").Stretch(50, 60, 70, 80); }},
    };
    return changes;
}

// The rects after the first pass and after each change (two passes each: a
// fitter follows its group one pass later).
std::vector<std::vector<uint32_t>> Play(bool full) {
    // A new runtime and scene for each play, so the second starts from the same state as the
    // first.
    Runtime rt;
    UISystem::SetScreenSize(540, 960);
    UISystem::SetFullLayout(full);
    LayoutScene scene;
    std::vector<std::vector<uint32_t>> shots;
    UISystem::LayoutAll();
    shots.push_back(scene.Snapshot());
    // Gives one shot for the first pass and two per change, so equal indices in both plays mean
    // the same moment.
    for (const Change& c : Changes()) {
        c.apply(scene);
        UISystem::LayoutAll();
        shots.push_back(scene.Snapshot());
        UISystem::LayoutAll();
        shots.push_back(scene.Snapshot());
    }
    // Without this the visit counts of a later test would be those of full passes.
    UISystem::SetFullLayout(false);
    UISystem::SetScreenSize(540, 960);
    return shots;
}

TEST(LayoutPass, SkippingWhatDidNotChangeGivesTheFullPassBitForBit) {
    const auto skipping = Play(false);
    const auto full = Play(true);
    // Stops the test on a mismatch, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(skipping.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        // Shots 1 and 2 belong to change 0, shots 3 and 4 to change 1: for i = 4, (4 - 1) / 2 = 1.
        SCOPED_TRACE(i == 0 ? "first pass" : Changes()[(i - 1) / 2].what);
        EXPECT_EQ(skipping[i], full[i]);
    }
    // The series moves rects: the comparison is not between two empty scenes.
    EXPECT_NE(full.front(), full.back());
}

TEST(LayoutPass, ACleanTreeIsSkippedAndAChangeVisitsOnlyWhatItMoves) {
    Runtime rt;
    LayoutScene s;
    UISystem::LayoutAll();
    // Canvas and root, the panel with a, b and b1 (4), the list with its items (5), the grid with
    // its cells (7), plain and under (2).
    EXPECT_EQ(UISystem::LastLayoutVisits(), 20);  // every active object
    // The list's fitter reads the sizes its group gave the items one pass later.
    UISystem::LayoutAll();
    EXPECT_EQ(UISystem::LastLayoutVisits(), 3);
    UISystem::LayoutAll();
    // The tree is settled only now. The counts below need this start, or leftover fitter work
    // would be added to them.
    EXPECT_EQ(UISystem::LastLayoutVisits(), 0);
    // A leaf: the canvas, root, panel and the leaf.
    s.Rect("a").SetAnchoredPosition({1, 2});
    UISystem::LayoutAll();
    EXPECT_EQ(UISystem::LastLayoutVisits(), 4);
    // The panel moves: all four of it.
    s.Rect("panel").SetAnchoredPosition({3, 4});
    UISystem::LayoutAll();
    // Canvas and root on the way down, then panel, a, b and b1.
    EXPECT_EQ(UISystem::LastLayoutVisits(), 3 + 3);
    UISystem::SetScreenSize(720, 1280);
    UISystem::LayoutAll();
    EXPECT_EQ(UISystem::LastLayoutVisits(), 20);
    UISystem::SetScreenSize(540, 960);
}

}  // namespace
