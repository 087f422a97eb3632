/*
 * Runs a furnace that merges three items of the same kind and durability into one with durability
 * one higher, for coins. Use events reach Add, which puts a copy in the hero inventory and marks
 * the source slot in _selected. _inFurnance tells which places are taken and _heroTargetSlot how
 * many. Update enables the button at three items and enough coins. Merge then takes payment,
 * removes the marked items and stores the result in the save.
 */
#include "items/stowline/ItemMergeInfo.h"

#include "items/ItemForge.h"
#include "items/stowline/InventoryController.h"
#include "items/stowline/InventoryUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

namespace Stowline {

namespace {
using UseHandler = InventoryHandler::EventOf<InventoryHandler::UseItemEventArgs>::Handler;

bool SpendCoins(int amount) {
    // A spendCoins hook takes over the payment completely, and the saver's balance is then left
    // alone here. Without a hook, too small a balance returns false with nothing deducted.
    if (const auto& spend = ItemForge::Hooks().spendCoins) return spend(amount);
    Saver* s = Game::Data::saver;
    if (!s || s->soft < amount) return false;
    s->soft -= amount;
    return true;
}
}  // namespace

int ItemMergeInfo::Coins() { return Game::Data::saver ? Game::Data::saver->soft : 0; }

void ItemMergeInfo::Start() {
    Hide();
    if (_button) _button->onClick += Engine::Delegate<>(this, &ItemMergeInfo::Merge);
    if (InventoryHandler* h = InventoryHandler::current()) {
        // The handler is remembered because the current one may be another by the time OnDestroy
        // has to unsubscribe.
        subscribed_ = Engine::Ref<InventoryHandler>(h);
        h->OnUseItem += UseHandler(this, &ItemMergeInfo::Use);
    }
}

void ItemMergeInfo::OnDestroy() {
    if (InventoryHandler* h = subscribed_.Get()) h->OnUseItem -= UseHandler(this, &ItemMergeInfo::Use);
}

void ItemMergeInfo::SetPlace(int place, bool shown) {
    if (auto* image = _positions[static_cast<size_t>(place)].Get())
        image->SetColor(shown ? Engine::Color::White() : Engine::Color{1, 1, 1, 0});
}

// Starts from an empty furnace: copies from an earlier session are removed and the marks, places
// and count are reset together, since Add and Merge rely on their agreeing.
void ItemMergeInfo::Show() {
    _heroTargetSlot = 0;
    if (_inv) _inv->Set(0);
    if (Inventory* hero = _inventoryHero.Get())
        for (int i = 0; i < hero->SlotAmount(); ++i) InventoryController::RemoveItemInSlot(hero, i, 1, true);
    for (int i = 0; i < 3; ++i) SetPlace(i, false);
    _selected.fill(false);
    _inFurnance.fill(false);
    if (_fire) _fire->SetActive(false);
    gameObject().SetActive(true);
}

void ItemMergeInfo::Use(InventoryHandler*, const InventoryHandler::UseItemEventArgs& e) {
    // The subscription outlasts the panel being hidden, so uses made while it is closed must be
    // ignored.
    if (gameObject().activeInHierarchy()) Add(e);
}

void ItemMergeInfo::Add(const InventoryHandler::UseItemEventArgs& e) {
    Inventory* all = _inventoryAll.Get();
    Inventory* hero = _inventoryHero.Get();
    if (!all || !hero || !e.inv) return;
    // A use in the hero inventory takes that item back out of the furnace. The limit of 3 keeps
    // the slot within _inFurnance.
    if (e.inv != all) {
        if (e.inv != hero || e.slot < 0 || e.slot >= 3 || e.slot >= hero->SlotAmount()) return;
        if (!(*hero)[e.slot] || !_inFurnance[static_cast<size_t>(e.slot)]) return;
        // A place does not record which source slot filled it, so the first mark is dropped.
        // Everything in the furnace shares one item and durability, so what matters is that marks
        // and places stay equal in number.
        for (bool& s : _selected)
            if (s) {
                s = false;
                break;
            }
        _inFurnance[static_cast<size_t>(e.slot)] = false;
        InventoryController::RemoveItemInSlot(hero, e.slot, 1, true);
        --_heroTargetSlot;
        SetPlace(e.slot, false);
        return;
    }
    if (e.slot < 0 || e.slot >= static_cast<int>(_selected.size()) || e.slot >= all->SlotAmount()) return;
    const Slot& slot = (*all)[e.slot];
    if (!slot.item || _selected[static_cast<size_t>(e.slot)]) return;
    const int dur = slot.durability();
    // Durability 4 and 6 are not accepted, so a merge fed from here does not produce 5 or 7.
    if (dur == 4 || dur == 6) return;
    // The first item sets the kind and durability that the others must match.
    if (_heroTargetSlot > 0 && (slot.item != _item || dur != _dur)) return;
    if (_heroTargetSlot >= 3) return;  // the furnace is full
    int place = 0;
    while (place < 3 && _inFurnance[static_cast<size_t>(place)]) ++place;
    if (place == 3) place = 0;
    _inFurnance[static_cast<size_t>(place)] = true;
    Engine::Log::Info(std::to_string(place));
    Item* item = slot.item;
    // Only a copy goes into the furnace. The original stays in its slot, marked as selected, until
    // Merge removes it, so backing out costs nothing.
    InventoryController::AddItemToSlot(hero, item, 1, place, dur);
    _selected[static_cast<size_t>(e.slot)] = true;
    SetPlace(place, true);
    if (_heroTargetSlot == 0) {
        _item = item;
        _dur = dur;
    }
    ++_heroTargetSlot;
}

void ItemMergeInfo::Update() {
    const bool ready = _heroTargetSlot == 3;
    if (_fire) _fire->SetActive(ready);
    if (_light) _light->SetActive(ready);
    // This only governs the button; Merge checks the count and the payment again for itself.
    const bool enabled = ready && Coins() >= kPrice;
    if (_price) _price->SetText(enabled ? "1000 <sprite=0>" : "1000 <sprite=4>");
    if (_button) _button->SetInteractable(enabled);
}

void ItemMergeInfo::Merge() {
    if (_heroTargetSlot != 3 || !_item) return;
    // Payment comes before any removal, so a failed one leaves the furnace and the inventory as
    // they were.
    if (!SpendCoins(kPrice)) return;
    Saver* save = Game::Data::saver;
    AnalyticsMediatorManager::SpendHard("merge", kPrice, CurrencyType::other, "Buy", save ? save->soft : 0);
    // The save identifies an item by name and durability: three of "Sword|2" are taken out and one
    // "Sword|3" is added.
    const std::string consumed = Engine::CompositeFormat::Format("{0}|{1}", _item->itemName, _dur);
    const std::string made = Engine::CompositeFormat::Format("{0}|{1}", _item->itemName, _dur + 1);
    if (Inventory* hero = _inventoryHero.Get())
        for (int i = 0; i < hero->SlotAmount(); ++i) InventoryController::RemoveItemInSlot(hero, i, 1, true);
    for (int i = 0; i < 3; ++i) SetPlace(i, false);
    // One item is taken per marked slot, from the inventory and from the save alike, so a larger
    // stack keeps the rest.
    for (size_t i = 0; i < _selected.size(); ++i) {
        if (!_selected[i]) continue;
        if (Inventory* all = _inventoryAll.Get(); all && static_cast<int>(i) < all->SlotAmount())
            InventoryController::RemoveItemInSlot(all, static_cast<int>(i), 1, true);
        if (save) save->inventoryRemove(consumed);
    }
    _heroTargetSlot = 0;
    _inFurnance.fill(false);
    if (_inv) _inv->UpdateInventory();
    if (save) save->inventoryAdd(made);
    if (_inv) _inv->UpdateInventory();
    // _item and _dur still describe the consumed items here, hence the + 1 for the picture of the
    // new one.
    if (_itemImage) _itemImage->SetSprite(InventoryUI::GetNearestSprite(_item, _dur + 1));
    if (_caption)
        _caption->SetText("New " + (_item->itemNameShow.empty() ? _item->itemName : _item->itemNameShow) + "!");
    _selected.fill(false);
    if (_furnance) _furnance->Play("ForgeAnimation");
}

}  // namespace Stowline
