/*
 * Merges placed heroes by changing their saved records first and then killing their units. The
 * order matters because a unit's death handler reads the record to decide whether the hero
 * returns.
 */
#include "heroes/HeroMerge.h"

#include "battle/DamageTaker.h"
#include "heroes/HeroView.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

namespace {
DamageTaker* TakerOf(const HeroView& hero) { return hero.gameObject().GetComponentInChildren<DamageTaker>(true); }
}  // namespace

bool HeroAlive(const HeroView* hero) {
    const DamageTaker* taker = hero ? TakerOf(*hero) : nullptr;
    return taker && !taker->die && hero->GetHeroData();
}

HeroData* MergeHeroes(std::span<HeroView* const> placed, int trained, const std::string& rank,
                      const std::function<void(const std::string& name)>& spawn) {
    Saver* saver = Game::Data::saver;
    if (!saver) return nullptr;
    std::string trainedName;
    for (size_t i = 0; i < placed.size(); ++i) {
        HeroView* hero = placed[i];
        HeroData* record = hero ? hero->GetHeroData() : nullptr;
        DamageTaker* taker = hero ? TakerOf(*hero) : nullptr;
        // A hero already without a record or damage taker is skipped like an empty place.
        if (!record || !taker) continue;
        if (static_cast<int>(i) == trained) {
            if (!rank.empty()) record->rank = rank;
            trainedName = record->name;
            // Unhooked before the death, or HeroView::Die would resurrect this hero beside the one
            // that spawn creates.
            taker->OnDie -= Engine::Delegate<>(hero, &HeroView::Die);
            taker->Die(false);
            if (spawn) spawn(trainedName);
        } else {
            for (std::string* slot : {&record->armor, &record->weapon, &record->amulet})
                if (!slot->empty()) {
                    saver->inventoryAdd(*slot);
                    slot->clear();
                }
            // Must be set before Die: the handler stays attached here and brings back heroes not
            // marked consumed.
            record->consumed = true;
            taker->Die(false);
        }
    }
    if (trainedName.empty()) return nullptr;
    // Searched afresh by name, since spawn may add to the roster and move its records.
    for (HeroData& h : saver->heroes)
        if (h.name == trainedName) return &h;
    return nullptr;
}
