/*
 * Turns a grade into a background sprite, using the live provider's list if there is one and
 * freshly built names otherwise. Both ways fall back to the first background for a grade out of
 * range.
 */
#include "items/ItemBackSpriteProvider.h"

#include "platform/core/Log.h"

#include <string>

std::vector<Engine::Sprite> ItemBackSpriteProvider::AuthoredBacks() {
    std::vector<Engine::Sprite> out;
    for (int g = 0; g < 7; ++g) out.push_back("item_back_" + std::to_string(g));
    return out;
}

void ItemBackSpriteProvider::Awake() {
    // A list filled before Awake is kept; the authored names, item_back_0 to item_back_6, replace
    // an empty one.
    if (newBacks.empty()) newBacks = AuthoredBacks();
    s_instance = this;
}

Engine::Sprite ItemBackSpriteProvider::Back(int grade) const {
    if (grade >= 0 && grade < static_cast<int>(newBacks.size())) return newBacks[static_cast<size_t>(grade)];
    Engine::Log::Warning("No item background for grade " + std::to_string(grade), Name());
    return newBacks.empty() ? Engine::Sprite() : newBacks.front();
}

Engine::Sprite ItemBackSpriteProvider::BackOf(int grade) {
    if (ItemBackSpriteProvider* p = instance()) return p->Back(grade);
    const auto authored = AuthoredBacks();
    // The authored list has seven entries, so front() is valid here.
    return grade >= 0 && grade < static_cast<int>(authored.size()) ? authored[static_cast<size_t>(grade)]
                                                                   : authored.front();
}
