// The daily prizes window's template: a board of six day cells in two rows
// and the wide seventh day below them, over a dimmed screen that takes the
// tap. The prizes are the rows of the table DailyPrizes.
#include "castle/RouletteRewardType.h"
#include "meta/DailyPrizesManager.h"
#include "meta/HWDailyBonus.h"
#include "meta/ItemFortuneData.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UiBuilder.h"

#include <optional>
#include <string>

namespace {

constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kTopRight{1, 1};
constexpr Engine::Vector2 kPanelSize{1000, 1480};
constexpr Engine::Vector2 kCellSize{290, 360};
// Cells 290 wide at a step of 316 leave gaps of 26, so three of them span 3 * 290 + 2 * 26 = 922,
// the width of kWideCellSize. Change these values together.
constexpr float kCellStep = 316;
// Offsets from the panel's top, negative downwards. Rows 390 apart with cells 360 tall leave 30
// between them, and the wide cell follows another 390 down at -1010.
constexpr float kFirstRowY = -230, kSecondRowY = -620;
constexpr Engine::Vector2 kWideCellPos{0, -1010};
constexpr Engine::Vector2 kWideCellSize{922, 300};
constexpr float kTitleFont = 76, kHeaderFont = 40, kAmountFont = 50, kClaimFont = 38, kHintFont = 44;
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");
const Engine::Color kReceivedTint = Engine::Color::FromHex("#8C8C8C");

// One day as read from the table: what it pays, and the look by which BuildCell chooses the icon
// and the inner layout.
struct Cell {
    OfferItem prize;
    DailyBonusType type = DailyBonusType::CURRENCY;
};

// The seven days of the table, in day order; a missing or bad row is a
// 100-coin day (logged).
std::vector<Cell> ReadPrizes() {
    // The list starts with seven default days and rows only overwrite entries, so callers can
    // index 0 to 6 even when the table fails to load.
    std::vector<Cell> cells(DailyPrizesManager::kCycleDays);
    for (Cell& c : cells) c.prize = OfferItem(RouletteRewardType::soft, "100", 100);
    const auto file = Engine::Resources::Root() / "tables" / "DailyPrizes.csv";
    const std::optional<Engine::GameDataTable> table = Engine::GameDataTable::Load(file, "DailyPrizes");
    if (!table) return cells;
    for (int row = 0; row < table->RowCount(); ++row) {
        const int day = table->GetInt(row, "Day");
        RouletteRewardType kind = RouletteRewardType::soft;
        // RewardTypeNamed fills kind, so it has to stand first in this condition. Kinds it knows
        // but a daily prize does not support are refused as well.
        const bool known =
            RewardTypeNamed(table->GetString(row, "Kind"), kind) &&
            (kind == RouletteRewardType::soft || kind == RouletteRewardType::hard || kind == RouletteRewardType::item);
        if (day < 1 || day > DailyPrizesManager::kCycleDays || !known) {
            Engine::Log::Warning(file.string() + ":" + std::to_string(table->RowLine(row)) +
                                 ": a daily prize needs a day 1-7 and a kind soft, hard or item");
            continue;
        }
        // Day 1 goes to entry 0. If two rows name the same day the later one wins, and a rejected
        // row leaves whatever the entry already held.
        Cell& c = cells[static_cast<size_t>(day - 1)];
        c.prize = OfferItem(kind, table->GetString(row, "Value"), table->GetInt(row, "Count"));
        c.prize.icon = table->GetString(row, "Icon");
        const std::string& look = table->GetString(row, "Cell");
        // Text other than the two chest names, including an empty field, gives the plain currency
        // look.
        c.type = look == "CHEST_MAGIC"     ? DailyBonusType::CHEST_MAGIC
                 : look == "CHEST_DEFAULT" ? DailyBonusType::CHEST_DEFAULT
                                           : DailyBonusType::CURRENCY;
    }
    return cells;
}

DailyBonusResources Resources() {
    DailyBonusResources r;
    // These lists are told apart by position alone. _cells and _headers both run locked,
    // available, received, so a change of order in one has to be made in the other.
    r._cells = {"daily/cell_locked", "daily/cell_available", "daily/cell_received"};
    r._headers = {"daily/header_locked", "daily/header_available", "daily/header_received"};
    r._icons = {"daily/chest", "daily/chest_locked"};
    r._colors = {Engine::Color::White(), kReceivedTint};
    return r;
}

ItemDailyBonus* BuildCell(Engine::GameObject& parent, int day, const Cell& cell, Engine::Vector2 pos,
                          Engine::Vector2 size) {
    using namespace UiBuilder;
    // The inner layout follows the look from the table, while pos and size come from Build. The
    // row of day 7 therefore needs CHEST_MAGIC for its contents to be placed for the wide cell.
    const bool wide = cell.type == DailyBonusType::CHEST_MAGIC;
    Engine::GameObject* node = Node(parent, "Day" + std::to_string(day), kTop, pos, size);
    auto* item = node->AddComponent<ItemDailyBonus>();
    item->_type = cell.type;
    item->_resources = Resources();
    item->_animator = node->AddComponent<Engine::Animator>("DailyCell");
    item->_cell = node->AddComponent<Engine::Image>();
    item->_cell->SetSprite("daily/cell_locked");
    Engine::Image* header = Picture(*node, "Header", "daily/header_locked", kTop, {0, 0}, {size.x, 70});
    item->_header = header;
    Label(header->gameObject(), "Caption", "Day " + std::to_string(day), kHeaderFont, kCentre, {0, 0}, {size.x, 70},
          Engine::Color::White());
    const Engine::Vector2 iconPos = wide ? Engine::Vector2{-250, -40} : Engine::Vector2{0, -85};
    const Engine::Vector2 iconSize = wide ? Engine::Vector2{200, 170} : Engine::Vector2{140, 140};
    constexpr float kGlow = 220;
    // Pictures hung from the top need a shift to share a centre when their heights differ: the
    // icon at -85 is 140 tall and the glow 220, so the glow goes to -85 + (220 - 140) / 2 = -45.
    // In the wide cell both are placed from the centre and share one position.
    const Engine::Vector2 glowPos = wide ? iconPos : Engine::Vector2{0, iconPos.y + (kGlow - iconSize.y) / 2};
    Engine::Image* glow = Picture(*node, "Glow", "daily/glow", wide ? kCentre : kTop, glowPos, {kGlow, kGlow});
    // The glow is larger than the icon and purely decorative, so it is kept from taking pointer
    // hits.
    glow->raycastTarget = false;
    item->_glow = &glow->gameObject();
    // Both chest looks use a fixed picture; the Icon column of the table matters here just for
    // currency days.
    const Engine::Sprite icon = cell.type == DailyBonusType::CHEST_DEFAULT ? "daily/chest"
                                : wide                                     ? "daily/magic_chest"
                                                                           : cell.prize.icon;
    item->_icon = Picture(*node, "Icon", icon, wide ? kCentre : kTop, iconPos, iconSize);
    item->_icon->preserveAspect = true;
    item->_amount = Label(*node, "Amount", "", kAmountFont, kTop, {0, -232}, {size.x, 64}, kDark);
    Engine::TextLabel* claim = wide ? Label(*node, "Claim", "", kClaimFont, kCentre, {110, -30}, {560, 120}, kDark)
                                    : Label(*node, "Claim", "", kClaimFont, kTop, {0, -300}, {size.x, 52}, kDark);
    item->_labelClaim = claim;
    Engine::Image* check = Picture(*node, "Check", "daily/check", kTopRight, {-10, -80}, {90, 90});
    check->raycastTarget = false;
    item->_check = &check->gameObject();
    return item;
}

}  // namespace

void HWDailyBonus::Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("DailyBonus");
    // The root stays inactive while the tree is assembled and is switched on at the end, once the
    // window's cells, groups and prizes are filled in.
    root.SetActive(false);
    auto* window = root.AddComponent<HWDailyBonus>();
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(root, "Panel", kCentre, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel");
    Label(*panel, "Title", "Daily Rewards", kTitleFont, kTop, {0, -50}, {900, 110}, kDark);
    const std::vector<Cell> cells = ReadPrizes();
    // Pushed in day order, since HWDailyBonus looks up today's prize by its zero-based day.
    for (const Cell& c : cells) window->ItemsIconSprite.push_back(c.prize);
    const float rows[] = {kFirstRowY, kSecondRowY};
    for (int g = 0; g < 3; ++g) {
        Engine::GameObject* group = Fill(*panel, "Group" + std::to_string(g + 1));
        // The position in _groups is the number that AnimationItemsPlay receives: 0 and 1 are the
        // rows, 2 is the wide cell.
        window->_groups.emplace_back(group);
        // Group 0 takes entries 0 to 2, group 1 takes 3 to 5, and group 2 takes entry 6 alone.
        const int first = g * 3, last = g < 2 ? first + 3 : DailyPrizesManager::kCycleDays;
        for (int i = first; i < last; ++i) {
            const Cell& c = cells[static_cast<size_t>(i)];
            // i - first - 1 gives columns -1, 0 and 1: day 4 (i = 3, first = 3) sits at x = -316
            // and day 6 at x = 316.
            ItemDailyBonus* cell =
                g < 2 ? BuildCell(*group, i + 1, c, {kCellStep * static_cast<float>(i - first - 1), rows[g]}, kCellSize)
                      : BuildCell(*group, i + 1, c, kWideCellPos, kWideCellSize);
            window->_items.emplace_back(cell);
        }
    }
    Label(*panel, "Hint", "Tap to take today's prize", kHintFont, kTop, {0, -1360}, {900, 70}, kDark);
    root.SetActive(true);
}
