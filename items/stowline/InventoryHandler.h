/*
 * Defines the event types, the records that describe them and the handler that passes them on. An
 * operation builds one record, fetches the handler through current() and calls Broadcast, and
 * listeners receive the sender with a const reference to the record. Records share a polymorphic
 * base so that one general event can carry different kinds. The handler also answers lookups over
 * group lists that other code fills, handing out plain pointers without ownership. The current
 * handler is static state shared by all instances.
 */
#pragma once

#include "items/ItemGroup.h"
#include "items/stowline/CraftItemData.h"
#include "items/stowline/RecipeGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Stowline {

// A forward declaration is enough because the records only store pointers; code that reads through
// them needs the full type.
class Inventory;

// One enum serves both broadcast methods, but neither accepts all of its values: UIToggled and
// ItemDragged belong to BroadcastUIEvent, DropItem works with both, and the remaining operations
// go through Broadcast.
enum class BroadcastEventType {
    None = 0,
    AddItem = 1,
    RemoveItem = 2,
    SwapItem = 3,
    SwapTrhuInventory = 4,
    DropItem = 5,
    // Travels with an AddItemEventArgs, as there is no separate pick-up record.
    PickUpItem = 6,
    UseItem = 7,
    InitializeInventory = 8,
    UIToggled = 9,
    ItemDragged = 10,
    Craft = 11,
};

// The package's event hub, one per scene: the first live handler is
// `current` and every operation reports to it, typed event first, then
// OnChange, then the auto-save. It also looks items and recipes up in its
// authored groups. Records point at inventories and items that outlive the call.
class InventoryHandler : public Engine::Component {
public:
    // The virtual destructor makes the records polymorphic, so an OnChange listener can use
    // dynamic_cast to find out which kind it was given.
    struct EventArgs {
        virtual ~EventArgs() = default;
    };
    struct AddItemEventArgs : EventArgs {
        AddItemEventArgs(Inventory* anInv, bool toNewSlot, bool toSlot, Item* added, int anAmount,
                         std::optional<int> number)
            : inv(anInv),
              addedToNewSlot(toNewSlot),
              addedToSlot(toSlot),
              itemAdded(added),
              amount(anAmount),
              slotNumber(number) {}
        Inventory* inv;
        bool addedToNewSlot;
        bool addedToSlot;
        Item* itemAdded;
        int amount;
        // Index 0 is a valid slot, so a missing slot is expressed by an empty optional and must be
        // tested with has_value, not compared with 0.
        std::optional<int> slotNumber;
    };
    struct RemoveItemEventArgs : EventArgs {
        RemoveItemEventArgs(Inventory* anInv, bool byUI, int anAmount, Item* anItem, std::optional<int> aSlot)
            : inv(anInv), removedByUI(byUI), amount(anAmount), item(anItem), slot(aSlot) {}
        Inventory* inv;
        bool removedByUI;
        int amount;
        Item* item;
        std::optional<int> slot;
    };
    // Covers a swap inside one inventory, so both slots index the same inv and are plain ints,
    // while the amount may be absent.
    struct SwapItemsEventArgs : EventArgs {
        SwapItemsEventArgs(Inventory* anInv, int native, int target, Item* nItem, Item* tItem,
                           std::optional<int> anAmount)
            : inv(anInv),
              nativeSlot(native),
              targetSlot(target),
              nativeItem(nItem),
              targetItem(tItem),
              amount(anAmount) {}
        Inventory* inv;
        int nativeSlot;
        int targetSlot;
        Item* nativeItem;
        Item* targetItem;
        std::optional<int> amount;
    };
    // Has two inventories, so a slot number means nothing without the inventory it belongs to.
    // Unlike in SwapItemsEventArgs, the slots may be empty and need a test before use.
    struct SwapItemsTrhuInvEventArgs : EventArgs {
        SwapItemsTrhuInvEventArgs(Inventory* nInv, Inventory* tInv, std::optional<int> native,
                                  std::optional<int> target, Item* nItem, Item* tItem, std::optional<int> anAmount)
            : nativeInv(nInv),
              targetInv(tInv),
              nativeSlot(native),
              targetSlot(target),
              nativeItem(nItem),
              targetItem(tItem),
              amount(anAmount) {}
        Inventory* nativeInv;
        Inventory* targetInv;
        std::optional<int> nativeSlot;
        std::optional<int> targetSlot;
        Item* nativeItem;
        Item* targetItem;
        std::optional<int> amount;
    };
    struct UseItemEventArgs : EventArgs {
        UseItemEventArgs(Inventory* anInv, Item* anItem, int aSlot) : inv(anInv), item(anItem), slot(aSlot) {}
        Inventory* inv;
        Item* item;
        int slot;
    };
    // Here slot is a plain int with no empty state, so read it together with
    // takenFromSpecificSlot.
    struct DropItemEventArgs : EventArgs {
        DropItemEventArgs(Inventory* anInv, bool specific, int aSlot, Item* anItem, int anAmount, bool byUI,
                          Engine::Vector3 position, bool geral)
            : inv(anInv),
              takenFromSpecificSlot(specific),
              slot(aSlot),
              item(anItem),
              amount(anAmount),
              droppedByUI(byUI),
              positionDropped(position),
              useGeralDropBehaviour(geral) {}
        Inventory* inv;
        bool takenFromSpecificSlot;
        int slot;
        Item* item;
        int amount;
        bool droppedByUI;
        Engine::Vector3 positionDropped;
        bool useGeralDropBehaviour;
    };
    struct InitializeInventoryEventArgs : EventArgs {
        // Explicit, so that a bare Inventory pointer is not silently turned into a record.
        explicit InitializeInventoryEventArgs(Inventory* anInv) : inventory(anInv) {}
        Inventory* inventory;
    };
    // Result and grid are taken by value and moved in, so the record keeps its own CraftItemData
    // objects. A listener may copy the record for later, but the inventory and recipe pointers in
    // the copy are still borrowed.
    struct CraftItemEventArgs : EventArgs {
        CraftItemEventArgs(Inventory* anInv, bool isPattern, CraftItemData aResult, CraftItemData aGrid, bool crafted,
                           Recipe* aRecipe, PatternRecipe* aPattern)
            : inv(anInv),
              pattern(isPattern),
              result(std::move(aResult)),
              grid(std::move(aGrid)),
              wasCrafted(crafted),
              recipe(aRecipe),
              patternRecipe(aPattern) {}
        Inventory* inv;
        bool pattern;
        CraftItemData result;
        CraftItemData grid;
        // May be false even though a recipe matched, for example when the product slots are full.
        bool wasCrafted;
        Recipe* recipe;
        PatternRecipe* patternRecipe;
    };
    struct OnToggleInventoryEventArgs : EventArgs {
        OnToggleInventoryEventArgs(Inventory* anInv, bool active) : inv(anInv), isActive(active) {}
        Inventory* inv;
        bool isActive;
    };
    struct OnDragItemEventArgs : EventArgs {
        OnDragItemEventArgs(Inventory* anInv, Engine::Vector3 position, Engine::GameObject* aSlot)
            : inv(anInv), pos(position), slot(aSlot) {}
        Inventory* inv;
        Engine::Vector3 pos;
        // A scene object, not a slot index as in the operation records.
        Engine::GameObject* slot;
    };
    struct OnDropItemUIEventArgs : EventArgs {
        OnDropItemUIEventArgs(Inventory* anInv, int anAmount, Engine::Vector3 position, Item* anItem)
            : inv(anInv), amount(anAmount), pos(position), item(anItem) {}
        Inventory* inv;
        int amount;
        Engine::Vector3 pos;
        Item* item;
    };

    // Fixes the listener signature for a record type: the sending handler first, then the record
    // by const reference, which avoids a copy and keeps one listener from altering what the next
    // one sees.
    template <class A>
    using EventOf = Engine::Event<InventoryHandler*, const A&>;

    // Read at the end of each Broadcast, so a change takes effect from the next operation;
    // interface events do not consult it.
    bool autoSaveOnChange = false;
    // Borrowed pointers: the handler does not delete the groups, so they must stay alive while
    // lookups can reach them. List order matters to the index-based lookups.
    std::vector<ItemGroup*> itemAssets;
    std::vector<RecipeGroup*> recipeAssets;

    EventOf<AddItemEventArgs> OnAddItem;
    EventOf<RemoveItemEventArgs> OnRemoveItem;
    EventOf<SwapItemsEventArgs> OnSwapItem;
    EventOf<SwapItemsTrhuInvEventArgs> OnSwapTrhuInventory;
    EventOf<UseItemEventArgs> OnUseItem;
    EventOf<DropItemEventArgs> OnDropItem;
    EventOf<AddItemEventArgs> OnPickUpItem;
    EventOf<InitializeInventoryEventArgs> OnInitializeInventory;
    EventOf<CraftItemEventArgs> OnCraftItem;
    // Typed on the base record, which is what lets it follow any operation event. The three
    // interface events below are not repeated here.
    EventOf<EventArgs> OnChange;
    EventOf<OnToggleInventoryEventArgs> OnToggleInventory;
    EventOf<OnDragItemEventArgs> OnDragItem;
    EventOf<OnDropItemUIEventArgs> OnDropItemUI;

    // The live handler operations report to; nullptr when there is none.
    static InventoryHandler* current() { return current_.Get(); }

    // Claiming from three hooks is harmless, since a claim has no effect once a handler is set. It
    // also gives a later handler further chances to take over after the first is gone.
    void Awake() override { Claim(); }
    void OnEnable() override { Claim(); }
    void Start() override { Claim(); }

    // Each operation passes the one record of its kind and nullptr for the others.
    void Broadcast(BroadcastEventType e, const AddItemEventArgs* aea, const RemoveItemEventArgs* rea,
                   const SwapItemsEventArgs* sea, const SwapItemsTrhuInvEventArgs* siea, const UseItemEventArgs* uea,
                   const DropItemEventArgs* dea, const InitializeInventoryEventArgs* iea,
                   const CraftItemEventArgs* cia);
    void BroadcastUIEvent(BroadcastEventType e, const OnToggleInventoryEventArgs* oti, const OnDragItemEventArgs* odi,
                          const OnDropItemUIEventArgs* drop);

    ItemGroup* GetItemAssetAtIndex(int index) const;
    ItemGroup* GetItemAssetWithName(std::string_view strId) const;
    ItemGroup* GetItemAssetWithID(int assetId) const;
    std::vector<ItemGroup*>& OrderItemsAssetById();
    // Parameter names carry the meaning in these lookups: an ID is compared with the stored id, an
    // index is a position in the list. GetItemInIndex(3, 0) is the first item of the group whose
    // id is 3, while GetItem(3, 0) is the first item of the fourth group. Both arguments are ints,
    // so a mix-up still compiles.
    Item* GetItemById(int assetID, int itemID) const;
    Item* GetItemByIdWithIndex(int assetIndex, int itemID) const;
    Item* GetItem(int assetIndex, int itemIndex) const;
    Item* GetItemInIndex(int assetID, int itemIndex) const;
    Item* GetItemWithName(int assetId, std::string_view itemName) const;
    Item* GetItemWithName(std::string_view itemAssetStrId, std::string_view itemName) const;

    RecipeGroup* GetRecipeAssetAtIndex(int index) const;
    RecipeGroup* GetRecipeAssetWithName(std::string_view strId) const;
    RecipeGroup* GetRecipeAssetWithID(int assetId) const;
    // Returns a mutable reference to the handler's list, so edits made through it change what
    // later lookups find.
    std::vector<RecipeGroup*>& OrderRecipeAssetById();
    Recipe* GetRecipeWithName(int assetId, std::string_view recipeName) const;
    Recipe* GetRecipeWithName(std::string_view recipeAssetStrId, std::string_view recipeName) const;
    Recipe* GetRecipeAtIndex(int recipeAssetIndex, int recipeIndex) const;
    PatternRecipe* GetPatternRecipeWithName(int assetId, std::string_view recipeName) const;
    PatternRecipe* GetPatternRecipeAtIndex(int recipeAssetIndex, int recipeIndex) const;
    // Two ids in order, group then pattern: (3, 8) finds pattern 8 in group 3, and an unknown
    // group gives nullptr.
    PatternRecipe* GetPatternRecipeWithID(int recipeAssetID, int patternRecipeID) const;

private:
    void Claim();
    // Inline, so the header can define the one object that all translation units share. The getter
    // resolves it on each call, so callers should ask again rather than keep the raw pointer.
    static inline Engine::Ref<InventoryHandler> current_;
};

}  // namespace Stowline
