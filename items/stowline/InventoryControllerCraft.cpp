// Crafting from a grid of slots, and item checks.
#include "items/stowline/InventoryController.h"
#include "items/stowline/StowlineErrors.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

#include <algorithm>
#include <utility>

namespace Stowline {

namespace {
using Args = InventoryHandler;
using IC = InventoryController;

// An amount to take from one slot. The recipe matcher also uses it for a grid cell and its
// required amount, which works because grid cells and inventory slots share their indexes.
struct Removal {
    int slot;
    int amount;
};

size_t Cells(const CraftItemData& d) { return d.items ? d.items->size() : 0; }
// A missing list, an index past the end and an empty cell all read as null, so callers need no
// separate bounds test.
Item* CellItem(const CraftItemData& d, size_t i) { return d.items && i < d.items->size() ? (*d.items)[i] : nullptr; }
int CellAmount(const CraftItemData& d, size_t i) { return d.amounts && i < d.amounts->size() ? (*d.amounts)[i] : 0; }

// Would AddItemToSlot(override) take all of `amount` into this slot?
bool Fits(const Slot& s, Item* p, int amount) {
    // Tested even though crafting adds with the protection override, because the override does not
    // cover the whitelist. Slot flags are left out for the same reason: the override skips them.
    if (!IC::WhitelistAccepts(s, p)) return false;
    if (!s.item) return p->stackable ? amount <= p->maxAmount : amount <= 1;
    // The product is compared as its own instance, since crafting adds it with a null instance and
    // AddItemToSlot then uses the item itself.
    return p->stackable && s.item == p && Item::ValueEqual(s.ItemInstance(), p) && s.amount + amount <= p->maxAmount;
}

// Where each product goes: from slot gridCells + p + skipped onward, the
// first slot that is empty or holds p with room. Empty when one has no place.
std::vector<int> PlanProducts(Inventory* inv, size_t gridCells, const std::vector<Item*>& products,
                              const std::vector<int>& amounts) {
    std::vector<int> plan;
    // An empty plan means failure to the caller, which compares its size with the number of
    // products. The size test also makes amounts[p] valid below.
    if (!IC::AcceptsInventoryProtection(inv, IC::MethodType::Add) || amounts.size() < products.size()) return {};
    // Carried over from one product to the next, so two products do not get the same slot. With 9
    // grid cells and slot 9 taken by something else, the first product goes to slot 10 with
    // skipped at 1, and the second starts at 9 + 1 + 1 = 11.
    int skipped = 0;
    for (size_t p = 0; p < products.size(); ++p) {
        Item* product = products[p];
        if (!product) return {};
        int i = static_cast<int>(gridCells + p) + skipped;
        for (; i < inv->SlotAmount(); ++i, ++skipped) {
            const Slot& s = inv->slots[static_cast<size_t>(i)];
            if (!s.item || (s.item == product && product->maxAmount >= s.amount + amounts[p])) break;
        }
        // The loop looks for the item and room alone; Fits adds the whitelist, instance and
        // stacking rules. If the chosen slot fails them the plan is given up, and later slots are
        // not tried.
        if (i >= inv->SlotAmount() || !Fits(inv->slots[static_cast<size_t>(i)], product, amounts[p])) return {};
        plan.push_back(i);
    }
    return plan;
}

bool RemovalsPossible(Inventory* inv, const std::vector<Removal>& removals) {
    // An inventory that refuses removal can still craft when there is nothing to take.
    if (!IC::AcceptsInventoryProtection(inv, IC::MethodType::Remove)) return removals.empty();
    for (const Removal& r : removals) {
        if (r.slot < 0 || r.slot >= inv->SlotAmount()) return false;
        const Slot& s = inv->slots[static_cast<size_t>(r.slot)];
        // Zero amounts pass without a test, because nothing will be taken. Each removal is judged
        // alone, which is enough while no slot appears twice; both matchers list a cell once.
        if (r.amount > 0 && (!s.item || s.amount < r.amount || !IC::AcceptsSlotProtection(s, IC::MethodType::Remove)))
            return false;
    }
    return true;
}

// Puts the products and takes the factors, all or nothing.
bool CraftAtomically(Inventory* inv, size_t gridCells, const std::vector<Item*>& products,
                     const std::vector<int>& amounts, const std::vector<Removal>& removals) {
    // Both checks only read, so a craft that cannot work is refused before a slot changes.
    // Products go to slots after the grid and removals come from grid cells, so placing the
    // products does not spoil the removal check.
    const std::vector<int> plan = PlanProducts(inv, gridCells, products, amounts);
    if (plan.size() != products.size() || !RemovalsPossible(inv, removals)) return false;
    // Copied after the checks and before the first write, to put the slots back if a later step
    // refuses.
    const std::vector<Slot> before = inv->slots;
    bool ok = true;
    // Only 0 counts as success: a positive leftover or -1 for an occupied slot stops the loop and
    // leads to the restore.
    for (size_t p = 0; p < products.size() && ok; ++p)
        ok = IC::AddItemToSlot(inv, products[p], amounts[p], plan[p], nullptr, BroadcastEventType::AddItem, true) == 0;
    // A factor with a required amount of 0 has to be present in the grid but is not consumed.
    for (size_t k = 0; k < removals.size() && ok; ++k)
        if (removals[k].amount > 0)
            ok = IC::RemoveItemInSlot(inv, removals[k].slot, removals[k].amount, false, nullptr,
                                      BroadcastEventType::RemoveItem, std::nullopt, false);
    if (!ok) inv->slots = before;
    return ok;
}

// The arguments tell listeners how it went: null data with crafted false is a failed craft, a real
// result with crafted false is a match or preview, and crafted true is a completed craft.
void RaiseCraft(BroadcastEventType e, Inventory* inv, const CraftItemData& result, const CraftItemData& grid,
                bool crafted, Recipe* recipe, PatternRecipe* pattern) {
    IC::Raise(e, Args::CraftItemEventArgs(inv, true, result, grid, crafted, recipe, pattern));
}

// The same-size pattern rule: cell by cell equal items, amounts at least the pattern's.
bool SameSizeMatch(const CraftItemData& grid, const PatternRecipe& pattern) {
    // The sizes are tested first because the loop and the amount comparison index both sides
    // together.
    if (!grid.items || !grid.amounts || pattern.pattern.size() != grid.items->size() ||
        pattern.amountPattern.size() != grid.amounts->size())
        return false;
    // Items are compared by pointer, so an empty pattern cell matches only an empty grid cell.
    for (size_t i = 0; i < pattern.pattern.size(); ++i)
        if (pattern.pattern[i] != (*grid.items)[i]) return false;
    return IC::SequenceEqualOrGreter(pattern.amountPattern, *grid.amounts);
}
}  // namespace

CraftItemData InventoryController::CraftItem(Inventory* inv, const CraftItemData& grid, GridSize gridSize,
                                             bool craftItem, bool allowPatternRecipe, int productSlots) {
    InventoryHandler* h = InventoryHandler::current();
    // The recipe groups belong to the handler, so without one there is nothing to search.
    if (!h) return CraftItemData::nullData;
    for (RecipeGroup* g : h->recipeAssets) {
        CraftItemData r = CraftItem(inv, grid, gridSize, craftItem, g, allowPatternRecipe, productSlots);
        // The first group that yields a result ends the search, so the order of recipeAssets
        // decides between groups matching the same grid.
        if (!r.IsNullData()) return r;
    }
    return CraftItemData::nullData;
}

CraftItemData InventoryController::CraftItem(Inventory* inv, const CraftItemData& grid, GridSize gridSize,
                                             bool craftItem, RecipeGroup* asset, bool allowPatternRecipe,
                                             int productSlots) {
    if (!asset) return CraftItemData::nullData;
    // Patterns go first, so an arrangement that satisfies both a pattern and a plain recipe yields
    // the pattern's products. A pattern that matches but cannot be crafted returns null data, and
    // the search goes on.
    if (allowPatternRecipe)
        for (PatternRecipe* p : asset->receipePatternsList) {
            if (!p) continue;
            CraftItemData r = CraftItem(inv, grid, gridSize, craftItem, p, productSlots, BroadcastEventType::Craft);
            if (!r.IsNullData()) return r;
        }
    for (Recipe* recipe : asset->recipesList) {
        if (!recipe) continue;
        CraftItemData r = CraftItem(inv, grid, craftItem, recipe, productSlots, BroadcastEventType::Craft);
        if (!r.IsNullData()) return r;
    }
    return CraftItemData::nullData;
}

CraftItemData InventoryController::CraftItem(Inventory* inv, const CraftItemData& grid, bool craftItem, Recipe* recipe,
                                             int productSlots, BroadcastEventType e) {
    if (!Inventory::Valid(inv) || !recipe || !grid.items || !grid.amounts) return CraftItemData::nullData;
    // productSlots is used only for this count. PlanProducts finds the actual slots by looking at
    // the inventory.
    if (productSlots < static_cast<int>(recipe->products.size())) return CraftItemData::nullData;
    // Clamped before the cast, because a negative count would turn into a huge unsigned number.
    const size_t factors = static_cast<size_t>(std::max(recipe->numberOfFactors, 0));
    // Keeps the factor and amount lists from being read past their ends in the loops below.
    if (factors > recipe->factors.size() || factors > recipe->amountFactors.size() ||
        recipe->amountProducts.size() < recipe->products.size()) {
        Engine::Log::Error(Engine::CompositeFormat::Format("Recipe {0} is shorter than its counts", recipe->key));
        return CraftItemData::nullData;
    }
    // Marks factors already taken, so one cell serves one factor. A recipe listing the same item
    // twice needs two cells holding it; a single cell with a double amount does not match.
    std::vector<bool> used(factors, false);
    std::vector<Removal> matched;  // cell, required amount
    for (size_t c = 0; c < Cells(grid); ++c) {
        Item* cell = CellItem(grid, c);
        if (!cell) continue;
        // Pairing looks at the item alone and takes the first free factor in list order. Amounts
        // are compared after the pairing is complete.
        for (size_t f = 0; f < factors; ++f)
            if (!used[f] && recipe->factors[f] == cell) {
                used[f] = true;
                matched.push_back({static_cast<int>(c), recipe->amountFactors[f]});
                break;
            }
    }
    // Fewer matches than factors means an ingredient is missing.
    if (matched.size() != factors) return CraftItemData::nullData;
    // Rejects leftovers as well as shortages: an occupied cell that was paired with no factor
    // leaves found false. A cell has at most one entry in matched, so found is set at most once.
    for (size_t c = 0; c < Cells(grid); ++c) {
        if (!CellItem(grid, c)) continue;
        bool found = false;
        for (const Removal& m : matched)
            if (m.slot == static_cast<int>(c)) found = CellAmount(grid, c) >= m.amount;
        if (!found) return CraftItemData::nullData;
    }
    CraftItemData result(recipe->products, recipe->amountProducts);
    // Short-circuits for a preview, so with craftItem false no slot is touched and the event below
    // carries crafted as false.
    if (craftItem && !CraftAtomically(inv, Cells(grid), recipe->products, recipe->amountProducts, matched)) {
        RaiseCraft(e, inv, CraftItemData::nullData, grid, false, recipe, nullptr);
        return CraftItemData::nullData;
    }
    RaiseCraft(e, inv, result, grid, craftItem, recipe, nullptr);
    return result;
}

CraftItemData InventoryController::CraftItem(Inventory* inv, const CraftItemData& grid, GridSize gridSize,
                                             bool craftItem, PatternRecipe* pattern, int productSlots,
                                             BroadcastEventType e) {
    if (!Inventory::Valid(inv) || !pattern || !grid.items || !grid.amounts) return CraftItemData::nullData;
    if (Cells(grid) < pattern->pattern.size() || productSlots < static_cast<int>(pattern->products.size()) ||
        pattern->amountProducts.size() < pattern->products.size())
        return CraftItemData::nullData;
    const CraftItemData result(pattern->products, pattern->amountProducts);
    // Shared ending for both ways of matching: craft if asked, raise the event, and return the
    // products or null data.
    auto finish = [&](const std::vector<Removal>& removals) {
        if (craftItem && !CraftAtomically(inv, Cells(grid), pattern->products, pattern->amountProducts, removals)) {
            RaiseCraft(e, inv, CraftItemData::nullData, grid, false, nullptr, pattern);
            return CraftItemData::nullData;
        }
        RaiseCraft(e, inv, result, grid, craftItem, nullptr, pattern);
        return result;
    };
    // cells lists grid indexes in pattern order, so position i also selects the amount. Cells {4,
    // 5} with amounts {2, 1} take 2 from slot 4 and 1 from slot 5. Empty slots are left out, so
    // the pattern's blank cells ask for no removal.
    auto removalsFor = [&](const std::vector<int>& cells) {
        std::vector<Removal> removals;
        for (size_t i = 0; i < cells.size() && i < pattern->amountPattern.size(); ++i)
            if (cells[i] < inv->SlotAmount() && inv->slots[static_cast<size_t>(cells[i])].item)
                removals.push_back({cells[i], pattern->amountPattern[i]});
        return removals;
    };
    // With equal sizes there is just one position to test, so a mismatch ends the search at once.
    if (pattern->pattern.size() == Cells(grid) && pattern->amountPattern.size() == grid.amounts->size()) {
        if (!SameSizeMatch(grid, *pattern)) return CraftItemData::nullData;
        std::vector<int> all;
        for (size_t i = 0; i < Cells(grid); ++i) all.push_back(static_cast<int>(i));
        return finish(removalsFor(all));
    }
    // Counts the offsets at which the pattern fits. A 2 by 2 pattern in a 3 by 3 grid has 2
    // columns and 2 rows of them, giving indexes 0 to 3.
    const int cols = gridSize.x - pattern->gridSize.x + 1;
    const int rows = gridSize.y - pattern->gridSize.y + 1;
    // Both are tested because two negative counts would multiply to a positive number of
    // positions.
    if (cols <= 0 || rows <= 0) return CraftItemData::nullData;
    for (int index = 0; index < cols * rows; ++index) {
        std::vector<int> used;
        const CraftItemData section = GetSectionFromGrid(grid, gridSize, pattern->gridSize, index, used);
        if (!SameSizeMatch(section, *pattern)) continue;
        // Announces the match with the section alone, before the cells around it are examined.
        // finish raises a further event with the whole grid.
        RaiseCraft(e, inv, result, section, false, nullptr, pattern);
        // A match counts only if the rest of the grid is empty. Otherwise the loop moves on to the
        // next offset.
        bool outsideEmpty = true;
        for (size_t c = 0; c < Cells(grid) && outsideEmpty; ++c)
            if (CellItem(grid, c) && std::find(used.begin(), used.end(), static_cast<int>(c)) == used.end())
                outsideEmpty = false;
        if (!outsideEmpty) continue;
        // The first accepted position decides the outcome, including a craft that fails there.
        return finish(removalsFor(used));
    }
    return CraftItemData::nullData;
}

CraftItemData InventoryController::GetSectionFromGrid(const CraftItemData& originalGrid, GridSize originalGridSize,
                                                      GridSize sectionSize, int offsetIndex,
                                                      std::vector<int>& usedIndexes) {
    usedIndexes.clear();
    const int c = originalGridSize.x - sectionSize.x + 1;
    // Besides rejecting a section wider than the grid, this keeps c from being zero in the
    // division and remainder below.
    if (c <= 0 || offsetIndex < 0) throw ArgumentOutOfRangeException("offsetIndex", "Index was out of range.");
    // Turns the offset number into the section's top left cell. For a grid 4 wide and a section 2
    // wide, c is 3, so offset 4 is row 1, column 1 and start is 1 * 4 + 1 = 5. A 2 by 2 section
    // then covers cells 5, 6, 9 and 10.
    const int start = (offsetIndex / c) * originalGridSize.x + offsetIndex % c;
    std::vector<Item*> items;
    std::vector<int> amounts;
    for (int r = 0; r < sectionSize.y; ++r)
        for (int q = 0; q < sectionSize.x; ++q) {
            const int cell = start + r * originalGridSize.x + q;
            // Checks the real list lengths, since the stated grid size may not agree with them.
            // This also catches offsets too far down: in a 4 by 4 grid, offset 9 starts at 12 and
            // its second row would need cell 16.
            if (cell < 0 || static_cast<size_t>(cell) >= Cells(originalGrid) || !originalGrid.amounts ||
                static_cast<size_t>(cell) >= originalGrid.amounts->size())
                throw ArgumentOutOfRangeException("index", "Index was out of range.");
            items.push_back((*originalGrid.items)[static_cast<size_t>(cell)]);
            amounts.push_back((*originalGrid.amounts)[static_cast<size_t>(cell)]);
            usedIndexes.push_back(cell);
        }
    return CraftItemData(std::move(items), std::move(amounts));
}

bool InventoryController::SequenceEqualOrGreter(const std::vector<int>& firstInt, const std::vector<int>& greterInt) {
    // Runs over the required list, so extra entries in the other list are ignored. A shorter
    // second list throws, unless an earlier pair has already given false.
    for (size_t i = 0; i < firstInt.size(); ++i) {
        if (i >= greterInt.size()) throw ArgumentOutOfRangeException("index", "Index was out of range.");
        if (greterInt[i] < firstInt[i]) return false;
    }
    return true;
}

std::optional<CheckItemData> InventoryController::CheckItemInInventory(Inventory* inv, Item* itemToCheck, int minAmount,
                                                                       Item* itemInstance,
                                                                       InventoryProtection acceptableInvProtections,
                                                                       SlotProtection acceptableSlotProtections,
                                                                       bool mustBeOnSameSlot, bool ignoreItemInstance) {
    std::vector<int> all;
    // For an invalid inventory the list stays empty, and the call below logs the problem and
    // returns std::nullopt.
    if (Inventory::Valid(inv))
        for (int i = 0; i < inv->SlotAmount(); ++i) all.push_back(i);
    return CheckItemInInventory(inv, itemToCheck, minAmount, itemInstance, acceptableInvProtections,
                                acceptableSlotProtections, mustBeOnSameSlot, ignoreItemInstance, all);
}

std::optional<CheckItemData> InventoryController::CheckItemInInventory(Inventory* inv, Item* itemToCheck, int minAmount,
                                                                       Item* itemInstance,
                                                                       InventoryProtection acceptableInvProtections,
                                                                       SlotProtection acceptableSlotProtections,
                                                                       bool mustBeOnSameSlot, bool ignoreItemInstance,
                                                                       const std::vector<int>& slotsToCheck) {
    if (!Inventory::Valid(inv)) {
        Engine::Log::Error("Null inventory provided for CheckItemInInventory");
        return std::nullopt;
    }
    if (!itemToCheck) {
        Engine::Log::Error("Null item to check provided for CheckItemInInventory");
        return std::nullopt;
    }
    const auto invFlags = static_cast<int32_t>(inv->interactiable);
    // Refuses if the inventory has a flag outside the acceptable set, the opposite direction to
    // HasAll. Flags 5 with acceptable 1 leave 4 and fail, while flags 1 with acceptable 5 leave 0
    // and pass.
    if ((invFlags & ~static_cast<int32_t>(acceptableInvProtections)) != 0) return std::nullopt;
    if (!itemInstance) itemInstance = itemToCheck;
    const int slotMask = static_cast<int16_t>(acceptableSlotProtections);
    int sum = 0;
    std::vector<int> found;
    // Indexes are counted as listed, so a duplicate adds its slot's amount twice to the sum.
    for (int index : slotsToCheck) {
        // A bad index is logged and skipped, not thrown as SlotAt does, so the remaining slots
        // still count.
        if (index < 0 || index >= inv->SlotAmount()) {
            Engine::Log::Info(
                Engine::CompositeFormat::Format("Provided slot index to check is out of array bounds (index: {0} Array "
                                                "lenght: {1})\n The code continued to next index",
                                                index, inv->SlotAmount()));
            continue;
        }
        const Slot& s = inv->slots[static_cast<size_t>(index)];
        if ((static_cast<int16_t>(s.interative) & ~slotMask) != 0 || s.item != itemToCheck ||
            (!ignoreItemInstance && !Item::ValueEqual(s.ItemInstance(), itemInstance)))
            continue;
        // Here one slot must hold the whole amount, and the first that does is returned. For a
        // minimum of 5, slots of 3 and 4 fail this test but pass the summed one with 7.
        if (mustBeOnSameSlot) {
            if (s.amount >= minAmount)
                return CheckItemData{inv, slotsToCheck, {index}, s.amount, true, true, itemToCheck};
            continue;
        }
        sum += s.amount;
        found.push_back(index);
    }
    // A minimum of 0 succeeds here even with no matching slot, giving an empty list and a sum of
    // 0. The same-slot mode needs at least one match.
    if (!mustBeOnSameSlot && sum >= minAmount)
        return CheckItemData{inv, slotsToCheck, found, sum, true, false, itemToCheck};
    // A shortage reports an amount of 0 and no slots, even if some matching items were counted on
    // the way.
    return CheckItemData{inv, slotsToCheck, {}, 0, false, mustBeOnSameSlot, itemToCheck};
}

}  // namespace Stowline
