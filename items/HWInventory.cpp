/*
 * Runs the inventory window: a grid of owned items for one item group, and a forge page that takes
 * the grid's place. Init reads the group, hero and slot from the arguments, then the grid is
 * filled by the tab menu through Select or directly by Populate. A tap on a cell opens the item's
 * window through the host, with the hero added when there is one. Show hides the HUD groups around
 * the window and Hide brings them back before the window is destroyed, so the two belong together.
 */
#include "items/HWInventory.h"

#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemCatalogue.h"
#include "items/ItemCell.h"
#include "items/ItemGrid.h"
#include "items/ItemTutorialHooks.h"
#include "items/WindowArgs.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace {

// An argument that WindowArgs::Arg does not find gives the fallback, so callers may leave out
// trailing ones.
template <class T>
T ArgOr(const ObjectArrayPtr& param, size_t i, T fallback) {
    const T* v = WindowArgs::Arg<T>(param, i);
    return v ? *v : fallback;
}

// Without a saver the forge counts as not built.
bool HasForge() { return Game::Data::saver && Game::Data::saver->GetLevel("Forgery") > 0; }

// A page is hidden by its alpha while its object stays active, so it must also stop taking taps or
// it would swallow those meant for the page shown in its place.
void SetPage(Engine::CanvasGroup* g, bool visible) {
    if (!g) return;
    g->alpha = visible ? 1.f : 0.f;
    g->blocksRaycasts = visible;
    g->interactable = visible;
}

}  // namespace

// The same flag goes to all five events, including the one whose name ends in HIDE.
void HWInventory::SendHudGroups(bool show) {
    for (HEvent e :
         {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
          HEvent::UI_BOTTOM_PANEL_SHOW_HIDE, HEvent::UI_HUD_OTHER_GROUP_HIDE})
        Dispatcher::Send(e, std::any(show));
}

void HWInventory::Awake() {
    Widget::Awake();
    WindowArgs::Listen(_close, Engine::Delegate<>(this, &HWInventory::OnClose), true);
    WindowArgs::Listen(_btnForgeItems, Engine::Delegate<>(this, &HWInventory::OpenForge), true);
    // Both fields may hold the same button, and listening twice would run OpenForge twice for one
    // tap.
    if (_btnForgeGrey.Get() != _btnForgeItems.Get())
        WindowArgs::Listen(_btnForgeGrey, Engine::Delegate<>(this, &HWInventory::OpenForge), true);
    WindowArgs::Listen(_btnForgeBackToInventory, Engine::Delegate<>(this, &HWInventory::BackToItems), true);
    if (auto* menu = _inventoryTabMenu.Get())
        menu->onSelectCategory += Engine::Delegate<Stowline::ItemGroup*>(this, &HWInventory::Select);
    // Equipping an item closes this window as well, wherever the event was sent from.
    Dispatcher::OnItemEquiped += Dispatcher::NoArgHandler(this, &HWInventory::OnClose);
    if (auto* grey = _btnForgeGrey.Get()) grey->ChangeState(HasForge() ? ButtonState::NORMAL : ButtonState::DISABLED);
    // Init falls back to this group, so it has to be set by then; one assigned beforehand is kept.
    if (!_allGroup) _allGroup = &ItemCatalogue::Shared().AllItems();
}

void HWInventory::OnDestroy() {
    WindowArgs::Listen(_close, Engine::Delegate<>(this, &HWInventory::OnClose), false);
    WindowArgs::Listen(_btnForgeItems, Engine::Delegate<>(this, &HWInventory::OpenForge), false);
    WindowArgs::Listen(_btnForgeGrey, Engine::Delegate<>(this, &HWInventory::OpenForge), false);
    WindowArgs::Listen(_btnForgeBackToInventory, Engine::Delegate<>(this, &HWInventory::BackToItems), false);
    if (auto* menu = _inventoryTabMenu.Get())
        menu->onSelectCategory -= Engine::Delegate<Stowline::ItemGroup*>(this, &HWInventory::Select);
    // The dispatcher's event outlives the window, so a handler left here would later call a
    // destroyed object.
    Dispatcher::OnItemEquiped -= Dispatcher::NoArgHandler(this, &HWInventory::OnClose);
}

// The arguments go by position: group, hero, slot. A fourth one of any value asks for the forge
// page, which still opens only if the forge is built.
void HWInventory::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    _itemGroup = ArgOr<Stowline::ItemGroup*>(param, 0, nullptr);
    if (!_itemGroup) _itemGroup = _allGroup;
    _heroData = ArgOr<HeroData*>(param, 1, nullptr);
    _backToSlot = ArgOr<int>(param, 2, 0);
    if (param && param->size() > 3) OpenForge();
    InventoryTabMenu* menu = _inventoryTabMenu.Get();
    if (menu) menu->SetItemGroup(_itemGroup);
    // A group that is none of the tabs (the amulet slot's two kinds) fills the grid itself.
    if (!menu || menu->current() != _itemGroup) Populate();
}

void HWInventory::Select(Stowline::ItemGroup* itemGroup) { Populate(itemGroup); }

void HWInventory::Populate() { Populate(_itemGroup); }

void HWInventory::Populate(Stowline::ItemGroup* group) {
    Engine::GameObject* parent = _parent.Get();
    // Cleared before the saver check, so without a saver the grid ends up empty instead of keeping
    // old cells.
    ItemGrid::Clear(parent);
    if (!Game::Data::saver) return;
    ItemCatalogue& catalogue = ItemCatalogue::Shared();
    // A stack's text holds more than the name, so the item name is searched for inside it:
    // "Sword2" is found in "Sword2|1". A null group matches nothing and leaves only empty places.
    auto inGroup = [group](const std::string& itemString) {
        if (!group) return false;
        return std::any_of(group->itemsList.begin(), group->itemsList.end(), [&](const Stowline::Item* item) {
            return item && itemString.find(item->itemName) != std::string::npos;
        });
    };
    // Filter first, then show every matching stack, so no owned item is
    // out of reach; pad to the minimum number of places.
    int places = 0;
    Engine::GameObject* first = nullptr;
    for (const Saver::ItemsInventory& stack : Game::Data::saver->Inventory()) {
        if (!inGroup(stack.Item)) continue;
        ItemCell* cell = ItemGrid::AddCell(parent, _itemInv);
        if (!cell) break;
        const NameDur parts = Saver::GetNameDur(stack.Item);
        // The click handler runs long after this loop, so it keeps its own copy of the text
        // instead of a reference into the stack.
        const std::string itemString = stack.Item;
        cell->Init(ItemBackSpriteProvider::BackOf(parts.dur),
                   InventoryUI::GetNearestSprite(catalogue.GetItem(parts.name), parts.dur), stack.Count,
                   [this, itemString] { ItemClick(itemString, 0); });
        if (!first) first = &cell->gameObject();
        ++places;
    }
    // Continues from the cells already added: three stacks get kMinPlaces - 3 empty places, and a
    // grid at or above the minimum gets none.
    for (; places < ItemGrid::kMinPlaces; ++places) {
        Engine::GameObject* empty = ItemGrid::AddEmpty(parent, _itemEmpty);
        if (!first) first = empty;
    }
    // The tutorial hand gets the first item cell, or the first empty place when nothing matched.
    if (first && ItemTutorialHooks::Hooks().showHandItemInv) ItemTutorialHooks::Hooks().showHandItemInv(first);
}

void HWInventory::ItemClick(const std::string& s, int slot) {
    ::UIHandler* host = UIHandler();
    if (!host) return;
    // The item window is given two argument layouts: the item text alone, or hero, text, flag and
    // slot. Each std::any is read back by its exact type, so changing a type here means changing
    // the reader too.
    if (!_heroData)
        host->CreateWindowNamed("HWItemInfo", std::make_shared<ObjectArray>(ObjectArray{std::any(s)}));
    else
        host->CreateWindowNamed("HWItemInfo", std::make_shared<ObjectArray>(ObjectArray{
                                                  std::any(_heroData), std::any(s), std::any(false), std::any(slot)}));
}

void HWInventory::OpenForge() {
    // An unbuilt forge plays the hint and leaves the current page and _onForge as they are.
    if (!HasForge()) {
        if (auto* hint = _forgeNeededClass.Get()) hint->Play("Hint");
        return;
    }
    _onForge = true;
    SetPage(_mainGroup.Get(), false);
    SetPage(_forgeGroup.Get(), true);
    if (auto* a = _furnaceAnimator.Get()) a->Play("Open");
}

void HWInventory::BackToItems() {
    _onForge = false;
    SetPage(_mainGroup.Get(), true);
    SetPage(_forgeGroup.Get(), false);
    if (auto* a = _furnaceAnimator.Get()) a->Play("Normal");
}

void HWInventory::Show() {
    Widget::Show();
    SendHudGroups(false);
}

void HWInventory::Hide() {
    // A close tap and an equipped item can both lead here; the flag lets only the first call
    // restore the HUD and start the destruction.
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    SendHudGroups(true);
    DestroyAfterClose();
}
