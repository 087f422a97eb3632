/*
 * Checks two pieces of list UI against a live runtime: a list that makes row entries from a
 * template by id, and an item picked up by a long press and dropped into a slot. The list tests
 * use a small entry that logs its calls, so their order and number can be compared. The drag tests
 * feed pointer events to the static input and step the runtime 0.01 s at a time, since holds,
 * scrolling and drops are worked out during frames.
 */
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "shell/ui/AUIEntryList.h"
#include "shell/ui/DragHandler.h"
#include "shell/ui/Slot.h"
#include "shell/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;

// The id is optional so that a row without one can be looked up too.
struct Row : Pellion::AUIEntryListEntryData {
    Row(std::optional<std::string> i, int v) : id(std::move(i)), value(v) {}
    std::optional<std::string> id;
    int value = 0;
    std::optional<std::string> ID() const override { return id; }
};

// Takes its id in BeginPlay, so until that call ID() is empty; the log shows whether an entry was
// begun once and how often it was refreshed.
class RowEntry : public Pellion::AUIEntryListEntry<Row> {
public:
    std::optional<std::string> ID() const override { return id; }
    void BeginPlay(const Row& r) override {
        id = r.id;
        log.push_back("begin");
    }
    void Refresh(const Row& r) override { log.push_back("refresh " + std::to_string(r.value)); }
    std::optional<std::string> id;
    std::vector<std::string> log;
};

class RowList : public Pellion::AUIEntryList<RowEntry, Row> {};

class EntryListTest : public ::testing::Test {
protected:
    EntryListTest() {
        rt.RegisterTemplate("Row", [](GameObject& root) { root.AddComponent<RowEntry>(); });
        list = GameObject::Create("list")->AddComponent<RowList>();
        list->m_entryPrefab = "Row";
        list->m_entriesParent = &list->gameObject();
    }
    Engine::Runtime rt;
    RowList* list = nullptr;
};

TEST_F(EntryListTest, EntriesAreFoundByIdOrMadeOnDemand) {
    Row a{"a", 1}, b{"b", 2}, none{std::nullopt, 3};
    // With false as the second argument a miss gives null and does not even create m_entries.
    EXPECT_EQ(list->GetUIEntry(a, false), nullptr);
    EXPECT_FALSE(list->m_entries.has_value());
    RowEntry* ea = list->GetUIEntry(a, true);
    ASSERT_NE(ea, nullptr);
    EXPECT_EQ(ea->transform().parent(), &list->transform());
    EXPECT_EQ(list->GetUIEntry(a, true), ea);  // matched, nothing made
    EXPECT_EQ(list->GetUIEntry(a, false), ea);
    std::vector<const Row*> rows{&a, &b, &none};
    // The entry made for row a is reused: three rows give three entries, and its log holds a
    // single begin although it was asked for three times before.
    list->RefreshEntries(&rows, true);
    EXPECT_EQ(list->m_entries->size(), 3u);
    EXPECT_EQ(ea->log, (std::vector<std::string>{"begin", "refresh 1"}));
    RowEntry* en = list->GetUIEntry(none, false);
    ASSERT_NE(en, nullptr);  // two absent ids are equal
    EXPECT_EQ(en->log, (std::vector<std::string>{"begin", "refresh 3"}));
    std::vector<const Row*> empty;
    // Neither an empty list nor null removes entries; the count stays at 3.
    list->RefreshEntries(&empty, true);
    list->RefreshEntries(nullptr, true);
    EXPECT_EQ(list->m_entries->size(), 3u);
    list->ToggleAllEntries(false);
    EXPECT_FALSE(ea->gameObject().activeSelf());
}

TEST_F(EntryListTest, AFailedCopyGivesNoEntry) {
    Engine::LogCapture cap;
    list->m_entryPrefab = "NoSuchTemplate";
    Row a{"a", 1};
    EXPECT_EQ(list->GetUIEntry(a, true), nullptr);
    EXPECT_FALSE(list->m_entries.has_value());
    // A template without the entry component leaves nothing behind.
    rt.RegisterTemplate("Plain", [](GameObject&) {});
    list->m_entryPrefab = "Plain";
    EXPECT_EQ(list->GetUIEntry(a, true), nullptr);
    // One frame runs before the count, so a copy whose removal waits for the frame has gone by
    // then.
    rt.Step(0.01f);
    EXPECT_EQ(list->transform().childCount(), 0);
    EXPECT_EQ(cap.Count(Engine::LogLevel::Error, "Entry template Plain has no RowEntry"), 1);
}

class DragTest : public ::testing::Test {
protected:
    DragTest() {
        Engine::Input::Reset();
        Engine::UISystem::SetScreenSize(540, 960);
        Engine::UISystem::SetPointerYUp(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* view = UiBuilder::Picture(*canvas, "list", "panel", {0.5f, 0.5f}, {0, 400}, {1000, 300});
        scroll = view->gameObject().AddComponent<Engine::ScrollRect>();
        GameObject* cell = UiBuilder::Node(view->gameObject(), "cell", {0.5f, 0.5f}, {-300, 0}, {200, 200});
        auto* img = cell->AddComponent<Engine::Image>();
        (void)img;
        // Inactive while it is put together, so the handler's fields are filled in before the cell
        // is switched on.
        cell->SetActive(false);
        cell->AddComponent<Engine::Button>();
        cell->AddComponent<Engine::CanvasGroup>();
        drag = cell->AddComponent<NewDrag::DragHandler>();
        drag->customerScrollRect = &view->gameObject();
        drag->dragParent = canvas;
        // 0.3 s and 500 replace the defaults of 0.5 and 100; the tests pick their waits and speeds
        // around them.
        drag->holdTime = 0.3f;
        drag->maxScrollVelocityInDrag = 500;
        cell->SetActive(true);
        slot = UiBuilder::Picture(*canvas, "slot", "cell_background", {0.5f, 0.5f}, {0, -400}, {300, 300})
                   ->gameObject()
                   .AddComponent<NewDrag::Slot>();
        rt.Step(0.01f);
        item = cell;
    }
    Engine::Vector2 Centre(GameObject* go) {
        // Layout runs first so that the rectangle matches the current parent and position.
        Engine::UISystem::LayoutAll();
        const auto& r = go->GetComponent<Engine::RectTransform>()->WindowRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Hold(float seconds) {
        // Adding 0.5 rounds to the nearest step: 0.1 s gives 10 steps of 0.01 s, and 0.4 s gives
        // 40.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) rt.Step(0.01f);
    }
    Engine::Runtime rt;
    GameObject* canvas = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    NewDrag::DragHandler* drag = nullptr;
    NewDrag::Slot* slot = nullptr;
    GameObject* item = nullptr;
};

TEST_F(DragTest, AReleaseBeforeTheHoldTimeNeverDrags) {
    const auto p = Centre(item);
    Engine::Input::FeedPointerDown(p);
    Hold(0.1f);
    EXPECT_TRUE(drag->IsHolding());
    Engine::Input::FeedPointerUp(p);
    rt.Step(0.01f);
    Hold(0.3f);
    EXPECT_FALSE(drag->CanDrag());
    // The broken hold leaves no partial time behind: the timer reads the full holdTime.
    EXPECT_FLOAT_EQ(drag->Timer(), 0.3f);
    EXPECT_EQ(item->transform().parent()->gameObject().Name(), "list");
}

TEST_F(DragTest, FastScrollingCancelsTheHold) {
    const auto p = Centre(item);
    Engine::Input::FeedPointerDown(p);
    rt.Step(0.01f);
    // 800 is above the limit of 500. The waits below add up to 0.5 s, longer than holdTime, so a
    // hold that still ran would have become a drag.
    scroll->SetVelocity({800, 0});
    Hold(0.1f);
    EXPECT_FALSE(drag->IsHolding());
    Hold(0.4f);
    EXPECT_FALSE(drag->CanDrag());
}

TEST_F(DragTest, HeldItemFollowsThePointerAndDropsIntoASlot) {
    Engine::LogCapture cap;
    const auto p = Centre(item);
    Engine::Input::FeedPointerDown(p);
    Hold(0.4f);
    ASSERT_TRUE(drag->CanDrag());
    EXPECT_EQ(NewDrag::DragHandler::itemBeingDragged.Get(), item);
    EXPECT_EQ(item->transform().parent(), &canvas->transform());
    // Raycasts have to pass through the item, otherwise it would cover the slot under the pointer.
    EXPECT_FALSE(item->GetComponent<Engine::CanvasGroup>()->blocksRaycasts);
    const auto target = Centre(&slot->gameObject());
    Engine::Input::FeedPointerMove(target);
    rt.Step(0.01f);
    rt.Step(0.01f);
    const auto at = Centre(item);
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
    EXPECT_TRUE(slot->isEntered);
    Engine::Input::FeedPointerUp(target);
    rt.Step(0.01f);
    EXPECT_EQ(cap.Count(Engine::LogLevel::Info, "Mouse Button Up"), 1);
    // The item went home to its list, and the list moved under the slot.
    EXPECT_EQ(item->transform().parent()->gameObject().Name(), "list");
    EXPECT_EQ(&item->transform().parent()->parent()->gameObject(), &slot->gameObject());
    EXPECT_FALSE(drag->CanDrag());
}

}  // namespace
