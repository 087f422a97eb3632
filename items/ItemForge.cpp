/*
 * Runs the forge page: the saved stacks become cells, a tap on a mergeable one copies its pictures
 * into the furnace places, and the button trades those copies and the price for the next grade.
 * The selection is the pair _item and _selectedCount; the count alone says whether it is live,
 * since clearing leaves _item as it was. Forge changes the save at once, and the animation that
 * follows only touches what is shown. Whenever the grid is rebuilt, Populate has to run before
 * ClearCells.
 */
#include "items/ItemForge.h"

#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemCatalogue.h"
#include "items/ItemGrid.h"
#include "items/WindowArgs.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"

#include <algorithm>

namespace {

// Size of a copy drawn in a furnace place, canvas units.
constexpr float kPlaceSize = 132;

Saver* Save() { return Game::Data::saver; }

// An installed hook decides alone. Otherwise the save pays in full or not at all: 600 coins less
// 500 leaves 100, while 499 stays 499 and the answer is false.
bool SpendCoins(int amount) {
    if (const auto& spend = ItemForge::Hooks().spendCoins) return spend(amount);
    Saver* s = Save();
    if (!s || s->soft < amount) return false;
    s->soft -= amount;
    return true;
}

Engine::Image* Centred(Engine::GameObject& parent, const char* name, const Engine::Sprite& sprite) {
    auto* go = Engine::GameObject::Create(name, &parent.transform());
    Engine::RectTransform::Of(*go).Place({0.5f, 0.5f}, {0, 0}, {kPlaceSize, kPlaceSize});
    auto* img = go->AddComponent<Engine::Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

}  // namespace

ItemForge::WalletHooks& ItemForge::Hooks() { return Engine::SceneHeld<WalletHooks>(); }

void ItemForge::Awake() {
    WindowArgs::Listen(_forgeBtn, Engine::Delegate<>(this, &ItemForge::Forge), true);
    WindowArgs::Listen(_btnBack, Engine::Delegate<>(this, &ItemForge::OnBack), true);
}

void ItemForge::OnDestroy() {
    WindowArgs::Listen(_forgeBtn, Engine::Delegate<>(this, &ItemForge::Forge), false);
    WindowArgs::Listen(_btnBack, Engine::Delegate<>(this, &ItemForge::OnBack), false);
}

void ItemForge::OnEnable() {
    Populate();
    // Comes after Populate, which has dropped _previous, so no cell of the old grid is deselected
    // here.
    ClearCells();
    if (auto* b = _forgeBtn.Get()) b->ChangeState(ButtonState::DISABLED, false);
}

void ItemForge::Populate() {
    Engine::GameObject* parent = _parent.Get();
    ItemGrid::Clear(parent);
    _previous = nullptr;
    Saver* s = Save();
    if (!s) return;
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    int places = 0;
    for (const Saver::ItemsInventory& stack : s->Inventory()) {
        ItemCell* cell = ItemGrid::AddCell(parent, _itemInv);
        // The next stack would fail for the same reason, so one logged error is enough.
        if (!cell) break;
        const NameDur parts = Saver::GetNameDur(stack.Item);
        const Engine::Sprite back = ItemBackSpriteProvider::BackOf(parts.dur);
        const Engine::Sprite picture = InventoryUI::GetNearestSprite(catalogue.GetItem(parts.name), parts.dur);
        if (Saver::CanMerge(stack)) {
            // The callback runs long after this loop, so it holds a Ref to the cell and its own
            // copy of the stack. That copy keeps the count from when the grid was built, which is
            // why Forge counts again.
            Engine::Ref<ItemCell> self = cell;
            cell->Init(back, picture, stack.Count, [this, self, stack] { ItemClick(self.Get(), stack); });
        } else {
            // A tap on a grey cell does nothing, so the current selection stays.
            cell->Init(back, picture, stack.Count, [] {});
            cell->GreyScale();
        }
        ++places;
    }
    // Two stacks get 28 empty places; 30 or more get none.
    for (; places < ItemGrid::kMinPlaces; ++places) ItemGrid::AddEmpty(parent, _itemEmpty);
}

void ItemForge::ClearCells() {
    _selectedCount = 0;
    for (auto& place : _cells)
        if (Engine::GameObject* p = place.Get()) ItemGrid::Clear(p);
    if (ItemCell* prev = _previous.Get()) prev->Selected(false);
}

void ItemForge::UpdateForgeButton() {
    HButton* b = _forgeBtn.Get();
    if (!b) return;
    // Both conditions are needed: a full furnace with 499 coins still leaves the button disabled.
    const bool ready = _selectedCount == kCopies && Save() && Save()->soft >= kPrice;
    b->ChangeState(ready ? ButtonState::SELECTED : ButtonState::DISABLED, false);
}

void ItemForge::ItemClick(ItemCell* cell, const Saver::ItemsInventory& stack) {
    // Must run while _previous still names the old cell, or its selection mark would stay on.
    // Tapping the same cell again clears it and then marks it anew.
    ClearCells();
    if (cell) cell->Selected(true);
    _previous = cell;
    _item = stack.Item;
    const NameDur parts = Saver::GetNameDur(stack.Item);
    const Engine::Sprite back = ItemBackSpriteProvider::BackOf(parts.dur);
    const Engine::Sprite picture =
        InventoryUI::GetNearestSprite(ItemCatalogue::Shared().GetItem(parts.name), parts.dur);
    // A stack of four fills three places and stops, as the count has reached kCopies.
    for (int copy = 0; copy < stack.Count && _selectedCount < kCopies; ++copy) {
        Engine::GameObject* place = _cells[static_cast<size_t>(_selectedCount)].Get();
        // Counted even when the place object is absent, so a gap in the layout does not block the
        // merge.
        ++_selectedCount;
        if (!place) continue;
        Engine::Image* backImage = Centred(*place, "Back", back);
        Centred(backImage->gameObject(), "Item", picture);
    }
    if (auto* glow = _forgeBtnGlow.Get()) glow->SetActive(_selectedCount == kCopies);
    UpdateForgeButton();
    if (_selectedCount == kCopies)
        if (auto* a = _furnaceAnimator.Get()) a->Play("Activated");
}

void ItemForge::Forge() {
    Saver* s = Save();
    // _item outlives a cleared selection, so the count is what stops a press with nothing in the
    // furnace.
    if (!s || _item.empty() || _selectedCount != kCopies) return;
    // The stack may have changed since it was selected: pay only for a merge
    // that can still happen.
    const auto count = std::count(s->inventory.begin(), s->inventory.end(), _item);
    if (!Saver::CanMerge({_item, static_cast<int>(count)})) return;
    // The last step that can refuse. Nothing is removed from the inventory before the coins are
    // paid.
    if (!SpendCoins(kPrice)) return;
    const NameDur parts = Saver::GetNameDur(_item);
    // The grade is the number after the bar: three of "Armor2|3" give one "Armor2|4".
    const std::string merged = parts.name + "|" + std::to_string(parts.dur + 1);
    for (int i = 0; i < kCopies; ++i) s->inventoryRemove(_item);
    s->inventoryAdd(merged);
    AnalyticsMediatorManager::item_upgrade(parts.name, std::to_string(parts.dur + 1));
    StartCoroutine(MergeAnimation());
    Populate();
    // Leaves the count at 0, so a second press during the animation returns at the first check.
    ClearCells();
}

// The two waits add up to 2.8 seconds, with the back button off for the second one. Each Ref is
// read again after a wait because its object may have gone meanwhile.
Engine::Routine ItemForge::MergeAnimation() {
    if (auto* a = _furnaceAnimator.Get()) a->Play("Merge");
    if (auto* a = _boardInfoAnimator.Get()) a->Play("Hide");
    co_await Engine::WaitForSeconds{0.15f};
    if (auto* b = _forgeBtn.Get()) b->ChangeState(ButtonState::DISABLED, false);
    if (auto* glow = _forgeBtnGlow.Get()) glow->SetActive(false);
    if (auto* back = _btnBack.Get(); back && back->_button) back->_button->SetInteractable(false);
    co_await Engine::WaitForSeconds{2.65f};
    if (auto* b = _forgeBtn.Get()) {
        // Worked out only now, since another stack may have been picked or coins spent during the
        // wait.
        const bool ready = Save() && Save()->soft >= kPrice && _selectedCount == kCopies;
        b->ChangeState(ready ? ButtonState::NORMAL : ButtonState::DISABLED, false);
    }
    if (auto* back = _btnBack.Get(); back && back->_button) back->_button->SetInteractable(true);
    if (auto* a = _furnaceAnimator.Get()) a->Play("Open");
    if (auto* a = _boardInfoAnimator.Get()) a->Play("Normal");
}

void ItemForge::OnBack() {
    ClearCells();
    if (auto* glow = _forgeBtnGlow.Get()) glow->SetActive(_selectedCount == kCopies);
    UpdateForgeButton();
}

// The icon is taken from the button's real state on each update, so it follows every path that
// enables or disables the button.
void ItemForge::Update() {
    if (auto* price = _forgePrice.Get()) {
        const bool on = _forgeBtn.Get() && _forgeBtn->_button && _forgeBtn->_button->interactable();
        price->SetText(std::to_string(kPrice) + "<sprite=\"icons_currency\" index=" + (on ? "4" : "5") + ">");
    }
}
