/*
 * Builds the grid cells and shared window parts in code, by adding components to the object they
 * are given. RegisterItemTemplates ties each builder to a template name, and AddItemWindows puts
 * the two window names on a host's list, so a window's name must be spelt alike in both. The
 * ItemCell fields are wired here to the cell's own components and children.
 */
#include "items/ItemWindows.h"

#include "items/ItemBackSpriteProvider.h"
#include "items/ItemCell.h"
#include "items/ItemHints.h"
#include "items/ItemWindowsBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace ItemWindowsBuilder {

namespace {

constexpr Engine::Vector2 kCellSize{170, 170};
constexpr Engine::Vector2 kPictureSize{130, 130};
constexpr float kCellSpacing = 22;
constexpr int kColumns = 5;

// Picture and count start blank; the builder only lays them out and hands them to ItemCell.
void BuildCell(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Place({0.5f, 0.5f}, {0, 0}, kCellSize);
    auto* back = root.AddComponent<Engine::Image>();
    back->SetSprite("item_back_0");
    auto* cell = root.AddComponent<ItemCell>();
    auto* button = root.AddComponent<Engine::Button>();
    button->transition = Engine::Selectable::Transition::None;
    cell->_click = button;
    cell->_back = back;
    cell->_item = Picture(root, "Item", "", {0.5f, 0.5f}, {0, 8}, kPictureSize);
    // Keeps the picture out of hit testing, so a tap on it lands on the cell.
    cell->_item->raycastTarget = false;
    cell->_count = Label(root, "Count", "", 46, {1, 0}, {-10, 2}, {110, 60}, kInk);
    cell->_count->SetAlignment(Engine::TextAlignment::BottomRight);
    // At 190 the marker reaches 10 past each edge of the 170 cell, so it fits in the gap of 22 to
    // the next cell.
    auto* marker = Picture(root, "Selected", "selection_marker", {0.5f, 0.5f}, {0, 0}, {190, 190});
    marker->raycastTarget = false;
    cell->_selected = &marker->gameObject();
    marker->gameObject().SetActive(false);
}

// No button and no ItemCell: the object only fills a place in the grid, at the size of a real
// cell.
void BuildEmpty(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place({0.5f, 0.5f}, {0, 0}, kCellSize);
    root.AddComponent<Engine::Image>()->SetSprite("item_cell_empty");
}

}  // namespace

void Root(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    UiBuilder::Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
}

HButton* TextButton(Engine::GameObject& parent, const std::string& name, const std::string& caption, const char* sprite,
                    Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size) {
    HButton* b =
        UiBuilder::Button(parent, name, {sprite, "button_disabled", "button_pressed", caption, 52}, anchor, pos, size);
    b->SetLabel(caption, HFontStyle::WHITE);
    return b;
}

HButton* CloseButton(Engine::GameObject& parent) {
    return UiBuilder::Button(parent, "Close", {"button_close", "", "", "", 40}, {1, 1}, {10, 10}, {120, 120});
}

Engine::GameObject* CellGrid(Engine::GameObject& area) {
    auto* scroll = area.AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    // Clips the rows scrolled beyond the area.
    area.AddComponent<Engine::RectMask2D>();
    area.AddComponent<Engine::Image>()->SetSprite("scroll_background");
    Engine::GameObject* content = Engine::GameObject::Create("Content", &area.transform());
    auto& rt = Engine::RectTransform::Of(*content);
    // The width is 5 * 170 + 4 * 22 = 938, exactly five columns with the gaps between them. The
    // height starts at 0 and comes from the fitter below.
    rt.Place({0.5f, 1}, {0, 0}, {kColumns * kCellSize.x + (kColumns - 1) * kCellSpacing, 0});
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = {kCellSpacing, kCellSpacing};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    // Grows the content with its rows; left at height 0 it would give the scroll no range.
    content->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(&rt);
    return content;
}

}  // namespace ItemWindowsBuilder

void RegisterItemTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("HWInventory", ItemWindowsBuilder::BuildInventory);
    runtime.RegisterTemplate("HWItemInfo", ItemWindowsBuilder::BuildItemInfo);
    runtime.RegisterTemplate("ItemCell", ItemWindowsBuilder::BuildCell);
    runtime.RegisterTemplate("ItemEmpty", ItemWindowsBuilder::BuildEmpty);
}

void AddItemWindows(UIHandler& host) {
    // A name already listed is skipped, so a second call adds nothing.
    for (const char* name : {"HWInventory", "HWItemInfo"})
        if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), name) == host._windowsPrefabs.end())
            host._windowsPrefabs.emplace_back(name);
}

void AddItemSceneObjects() {
    Engine::GameObject* items = Engine::GameObject::Create("Items");
    items->AddComponent<ItemBackSpriteProvider>();
    items->AddComponent<ItemHints>();
}
