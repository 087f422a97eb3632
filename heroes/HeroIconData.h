#pragma once

#include "platform/ui/Image.h"

#include <string>
#include <vector>

class HeroView;
struct HeroData;

// Head pictures of one class ("" is the classless hero), by roster position.
struct HeroIconRankData {
    std::string Rank;
    std::vector<Engine::Sprite> _bodies, _heads, _headsHeal;
    Engine::Sprite _icon;
};

// The head pictures of every class. A roster position outside a class's
// pictures, or a class without an entry, has no picture ("").
class HeroIconData {
public:
    std::vector<HeroIconRankData> _heroIconRankData;
    std::vector<Engine::Sprite> _backs, _classesI;

    Engine::Sprite GetHead(const HeroView& hero) const;
    Engine::Sprite GetHeadHeal(const HeroView& hero) const;
    Engine::Sprite GetIcon(const HeroData& hero) const;

    // The authored pictures: heads/<class>/<n> for n = 1..10.
    static const HeroIconData& Authored();

private:
    const HeroIconRankData* Find(const std::string& rank) const;
};
