/*
 * Gives a quest record its id, its start stamp and its counted progress. The id is built from the
 * type's name, so renaming an entry in the table changes the ids of its quests.
 */
#include "shell/QuestSaverData.h"

#include "kit/SaturatingInt.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/EnumNames.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using Engine::DeviceClock;

std::string ToString(QuestType type) {
    using Q = QuestType;
    static const Engine::EnumNames<QuestType> kNames{
        {Q::TownHallLevel, "TownHallLevel"},
        {Q::Goblins, "Goblins"},
        {Q::HeroLevel, "HeroLevel"},
        {Q::GoldMines, "GoldMines"},
        {Q::Earn, "Earn"},
        {Q::Bosses, "Bosses"},
        {Q::Level, "Level"},
        {Q::DaysInRow, "DaysInRow"},
        {Q::HeroHouseLevel, "HeroHouseLevel"},
        {Q::TroopsCount, "TroopsCount"},
    };
    return kNames.Name(type);
}

QuestSaverData::QuestSaverData(QuestType questType_, int questValue_) : questType(questType_), questValue(questValue_) {
    // Only this constructor stamps the time; a default-built record keeps an empty firstShow until
    // Set or a load fills it.
    Set();
}

std::string QuestSaverData::QuestId() const { return ToString(questType) + std::to_string(questValue); }

void QuestSaverData::Set() { firstShow = DeviceClock::TicksText(DeviceClock::NowTicks()); }

// Changes the count even while funcValue is set, although Value() then shows the live number
// instead.
void QuestSaverData::AddValue(int amount) { value = WickerTools::SaturatingAdd(value, amount); }
