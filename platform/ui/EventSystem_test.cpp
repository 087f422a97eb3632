/*
 * Plays taps, drags and scrolls through the UI event system in a small scene and checks who
 * received which pointer events, in which order. Recorders attached to several objects append to
 * the one trace held by the fixture, so a single comparison covers the order across objects. The
 * tests that drive ProcessPress, ProcessMove and ProcessRelease by hand run UISystem::LayoutAll
 * before they take positions with Centre.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/UiTestScene.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes every pointer event it gets into a shared trace.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit Recorder(std::vector<std::string>* trace) : trace_(trace) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }

private:
    void Note(const char* what) { trace_->push_back(gameObject().Name() + "." + what); }
    // Not owned: it points at the fixture's vector, which has to stay valid as long as events can
    // reach this component.
    std::vector<std::string>* trace_;
};

class EventSystemTest : public UiTestScene {
protected:
    std::vector<std::string> trace;
};

TEST_F(EventSystemTest, TapGoesToTheTopMostElementAndBubblesToItsHandler) {
    auto* under = ImageBox("under", {0, 0}, {400, 400});
    under->gameObject().AddComponent<Recorder>(&trace);
    // Made after "under" as a later sibling, so it is drawn on top and is hit first where the two
    // overlap.
    auto* over = ImageBox("over", {0, 0}, {200, 200});
    over->gameObject().AddComponent<Recorder>(&trace);
    auto* icon = ImageBox("icon", {0, 0}, {50, 50}, &over->transform());  // no handler: bubbles to "over"
    icon->gameObject().SetTag("ActionIcon");
    Tap(Centre(&icon->gameObject()));
    // The icon is what the pointer hits, yet the entries carry the name of its parent, and "under"
    // gets nothing although it lies below the same point.
    EXPECT_EQ(trace, (std::vector<std::string>{"over.enter", "over.down", "over.up", "over.click"}));
    auto hits = UISystem::RaycastAll(Centre(&icon->gameObject()));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->tag(), "ActionIcon");
    EXPECT_EQ(hits[2].gameObject, &under->gameObject());
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockAndNonTargetsLetTapsThrough) {
    auto* under = ImageBox("under", {0, 0}, {400, 400});
    under->gameObject().AddComponent<Recorder>(&trace);
    auto* ghost = ImageBox("ghost", {0, 0}, {400, 400});
    // Covers "under" completely; the tap passes because of the group's flag, while nothing here
    // touches the image's own raycastTarget.
    ghost->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* label = Box("label", {0, 0}, {400, 400})->AddComponent<TextLabel>();
    label->raycastTarget = false;
    Tap(Centre(&under->gameObject()));
    EXPECT_EQ(trace.back(), "under.click");
}

TEST_F(EventSystemTest, TapsOffTheInterfaceGoToTheWorld) {
    ImageBox("panel", {0, 800}, {400, 200});
    std::vector<std::pair<Vector2, Vector2>> world;
    UISystem::SetWorldTapHandler([&](Vector2 a, Vector2 b) { world.emplace_back(a, b); });
    // Through the engine input, in window pixels as the runner feeds them.
    Input::FeedPointerDown({100, 860});
    Input::FeedPointerUp({110, 860});
    Frame();
    Frame();
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].first, (Vector2{100, 860}));
    EXPECT_EQ(world[0].second, (Vector2{110, 860}));
    EXPECT_FALSE(Events().IsPointerOverGameObject());
    // A tap on the panel stays in the interface.
    Input::FeedPointerDown({270, 80});
    // Pixel (270, 80) is the panel's centre: at 2 canvas units per pixel, 800 units up from row
    // 480 is 400 pixels, which leaves row 80.
    Input::FeedPointerUp({270, 80});
    Frame();
    EXPECT_EQ(world.size(), 1u);
    EXPECT_TRUE(Events().IsPointerOverGameObject());
    // Screen points with y up, when the input is fed that way.
    UISystem::SetPointerYUp(true);
    // Row 80 from the top is 960 - 80 = 880 from the bottom. Read with y down, 880 would miss the
    // panel and add a second world tap.
    Input::FeedPointerDown({270, 960 - 80});
    Input::FeedPointerUp({270, 960 - 80});
    Frame();
    EXPECT_EQ(world.size(), 1u);
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsTheClickAndDrops) {
    auto* item = ImageBox("item", {-200, 0}, {200, 200});
    item->gameObject().AddComponent<Recorder>(&trace);
    auto* slot = ImageBox("slot", {200, 0}, {200, 200});
    slot->gameObject().AddComponent<Recorder>(&trace);
    UISystem::LayoutAll();
    const Vector2 a = Centre(&item->gameObject()), b = Centre(&slot->gameObject());
    Events().ProcessPress(a);
    Events().ProcessMove({a.x + 4, a.y});  // under the threshold
    // Crosses the threshold in one step: the hover change is reported first, then begin and the
    // first drag.
    Events().ProcessMove(b);
    Events().ProcessRelease(b);
    // No click appears, for the drag has cancelled it. On release the order is up on the source,
    // drop on the target, end on the source.
    EXPECT_EQ(trace, (std::vector<std::string>{"item.enter", "item.down", "item.exit", "slot.enter", "item.begin",
                                               "item.drag", "item.up", "slot.drop", "item.end"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
    auto* img = ImageBox("button", {0, 0}, {300, 100});
    auto* b = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick += [&] { ++clicks; };
    // The comma operator runs the layout before the centre is taken, so that c can be const.
    const Vector2 c = (UISystem::LayoutAll(), Centre(&img->gameObject()));
    Tap(c);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().currentSelectedGameObject(), &img->gameObject());
    b->SetInteractable(false);
    Tap(c);
    // Enabled again so that the next tap is stopped by the canvas group alone.
    b->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(c);
    EXPECT_EQ(clicks, 1);
    // The button's own flag is true here; the group above it is enough to disable it.
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    Frame();
    EXPECT_FLOAT_EQ(img->stateTint.a, 0.5f);
    group->interactable = true;
    Tap(c);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AThrowingClickHandlerIsContainedAndLaterTapsStillWork) {
    auto* img = ImageBox("button", {0, 0}, {300, 100});
    auto* b = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick += [&] {
        // Counts before throwing, so the failed first call is included: two taps give two clicks
        // but one error.
        if (++clicks == 1) throw std::logic_error("bad click");
    };
    const Vector2 c = (UISystem::LayoutAll(), Centre(&img->gameObject()));
    LogCapture log;
    Tap(c);
    Tap(c);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "std::logic_error: bad click (in Button.IPointerClickHandler of 'button')"),
              1);
}

TEST_F(EventSystemTest, TogglesInAGroupKeepOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    for (int i = 0; i < 3; ++i) {
        auto* t = ImageBox("t" + std::to_string(i), {-300.f + 300.f * static_cast<float>(i), 0}, {200, 100})
                      ->gameObject()
                      .AddComponent<Toggle>();
        // The state is set before joining the group, so that the group starts with exactly the
        // first toggle on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        ts.push_back(t);
    }
    std::vector<bool> changes;
    ts[0]->onValueChanged += [&](bool on) { changes.push_back(on); };
    UISystem::LayoutAll();
    Tap(Centre(&ts[2]->gameObject()));
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[2]->isOn());
    // Switching ts[2] on has switched ts[0] off through the group, with one notification.
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    Tap(Centre(&ts[2]->gameObject()));  // the last one on stays on
    EXPECT_TRUE(ts[2]->isOn());
}

TEST_F(EventSystemTest, ScrollViewDragsClampsAndReportsNormalisedPosition) {
    auto* view = ImageBox("view", {0, 0}, {400, 400});
    view->gameObject().AddComponent<RectMask2D>();
    auto* sr = view->gameObject().AddComponent<ScrollRect>();
    sr->horizontal = false;
    sr->inertia = false;
    auto* content = Box("content", {0, 0}, {400, 1200}, &view->transform(), {0.5f, 1});
    sr->SetContent(content->GetComponent<RectTransform>());
    // Content runs 1200 units down from its top; the row's centre is 600 + 550 = 1150 down, so it
    // fills 1100 to 1200 while the view shows 0 to 400.
    auto* row = ImageBox("row", {0, -550}, {400, 100}, &content->transform());
    row->gameObject().AddComponent<Recorder>(&trace);
    Frame();
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.f, 1e-4f);
    // The row is below the view: clipped, so a tap there misses it.
    EXPECT_EQ(UISystem::TopHit(Centre(&row->gameObject())), nullptr);
    UISystem::LayoutAll();
    const Vector2 c = Centre(&view->gameObject());
    Events().ProcessPress(c);
    Events().ProcessMove({c.x, c.y - 200});  // 400 canvas units up
    Events().ProcessRelease({c.x, c.y - 200});
    // The content can travel 1200 - 400 = 800 units; after 400 of them the position is 1 - 400 /
    // 800 = 0.5, where 1 is the top and 0 the bottom.
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.5f, 1e-4f);
    sr->SetVerticalNormalizedPosition(-1);  // past the end: clamped back at the next frame
    Frame();
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.f, 1e-4f);
    UISystem::LayoutAll();
    EXPECT_EQ(UISystem::TopHit(Centre(&row->gameObject())), &row->gameObject());
}

TEST_F(EventSystemTest, DropdownOpensAListPicksAndSelectsItselfAgain) {
    auto* img = ImageBox("dropdown", {0, 0}, {400, 100});
    auto* d = img->gameObject().AddComponent<Dropdown>();
    d->options = {{"One", ""}, {"Two", ""}, {"Three", ""}};
    auto* caption = Box("caption", {}, {400, 100}, &img->transform())->AddComponent<TextLabel>();
    caption->raycastTarget = false;
    d->SetCaptionText(caption);
    std::vector<int> values;
    d->onValueChanged += [&](int v) { values.push_back(v); };
    UISystem::LayoutAll();
    Tap(Centre(&img->gameObject()));
    ASSERT_TRUE(d->IsExpanded());
    // The list came into being with the tap, so it needs a layout before the centre of a row is
    // taken.
    UISystem::LayoutAll();
    GameObject* list = d->ListObject();
    ASSERT_EQ(list->transform().childCount(), 3);
    // Child 2 is the third option, so index 2 is reported and the caption reads "Three".
    Tap(Centre(&list->transform().GetChild(2)->gameObject()));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "Three");
    EXPECT_EQ(Events().currentSelectedGameObject(), &img->gameObject());
    // A tap beside the open list closes it without a change.
    Tap(Centre(&img->gameObject()));
    Tap({5, 5});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(values.size(), 1u);
}

}  // namespace
