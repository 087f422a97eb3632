/*
 * Holds the rules of the save record: reading item strings, changing the inventory, repairing
 * loaded numbers and recomputing hints. Adding or removing an item through these methods ends in
 * UpdateEquipBool, which refreshes the heroes' equip hints and the shared merge hint. Code that
 * edits the inventory field directly, as Validate does, has to call it itself. Item grades go
 * through TryGetNameDur, so the merge test and the repair read a string alike.
 */
#include "shell/Saver.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/text/Collation.h"
#include "shell/LevelSceneName.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <utility>

using Engine::Log;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal integer with an optional sign and surrounding white space.
bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is taken off here; "+-5" is refused, as
    // it would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be used up: "3x" fails although its 3 parses, and a number too large for
    // int fails through ec.
    return ec == std::errc() && ptr == end;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void RemoveFirst(std::vector<std::string>& list, std::string_view s) {
    auto it = std::find(list.begin(), list.end(), s);
    if (it != list.end()) list.erase(it);
}

}  // namespace

SavedSlot::SavedSlot(std::string name_, int level_) : name(std::move(name_)), level(level_) {}

bool SavedSlot::Item(int index) const {
    switch (index) {
        case 0:
            return true;
        case 1:
            return hasImproved;
        case 2:
            return hasLux;
        default:
            return false;
    }
}

// Skin 0 has no flag to change, so a call for it falls through both tests.
void SavedSlot::SetItem(int index, bool owned) {
    if (index == 2)
        hasLux = owned;
    else if (index == 1)
        hasImproved = owned;
}

ObstacleData::ObstacleData(std::string name_) : name(std::move(name_)) {}

KeyValueInt::KeyValueInt(std::string name_, int param_) : name(std::move(name_)), param(param_) {}

bool Saver::TryGetNameDur(std::string_view element, NameDur& out) {
    const size_t bar = element.find('|');
    // Without a bar, find returns npos and substr takes the whole text as the name.
    out.name = std::string(element.substr(0, bar));
    out.dur = 0;
    if (bar == std::string_view::npos) return true;
    std::string_view grade = element.substr(bar + 1);
    // Cuts off anything after a second bar: "Sword|3|x" leaves "3|x" and then "3". An empty grade,
    // as in "Sword|", fails in ParseInt.
    grade = grade.substr(0, grade.find('|'));
    return ParseInt(grade, out.dur);
}

NameDur Saver::GetNameDur(std::string_view element) {
    NameDur result;
    if (!TryGetNameDur(element, result)) {
        Log::Error("Item string has a grade that is not a number: " + std::string(element));
        // Needed because a failed parse can leave a number behind: "Sword|3x" has already put 3
        // into dur.
        result.dur = 0;
    }
    return result;
}

SaverHooks& Saver::Hooks() { return Engine::KeptHeld<SaverHooks>(); }

void Saver::inventoryAdd(const std::string& s) {
    inventory.push_back(s);
    // The hints are refreshed before the item is reported, and also when no hook is installed.
    UpdateEquipBool();
    const NameDur item = GetNameDur(s);
    // Widened before adding one, so a grade of INT_MAX does not overflow. Grade 0 is reported as
    // rarity "1".
    if (Hooks().itemGet) Hooks().itemGet(item.name, std::to_string(static_cast<long long>(item.dur) + 1), "");
}

void Saver::inventoryRemove(const std::string& s) {
    RemoveFirst(inventory, s);
    // Runs even when nothing was removed.
    UpdateEquipBool();
}

void Saver::RemoveInv(const std::string& name, int dur) {
    // A name that carries its own bar is a full item string, so dur is ignored.
    if (Contains(name, "|")) {
        inventoryRemove(name);
        return;
    }
    const std::string graded = name + "|" + std::to_string(dur);
    // With both "Sword" and "Sword|0" in the list, grade 0 takes the plain entry and leaves the
    // other; without a plain one it falls back to "Sword|0".
    if (dur == 0 && std::find(inventory.begin(), inventory.end(), name) != inventory.end())
        inventoryRemove(name);
    else
        inventoryRemove(graded);
}

std::vector<Saver::ItemsInventory> Saver::Inventory() const {
    // The map counts equal texts and yields them in byte order. The stable sort then keeps that
    // order for texts the collation ranks as equal, so the result does not depend on inventory
    // order.
    std::map<std::string, int> counts;
    for (const auto& entry : inventory) ++counts[entry];
    std::vector<ItemsInventory> out;
    out.reserve(counts.size());
    for (auto& [text, count] : counts) out.push_back({text, count});
    std::stable_sort(out.begin(), out.end(), [](const ItemsInventory& a, const ItemsInventory& b) {
        return Engine::Collation::Less(a.Item, b.Item);
    });
    return out;
}

// Only clears the flag; a consumed hero keeps the value it had.
void Saver::UpdateUpgradeBool() {
    for (auto& hero : heroes)
        if (!hero.consumed) hero.canUpgrade = false;
}

int Saver::GetLevel(std::string_view slotName) const {
    // Stored levels start at 0, so one is added to tell a slot just built (1) from one not built
    // (0). The largest int is returned as it is, since adding one would overflow.
    for (const auto& slot : savedSlots)
        if (slot.name == slotName) return slot.level == std::numeric_limits<int>::max() ? slot.level : slot.level + 1;
    return 0;
}

namespace {

// Hero levels are 0-based, 0 to kHeroLevelCount - 1.
constexpr int kHeroLevelCount = 30;

// Holds a stored number within [lo, hi], logging the change.
void Bound(int& value, int lo, int hi, const std::string& what) {
    // Needs lo <= hi, as std::clamp does.
    const int held = std::clamp(value, lo, hi);
    if (held == value) return;
    Log::Error("Saved " + what + " " + std::to_string(value) + " is out of range; using " + std::to_string(held));
    value = held;
}

}  // namespace

// Also holds stored numbers in range, logging each change: the level within
// the level scenes, amounts not negative, hero levels within kHeroLevelCount.
void Saver::Validate() {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The last level scene replays into its celebration; a level past it
    // (or below the first) would name a scene that does not exist.
    Bound(level, 0, kLevelSceneCount - 1, "level");
    // With kMax as the upper bound only negative amounts are changed.
    Bound(soft, 0, kMax, "coins");
    Bound(hard, 0, kMax, "gems");
    Bound(xp, 0, kMax, "mana");
    for (HeroData& hero : heroes) {
        Bound(hero.level, 0, kHeroLevelCount - 1, "level of " + hero.name);
        Bound(hero.xp, 0, kMax, "experience of " + hero.name);
        Bound(hero.hp, 0, kMax, "health of " + hero.name);
    }
    // One below the largest int leaves room for the one that GetLevel adds.
    for (SavedSlot& slot : savedSlots) Bound(slot.level, 0, kMax - 1, "level of building " + slot.name);
    // Walks from the back, so an erase shifts only entries already checked and no index is
    // skipped.
    for (size_t i = inventory.size(); i-- > 0;) {
        const std::string& entry = inventory[i];
        // Tested before the grade, so these entries go without a log line even when their grade is
        // valid.
        if (entry.starts_with("220000")) {
            inventory.erase(inventory.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        NameDur parts;
        if (!TryGetNameDur(entry, parts) || parts.dur < 0 || parts.dur > 6) {
            // Logged before the erase, because entry refers to the element being removed.
            Log::Error("Dropped an inventory entry with a bad grade: " + entry);
            inventory.erase(inventory.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool Saver::CanMerge(const ItemsInventory& stack) {
    NameDur parts;
    // The grade is parsed last, and only for a stack that passed the cheaper tests; one that does
    // not parse makes the stack unmergeable without logging.
    return stack.Count >= 3 && !Contains(stack.Item, "Potion") && TryGetNameDur(stack.Item, parts) && parts.dur >= 0 &&
           parts.dur < 6;
}

void Saver::UpdateEquipBool() {
    for (auto& hero : heroes)
        if (!hero.consumed) hero.SetEquip(inventory);
    // Reset before the early returns, so losing the forge or the last full stack turns the hint
    // off. It is static, so the last record updated decides it for all.
    CanMergeItems = false;
    if (GetLevel("Forgery") == 0) return;
    // Counts come from the grouped inventory, where "Sword" and "Sword|0" are separate stacks: two
    // of one and one of the other do not make three.
    for (const auto& pair : Inventory()) {
        if (CanMerge(pair)) {
            CanMergeItems = true;
            return;
        }
    }
}

bool Saver::CanEquip() const {
    // False for an empty roster.
    return std::any_of(heroes.begin(), heroes.end(), [](const HeroData& h) { return !h.consumed && h.canEquip; });
}
