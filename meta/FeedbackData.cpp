/*
 * Supplies the fixed table that maps each kind of reward to its look in the popup. MakeAuthored
 * turns compact literal rows into entries, Authored builds them once and shares them, and Find
 * looks a kind up. IconSprites goes the other way and recovers the picture names from the template
 * names, so the icons that get registered follow from the table itself.
 */
#include "meta/FeedbackData.h"

#include <algorithm>

namespace {

using FT = FeedbackType;

// Two-argument popups of a kill or a claim (coins, mana, items) hide by
// themselves so the battle goes on; announcements that wait for the player
// (the bonuses, the zones, a new hero) hide on a tap. A popup with more
// arguments than two never hides by itself and always shows its tap hint.
FeedbackData MakeAuthored() {
    struct Row {
        FT type;
        const char* glow;
        const char* icon;
        const char* description;
        bool autoHide;
    };
    // An empty icon selects the shared item template, and an empty description leaves the text to
    // the caller. The color tags are rich text markup, so they must stay paired.
    const Row rows[] = {
        {FT::CURRENCY_HARD_FEW, "feedback/glow_blue", "icons_currency/6", "", true},
        {FT::CURRENCY_HARD_MEDIUM, "feedback/glow_blue", "feedback/gems_medium", "", true},
        {FT::CURRENCY_HARD_MANY, "feedback/glow_blue", "feedback/gems_many", "", true},
        {FT::BONUS_MOVE_FASTER, "feedback/glow_green", "bonus/move_faster", "Your heroes are <#54E153>faster</color>!",
         false},
        {FT::BONUS_HEAL, "feedback/glow_green", "bonus/health", "Fallen heroes <#54E153>come back</color>!", false},
        {FT::BONUS_CASTLE, "feedback/glow_green", "bonus/castle_boost", "Your Town Hall earns <#54E153>faster</color>!",
         false},
        {FT::BONUS_MINE, "feedback/glow_green", "bonus/mine_boost", "Your mines earn <#54E153>more</color>!", false},
        {FT::CURRENCY_SOFT_FEW, "feedback/glow_gold", "icons_currency/4", "", true},
        {FT::CURRENCY_SOFT_MEDIUM, "feedback/glow_gold", "feedback/coins_medium", "", true},
        {FT::CURRENCY_SOFT_MANY, "feedback/glow_gold", "feedback/coins_many", "", true},
        {FT::CHEST_1, "feedback/glow_gold", "chest/common", "", false},
        {FT::CHEST_2, "feedback/glow_gold", "chest/uncommon", "", false},
        {FT::CHEST_3, "feedback/glow_gold", "chest/rare", "", false},
        {FT::CHEST_4, "feedback/glow_gold", "chest/legend", "", false},
        {FT::HERO, "feedback/glow_green", "feedback/hero", "", false},
        {FT::ITEM, "feedback/glow_gold", "", "You have a <#54E153>new</color> item!", true},
        {FT::CURRENCY_MANA_FEW, "feedback/glow_pink", "icons_currency/10", "", true},
        {FT::ZONE_START_END, "feedback/glow_green", "feedback/zone", "", false},
        {FT::ZONE_SNOW_MONSTERS, "feedback/glow_blue", "feedback/zone_snow_monsters", "", false},
        {FT::ZONE_MERCILESS_DUNES, "feedback/glow_gold", "feedback/zone_dunes", "", false},
        {FT::ZONE_SNOW_VALLEY, "feedback/glow_blue", "feedback/zone_snow_valley", "", false},
        {FT::ZONE_QUICKSAND, "feedback/glow_gold", "feedback/zone_quicksand", "", false},
        {FT::BOOST_MEDICAL, "feedback/glow_green", "feedback/boost_medical", "", true},
        {FT::BOOST_ATTACK, "feedback/glow_red", "feedback/boost_attack", "", true},
        {FT::BOOST_HP, "feedback/glow_red", "feedback/boost_hp", "", true},
    };
    FeedbackData data;
    for (const Row& r : rows) {
        FeedbackItemData item;
        item._type = r.type;
        item._glow = r.glow;
        // "icons_currency/6" becomes "FeedbackIcon/icons_currency/6", while the empty icon of ITEM
        // becomes "FeedbackIcon/item".
        item._iconPrefab = *r.icon ? FeedbackData::IconTemplate(r.icon) : std::string(FeedbackData::kItemIcon);
        item._description = r.description;
        item._autoHide = r.autoHide;
        data._feedbackItems.push_back(std::move(item));
    }
    return data;
}

}  // namespace

// Searches from the front and gives null for a kind without an entry, so callers must check. The
// pointer leads into the vector and is good only until the vector changes.
const FeedbackItemData* FeedbackData::Find(FeedbackType type) const {
    auto it = std::find_if(_feedbackItems.begin(), _feedbackItems.end(),
                           [type](const FeedbackItemData& e) { return e._type == type; });
    return it == _feedbackItems.end() ? nullptr : &*it;
}

const FeedbackData& FeedbackData::Authored() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // can be held.
    static const FeedbackData data = MakeAuthored();
    return data;
}

std::vector<std::string> FeedbackData::IconSprites() {
    std::vector<std::string> sprites;
    // With an empty sprite the template name is just the prefix, "FeedbackIcon/", 13 characters.
    // Cutting that many off each name gives the sprite back, so IconTemplate must go on putting
    // the sprite last.
    const std::string prefix = IconTemplate("");
    for (const FeedbackItemData& e : Authored()._feedbackItems) {
        // The item template has no picture of its own to recover; left in, it would yield a sprite
        // called "item".
        if (e._iconPrefab == kItemIcon) continue;
        std::string sprite = e._iconPrefab.substr(prefix.size());
        // Kinds that share a picture yield one name, so no template is registered twice. The order
        // is that of first appearance in the table.
        if (std::find(sprites.begin(), sprites.end(), sprite) == sprites.end()) sprites.push_back(std::move(sprite));
    }
    return sprites;
}
