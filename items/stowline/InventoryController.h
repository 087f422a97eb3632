/*
 * Declares a class of static operations that work on inventories passed by pointer and on a shared
 * registry reached through accessor functions. Operations ask the permission tests with a
 * MethodType, resolve slots through SlotAt, and announce results through Raise. The short
 * overloads fill in defaults and forward to the fuller ones, so behaviour is changed in the
 * fullest form. Crafting follows the same layering, from the handler's recipe groups down to a
 * single recipe or pattern, and relies on the add and remove operations for the actual moves.
 */
#pragma once

#include "items/ToolTipInfo.h"
#include "items/stowline/CheckItemData.h"
#include "items/stowline/CraftItemData.h"
#include "items/stowline/Inventory.h"
#include "items/stowline/InventoryHandler.h"
#include "items/stowline/Recipe.h"
#include "items/stowline/RecipeGroup.h"
#include "platform/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Stowline {

// A forward declaration is enough here because the header only names the type inside a reference's
// return type; code that works with the list needs the full definition.
class InventoryUI;

// The package's operations over registered inventories. Results are what was
// left undone (amount not added, removed or moved; -1 for a slot taken by
// another item; false for a refused removal or drop). A refused permission
// changes and raises nothing. A missing inventory or item logs and throws
// ArgumentNullException; a slot index outside the slots throws
// ArgumentOutOfRangeException before anything changes.
class InventoryController {
public:
    // There are no instances: members are static, so state is shared by the whole program.
    InventoryController() = delete;

    // Tells the permission tests which operation is asking. A value without a case of its own
    // there demands the full mask, so a new enumerator is strict until it gets one.
    enum class MethodType : int32_t { Add = 0, Remove, Use, Swap, LocalSwap, Initialize, Craft, Utility, Drop };

    // 63 is binary 111111, the six lowest bits. As a required mask it demands those six together;
    // as the acceptable mask of CheckItemInInventory it lets an inventory have any mix of them.
    static constexpr InventoryProtection AllInventoryFlags = static_cast<InventoryProtection>(63);
    static constexpr InventoryProtection AddInvFlags = InventoryProtection::Add;
    static constexpr InventoryProtection RemoveInvFlags = InventoryProtection::Remove;
    static constexpr InventoryProtection UseInvFlags = InventoryProtection::Use;
    static constexpr InventoryProtection LocalSwapInvFlags = InventoryProtection::SlotToSlot;
    static constexpr InventoryProtection SwapInvFlags = InventoryProtection::InventoryToInventory;
    // Two bits combined, and the test with HasAll wants both.
    static constexpr InventoryProtection DropInvFlags = InventoryProtection::Remove | InventoryProtection::Drop;
    // 15 is binary 1111, the four lowest bits, used for slots in the same two ways as the
    // inventory mask.
    static constexpr SlotProtection AllSlotFlags = static_cast<SlotProtection>(15);
    static constexpr SlotProtection AddFlags = SlotProtection::Add;
    static constexpr SlotProtection RemoveFlags = SlotProtection::Remove;
    static constexpr SlotProtection SwapFlags = SlotProtection::Swap;
    static constexpr SlotProtection UseFlags = SlotProtection::Use;

    // The hero being shown, for moves between inventories: an equipment
    // inventory only takes what that hero may wear. Filled by the hero side;
    // unset means no hero is shown.
    struct HeroContext {
        bool IsHero = false;
        int MinLevel = 0;
        std::string Rank;
    };
    struct Hooks {
        // May be empty, and calling an empty std::function throws std::bad_function_call, so test
        // it first.
        std::function<HeroContext()> heroContext;
    };
    // Returns a reference, so the hook is installed by assigning to its member. ResetState clears
    // it again.
    static Hooks& HeroHooks();

    // Returned by reference for adding and removing entries. GetInventory goes by position in this
    // list, so erasing an entry shifts the index of those after it, while ids and keys stay the
    // same.
    static std::vector<Engine::Ref<Inventory>>& inventories();
    // Kept apart from the inventories: ResetState clears both, but LoadInventoryData replaces the
    // inventories alone.
    static std::vector<Engine::Ref<InventoryUI>>& inventoriesUI();
    static const Slot& nullSlot() { return Slot::nullSlot; }
    // Empty until the first save or load, and again after ResetState, so check it before reading
    // the value.
    static const std::optional<InventoryData>& inventoryData();
    // Empties the registry, the views and the snapshot (a new scene or test).
    static void ResetState();

    // Lookups and snapshot.
    static Inventory* GetInventoryById(int id);
    // Throws InvalidOperationException when no registered inventory has the key.
    static Inventory* GetInventoryWithKey(const std::string& key);
    // Takes a position in the registry, not an id. A position outside the list throws, and an
    // empty entry gives null.
    static Inventory* GetInventory(int index);
    // Returns by value, so use SlotAt when the slot itself has to change.
    static Slot GetSlotInInventory(int invIndex, int slotIndex);
    static InventoryData SaveInventoryData();
    // Makes the given inventories the registry and returns the snapshot taken from it.
    static InventoryData LoadInventoryData(const InventoryData& loadData);
    // Returns null for an invalid inventory, a bad index and an empty slot. The first two are also
    // logged.
    static const ToolTipInfo* GetTooltipInfoFromSlot(Inventory* inv, int slot);

    static bool AcceptsInventoryProtection(const Inventory* inv, MethodType methodType);
    static bool AcceptsSlotProtection(const Slot& slot, MethodType methodType);

    // Adds.
    static int AddItem(Inventory* inv, Item* item, int amount, Item* itemInstance = nullptr,
                       BroadcastEventType e = BroadcastEventType::AddItem, bool overrideSlotProtection = false,
                       std::optional<int> durability = std::nullopt);
    // The type of the fourth argument picks the overload: an int is a durability, a pointer or
    // nullptr is an item instance.
    static int AddItem(Inventory* inv, Item* item, int amount, int durability);
    // One more int changes what the fourth argument means. AddItem(inv, item, 5, 2) sets
    // durability 2 on newly filled slots, while AddItem(inv, item, 5, 2, 80) adds to slot 2 with
    // durability 80.
    static int AddItem(Inventory* inv, Item* item, int amount, int slotNumber, int durability);
    // Skips the top-up of existing stacks that AddItem does for stackable items. Without a
    // durability the item's own value is used.
    static int AddItemToNewSlot(Inventory* inv, Item* item, int amount, Item* itemInstance = nullptr,
                                BroadcastEventType e = BroadcastEventType::AddItem, bool overrideSlotProtection = false,
                                std::optional<int> durability = std::nullopt);
    static int AddItemToNewSlot(Inventory* inv, Item* item, int amount, int durability);
    // When the slot already holds a matching stack, its durability and instance win over the
    // arguments.
    static int AddItemToSlot(Inventory* inv, Item* item, int amount, int slotNumber, Item* itemInstance = nullptr,
                             BroadcastEventType e = BroadcastEventType::AddItem, bool overrideSlotProtection = false,
                             std::optional<int> durability = std::nullopt);
    static int AddItemToSlot(Inventory* inv, Item* item, int amount, int slotNumber, int durability);

    // Removes, drops and uses.
    static bool RemoveItem(Inventory* inv, Item* item, int amount, bool ignoreInstance = false,
                           Item* itemInstance = nullptr, BroadcastEventType e = BroadcastEventType::RemoveItem,
                           std::optional<Engine::Vector3> dropPosition = std::nullopt,
                           bool overrideSlotProtection = false);
    // Crafting reads the result as success and restores the slots when it is false.
    static bool RemoveItemInSlot(Inventory* inv, int slot, int amount, bool ignoreInstance = false,
                                 Item* itemInstance = nullptr, BroadcastEventType e = BroadcastEventType::RemoveItem,
                                 std::optional<Engine::Vector3> dropPosition = std::nullopt,
                                 bool overrideSlotProtecion = false);
    // Chosen when the second argument is an int, which is then a slot index. Its result is an int,
    // not the bool of the item form, so a nonzero value must not be read as success.
    static int RemoveItem(Inventory* inv, int slot, int amount, bool ignoreInstance = false,
                          Item* itemInstance = nullptr, BroadcastEventType e = BroadcastEventType::RemoveItem,
                          std::optional<Engine::Vector3> dropPosition = std::nullopt,
                          bool overrideSlotProtecion = false);
    static bool DropItem(Inventory* inv, int amount, Engine::Vector3 dropPosition, Item* item,
                         BroadcastEventType e = BroadcastEventType::DropItem, bool overrideSlotProtecion = false);
    // Differs from the form above in the fourth argument alone: an int names the slot, a pointer
    // names the item.
    static bool DropItem(Inventory* inv, int amount, Engine::Vector3 dropPosition, int slot,
                         BroadcastEventType e = BroadcastEventType::DropItem, bool overrideSlotProtecion = false);
    static void UseItemInSlot(Inventory* inv, int slot, BroadcastEventType e = BroadcastEventType::UseItem,
                              bool overrideSlotProtection = false);
    static void UseItem(Inventory* inv, Item* item, BroadcastEventType e = BroadcastEventType::UseItem,
                        bool overrideSlotProtection = false);

    // Swaps.
    static void SwapItemsInSlots(Inventory* inv, int nativeSlot, int targetSlot,
                                 BroadcastEventType e = BroadcastEventType::SwapItem,
                                 bool overrideSlotProtection = false);
    static int SwapItemsInCertainAmountInSlots(Inventory* inv, int nativeSlot, int targetSlot,
                                               std::optional<int> _amount = std::nullopt,
                                               BroadcastEventType e = BroadcastEventType::SwapItem,
                                               bool overrideSlotProtection = false);
    static int SwapItemThruInventoriesSlotToSlot(Inventory* nativeInv, Inventory* targetInv, int nativeSlotNumber,
                                                 int targetSlotNumber, int amount,
                                                 BroadcastEventType e = BroadcastEventType::SwapTrhuInventory,
                                                 bool overrideSlotProtection = false);
    static void SwapItemsThruInventoriesInSlots(Inventory* nativeInv, Inventory* targetInv, int nativeSlot,
                                                int targetSlot,
                                                BroadcastEventType e = BroadcastEventType::SwapTrhuInventory,
                                                bool overrideSlotProtection = false);
    // The event type comes last here, after the override flag, the reverse of the order in the
    // other swap methods.
    static bool SwapItemThruInventories(Inventory* nativeInv, Inventory* targetInv, Item* item, int amount,
                                        bool shouldUseInstanceItem = true, Item* itemInstance = nullptr,
                                        bool overrideSlotProtection = false,
                                        BroadcastEventType e = BroadcastEventType::SwapTrhuInventory);

    // Crafting: cell i of the grid is slot i of inv; products go to the slots after the grid.
    static CraftItemData CraftItem(Inventory* inv, const CraftItemData& grid, GridSize gridSize, bool craftItem,
                                   bool allowPatternRecipe, int productSlots);
    // Tries the group's patterns first if allowPatternRecipe is set, then its plain recipes, and
    // returns the first result that is not null data.
    static CraftItemData CraftItem(Inventory* inv, const CraftItemData& grid, GridSize gridSize, bool craftItem,
                                   RecipeGroup* asset, bool allowPatternRecipe, int productSlots);
    // Matches by position. A pattern smaller than the grid is tried at each offset where it fits,
    // which is why the grid's dimensions are needed.
    static CraftItemData CraftItem(Inventory* inv, const CraftItemData& grid, GridSize gridSize, bool craftItem,
                                   PatternRecipe* pattern, int productSlots,
                                   BroadcastEventType e = BroadcastEventType::Craft);
    // Matches by content, whatever cells the factors lie in, so it takes no grid size. With
    // craftItem false nothing moves and the result is a preview.
    static CraftItemData CraftItem(Inventory* inv, const CraftItemData& grid, bool craftItem, Recipe* recipe,
                                   int productSlots, BroadcastEventType e = BroadcastEventType::Craft);
    // usedIndexes is an output: it is cleared, then filled with the original grid's index for each
    // cell of the section.
    static CraftItemData GetSectionFromGrid(const CraftItemData& originalGrid, GridSize originalGridSize,
                                            GridSize sectionSize, int offsetIndex, std::vector<int>& usedIndexes);
    // Required amounts come first and available ones second. {2, 1} against {2, 3} is true; with
    // the arguments exchanged it is false.
    static bool SequenceEqualOrGreter(const std::vector<int>& firstInt, const std::vector<int>& greterInt);

    // Item checks; std::nullopt is the answer "none".
    static std::optional<CheckItemData> CheckItemInInventory(
        Inventory* inv, Item* itemToCheck, int minAmount, Item* itemInstance = nullptr,
        InventoryProtection acceptableInvProtections = AllInventoryFlags,
        SlotProtection acceptableSlotProtections = AllSlotFlags, bool mustBeOnSameSlot = false,
        bool ignoreItemInstance = false);
    // Has no defaults, so shorter calls go to the form above, which passes every slot index.
    // Having too few items is not std::nullopt: it gives a result whose success value is false.
    static std::optional<CheckItemData> CheckItemInInventory(Inventory* inv, Item* itemToCheck, int minAmount,
                                                             Item* itemInstance,
                                                             InventoryProtection acceptableInvProtections,
                                                             SlotProtection acceptableSlotProtections,
                                                             bool mustBeOnSameSlot, bool ignoreItemInstance,
                                                             const std::vector<int>& slotsToCheck);

    // Raising through the current handler (nothing when there is none).
    static void Raise(BroadcastEventType e, const InventoryHandler::AddItemEventArgs& a);
    // The overload follows from the argument type, but e is passed on as given, so the caller has
    // to pair the two correctly.
    static void Raise(BroadcastEventType e, const InventoryHandler::RemoveItemEventArgs& a);
    static void Raise(BroadcastEventType e, const InventoryHandler::SwapItemsEventArgs& a);
    static void Raise(BroadcastEventType e, const InventoryHandler::SwapItemsTrhuInvEventArgs& a);
    static void Raise(BroadcastEventType e, const InventoryHandler::UseItemEventArgs& a);
    static void Raise(BroadcastEventType e, const InventoryHandler::DropItemEventArgs& a);
    static void Raise(BroadcastEventType e, const InventoryHandler::InitializeInventoryEventArgs& a);
    static void Raise(BroadcastEventType e, const InventoryHandler::CraftItemEventArgs& a);

    // Shared by the operations: the slot at index, or ArgumentOutOfRangeException.
    static Slot& SlotAt(Inventory* inv, int index, const char* paramName = "index");
    // The override covers slot flags alone; the inventory's flags and the whitelist are tested
    // separately.
    static bool SlotAccepts(const Slot& slot, MethodType m, bool overrideProtection) {
        return overrideProtection || AcceptsSlotProtection(slot, m);
    }
    // Kept out of SlotAccepts so that an override cannot put a disallowed item into a slot.
    // Callers that place items have to ask both.
    static bool WhitelistAccepts(const Slot& slot, const Item* item);
};

}  // namespace Stowline
