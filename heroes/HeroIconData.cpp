/*
 * Builds the table of head pictures once and answers lookups from it. A lookup finds the entry of
 * the hero's class, then picks by the unit's roster position; the class icon needs only the saved
 * record. Every miss ends in an empty sprite, so callers need no range checks.
 */
#include "heroes/HeroIconData.h"

#include "heroes/HeroView.h"
#include "shell/HeroData.h"

namespace {

Engine::Sprite At(const std::vector<Engine::Sprite>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : Engine::Sprite();
}

HeroIconRankData Rank(const std::string& rank, const std::string& folder) {
    HeroIconRankData data;
    data.Rank = rank;
    // Pictures are numbered from 1 but stored from 0: roster position 0 shows picture 1, position
    // 9 shows picture 10, and position 10 has none.
    for (int n = 1; n <= 10; ++n) {
        data._heads.push_back("heads/" + folder + "/" + std::to_string(n));
        data._headsHeal.push_back("heads/" + folder + "/" + std::to_string(n));
    }
    data._icon = "heads/" + folder + "/icon";
    return data;
}

}  // namespace

// The pointer aims into the vector, so it holds only while the list is unchanged.
const HeroIconRankData* HeroIconData::Find(const std::string& rank) const {
    for (const HeroIconRankData& data : _heroIconRankData)
        if (data.Rank == rank) return &data;
    return nullptr;
}

Engine::Sprite HeroIconData::GetHead(const HeroView& hero) const {
    const HeroIconRankData* data = Find(hero.Rank());
    return data ? At(data->_heads, hero.Index) : Engine::Sprite();
}

Engine::Sprite HeroIconData::GetHeadHeal(const HeroView& hero) const {
    const HeroIconRankData* data = Find(hero.Rank());
    return data ? At(data->_headsHeal, hero.Index) : Engine::Sprite();
}

Engine::Sprite HeroIconData::GetIcon(const HeroData& hero) const {
    const HeroIconRankData* data = Find(hero.rank);
    return data ? data->_icon : Engine::Sprite();
}

const HeroIconData& HeroIconData::Authored() {
    static const HeroIconData data = [] {
        HeroIconData d;
        d._heroIconRankData = {Rank("", "adv"), Rank("Warrior", "war"), Rank("Archer", "arc")};
        return d;
    }();
    return data;
}
