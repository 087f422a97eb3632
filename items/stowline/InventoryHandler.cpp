/*
 * Delivers the records of inventory operations to listeners and finds items and recipes in the
 * handler's group lists. An operation's event type selects one typed event and one record, which
 * go out together before the optional save. Interface events take a separate path that neither
 * raises OnChange nor saves. The lookups work in two steps, first the group and then the entry
 * inside it, and a missing group ends the search with nullptr.
 */
#include "items/stowline/InventoryHandler.h"

#include "items/stowline/InventoryController.h"
#include "items/stowline/ListLookups.h"

namespace Stowline {

using Lookups::At;
using Lookups::SortById;

namespace {
// Sends one record to its typed event and then to OnChange, which receives it as the base type. A
// null record raises neither. Both parameters share A, so pairing an event with a record of
// another kind does not compile.
template <class A>
void Raise(InventoryHandler* self, const InventoryHandler::EventOf<A>& ev, const A* record) {
    if (!record) return;
    ev.Invoke(self, *record);
    self->OnChange.Invoke(self, *record);
}
}  // namespace

// Does nothing while another handler holds current_, so a second handler cannot displace the
// first. Once the reference tests empty, the next handler to run one of its lifecycle hooks takes
// the place.
void InventoryHandler::Claim() {
    if (!current_) current_ = Engine::Ref<InventoryHandler>(this);
}

// The event type decides which pointer is read, and the others are ignored. AddItem with just rea
// filled, for example, raises no event.
void InventoryHandler::Broadcast(BroadcastEventType e, const AddItemEventArgs* aea, const RemoveItemEventArgs* rea,
                                 const SwapItemsEventArgs* sea, const SwapItemsTrhuInvEventArgs* siea,
                                 const UseItemEventArgs* uea, const DropItemEventArgs* dea,
                                 const InitializeInventoryEventArgs* iea, const CraftItemEventArgs* cia) {
    switch (e) {
        case BroadcastEventType::AddItem:
            Raise(this, OnAddItem, aea);
            break;
        case BroadcastEventType::RemoveItem:
            Raise(this, OnRemoveItem, rea);
            break;
        case BroadcastEventType::SwapItem:
            Raise(this, OnSwapItem, sea);
            break;
        case BroadcastEventType::SwapTrhuInventory:
            Raise(this, OnSwapTrhuInventory, siea);
            break;
        case BroadcastEventType::DropItem:
            Raise(this, OnDropItem, dea);
            break;
        // Shares the record type of AddItem but raises its own event, so a listener on OnAddItem
        // alone is not told of this broadcast.
        case BroadcastEventType::PickUpItem:
            Raise(this, OnPickUpItem, aea);
            break;
        case BroadcastEventType::UseItem:
            Raise(this, OnUseItem, uea);
            break;
        case BroadcastEventType::InitializeInventory:
            Raise(this, OnInitializeInventory, iea);
            break;
        case BroadcastEventType::Craft:
            Raise(this, OnCraftItem, cia);
            break;
        // None, UIToggled and ItemDragged end here without an event; the last two are raised by
        // BroadcastUIEvent.
        default:
            break;
    }
    // Comes after the listeners, so changes they make during the call are in place before the save
    // starts. It does not depend on a record: with the flag on, a null record or an unhandled type
    // also leads here.
    if (autoSaveOnChange) InventoryController::SaveInventoryData();
}

// The type and its record must both be present, otherwise the call has no effect. DropItem is also
// accepted by Broadcast, but here it reaches OnDropItemUI, so a drop meant for both audiences
// needs both calls.
void InventoryHandler::BroadcastUIEvent(BroadcastEventType e, const OnToggleInventoryEventArgs* oti,
                                        const OnDragItemEventArgs* odi, const OnDropItemUIEventArgs* drop) {
    if (e == BroadcastEventType::UIToggled && oti) OnToggleInventory.Invoke(this, *oti);
    if (e == BroadcastEventType::ItemDragged && odi) OnDragItem.Invoke(this, *odi);
    if (e == BroadcastEventType::DropItem && drop) OnDropItemUI.Invoke(this, *drop);
}

ItemGroup* InventoryHandler::GetItemAssetAtIndex(int index) const { return At(itemAssets, index); }
// Passing a pointer to the member to compare lets the same search helper serve names and ids, for
// item and recipe groups alike.
ItemGroup* InventoryHandler::GetItemAssetWithName(std::string_view strId) const {
    return Lookups::First(itemAssets, &ItemGroup::strId, strId);
}
ItemGroup* InventoryHandler::GetItemAssetWithID(int assetId) const {
    return Lookups::First(itemAssets, &ItemGroup::id, assetId);
}
// Works on the handler's own list, so an index kept from before the sort may point to a different
// group afterwards.
std::vector<ItemGroup*>& InventoryHandler::OrderItemsAssetById() { return SortById(itemAssets); }
// A nullptr result does not tell whether the group or the item inside it was missing.
Item* InventoryHandler::GetItemById(int assetID, int itemID) const {
    ItemGroup* g = GetItemAssetWithID(assetID);
    return g ? g->GetItemWithID(itemID) : nullptr;
}
Item* InventoryHandler::GetItemByIdWithIndex(int assetIndex, int itemID) const {
    ItemGroup* g = GetItemAssetAtIndex(assetIndex);
    return g ? g->GetItemWithID(itemID) : nullptr;
}
Item* InventoryHandler::GetItem(int assetIndex, int itemIndex) const {
    ItemGroup* g = GetItemAssetAtIndex(assetIndex);
    return g ? g->GetItemAtIndex(itemIndex) : nullptr;
}
Item* InventoryHandler::GetItemInIndex(int assetID, int itemIndex) const {
    ItemGroup* g = GetItemAssetWithID(assetID);
    return g ? g->GetItemAtIndex(itemIndex) : nullptr;
}
Item* InventoryHandler::GetItemWithName(int assetId, std::string_view itemName) const {
    ItemGroup* g = GetItemAssetWithID(assetId);
    return g ? g->GetItemWithName(itemName) : nullptr;
}
Item* InventoryHandler::GetItemWithName(std::string_view itemAssetStrId, std::string_view itemName) const {
    ItemGroup* g = GetItemAssetWithName(itemAssetStrId);
    return g ? g->GetItemWithName(itemName) : nullptr;
}

RecipeGroup* InventoryHandler::GetRecipeAssetAtIndex(int index) const { return At(recipeAssets, index); }
RecipeGroup* InventoryHandler::GetRecipeAssetWithName(std::string_view strId) const {
    return Lookups::First(recipeAssets, &RecipeGroup::strId, strId);
}
RecipeGroup* InventoryHandler::GetRecipeAssetWithID(int assetId) const {
    return Lookups::First(recipeAssets, &RecipeGroup::id, assetId);
}
std::vector<RecipeGroup*>& InventoryHandler::OrderRecipeAssetById() { return SortById(recipeAssets); }
Recipe* InventoryHandler::GetRecipeWithName(int assetId, std::string_view recipeName) const {
    RecipeGroup* g = GetRecipeAssetWithID(assetId);
    return g ? g->GetRecipeWithName(recipeName) : nullptr;
}
Recipe* InventoryHandler::GetRecipeWithName(std::string_view recipeAssetStrId, std::string_view recipeName) const {
    RecipeGroup* g = GetRecipeAssetWithName(recipeAssetStrId);
    return g ? g->GetRecipeWithName(recipeName) : nullptr;
}
Recipe* InventoryHandler::GetRecipeAtIndex(int recipeAssetIndex, int recipeIndex) const {
    RecipeGroup* g = GetRecipeAssetAtIndex(recipeAssetIndex);
    return g ? g->GetRecipeAtIndex(recipeIndex) : nullptr;
}
// Patterns are searched apart from plain recipes, with the name used as the key, so a plain recipe
// of the same name is not returned.
PatternRecipe* InventoryHandler::GetPatternRecipeWithName(int assetId, std::string_view recipeName) const {
    RecipeGroup* g = GetRecipeAssetWithID(assetId);
    return g ? g->GetRecipePatternWithKey(recipeName) : nullptr;
}
PatternRecipe* InventoryHandler::GetPatternRecipeAtIndex(int recipeAssetIndex, int recipeIndex) const {
    RecipeGroup* g = GetRecipeAssetAtIndex(recipeAssetIndex);
    return g ? g->GetRecipePatternAtIndex(recipeIndex) : nullptr;
}
PatternRecipe* InventoryHandler::GetPatternRecipeWithID(int recipeAssetID, int patternRecipeID) const {
    RecipeGroup* g = GetRecipeAssetWithID(recipeAssetID);
    return g ? g->GetRecipePatternWithID(patternRecipeID) : nullptr;
}

}  // namespace Stowline
