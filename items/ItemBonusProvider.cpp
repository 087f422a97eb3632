/*
 * Answers bonus questions from one list of entries. Item strings are first split into name and
 * grade, then matched by name, while item pointers are matched by identity. Both GetValue
 * overloads finish in ValueOf, which adds the castle's share.
 */
#include "items/ItemBonusProvider.h"

#include "items/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "shell/Saver.h"

#include <string>

using Engine::Log;

ItemBonusProvider::CastleBonusHooks& ItemBonusProvider::Hooks() { return Engine::SceneHeld<CastleBonusHooks>(); }

const ItemBonus* ItemBonusProvider::Get(std::string_view name) const {
    for (const ItemBonus& entry : itemsList)
        if (entry.item && entry.item->itemName == name) return &entry;
    return nullptr;
}

const ItemBonus* ItemBonusProvider::Get(const Stowline::Item* name) const {
    if (!name) return nullptr;
    // A different Item object with the same itemName is not found here.
    for (const ItemBonus& entry : itemsList)
        if (entry.item == name) return &entry;
    return nullptr;
}

int ItemBonusProvider::ValueOf(const ItemBonus* entry, int grade) const {
    // Leaving early keeps the castle bonus out, so an unknown item counts 0 and not the bonus
    // alone.
    if (!entry || !ItemBonus::IsGrade(grade)) return 0;
    const auto& hook = entry->heroBonusType == HeroBonusType::Armor ? Hooks().bonusHp : Hooks().bonusDmg;
    // The hook is called at each lookup, so a changed castle bonus takes effect at once. An
    // authored 10 with a hook answering 3 gives 13.
    return entry->value[static_cast<size_t>(grade)] + (hook ? hook() : 0);
}

int ItemBonusProvider::GetValue(std::string_view name) const {
    if (name.empty()) return 0;
    const NameDur parts = Saver::GetNameDur(name);
    return ValueOf(Get(parts.name), parts.dur);
}

int ItemBonusProvider::GetValue(std::string_view name, HeroBonusType heroBonusType) const {
    if (name.empty()) return 0;
    const NameDur parts = Saver::GetNameDur(name);
    // Name and kind are tested together because an amulet has two entries; Get would stop at the
    // first, whichever its kind.
    for (const ItemBonus& entry : itemsList)
        if (entry.item && entry.item->itemName == parts.name && entry.heroBonusType == heroBonusType)
            return ValueOf(&entry, parts.dur);
    return 0;
}

int ItemBonusProvider::GetIndex(std::string_view name) const {
    if (name.empty()) return 1;
    const ItemBonus* entry = Get(Saver::GetNameDur(name).name);
    return entry ? entry->index : 1;
}

int ItemBonusProvider::GetMinLevel(const Stowline::Item* name, int rarity) const {
    const ItemBonus* entry = Get(name);
    if (!entry || !ItemBonus::IsGrade(rarity)) {
        Log::Warning("No minimum level for " + (name ? name->itemName : std::string("no item")) + " at grade " +
                     std::to_string(rarity));
        return 1;
    }
    return entry->levelReq[static_cast<size_t>(rarity)];
}
