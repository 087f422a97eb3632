#include "shell/QuestSaverData.h"

#include "platform/core/DeviceClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using Engine::DeviceClock;

std::string ToString(QuestType type) {
    switch (type) {
        case QuestType::TownHallLevel:
            return "TownHallLevel";
        case QuestType::Goblins:
            return "Goblins";
        case QuestType::HeroLevel:
            return "HeroLevel";
        case QuestType::GoldMines:
            return "GoldMines";
        case QuestType::Earn:
            return "Earn";
        case QuestType::Bosses:
            return "Bosses";
        case QuestType::Level:
            return "Level";
        case QuestType::DaysInRow:
            return "DaysInRow";
        case QuestType::HeroHouseLevel:
            return "HeroHouseLevel";
        case QuestType::TroopsCount:
            return "TroopsCount";
    }
    return std::to_string(static_cast<int>(type));
}

QuestSaverData::QuestSaverData(QuestType questType_, int questValue_) : questType(questType_), questValue(questValue_) {
    Set();
}

std::string QuestSaverData::QuestId() const { return ToString(questType) + std::to_string(questValue); }

void QuestSaverData::Set() { firstShow = DeviceClock::TicksText(DeviceClock::NowTicks()); }

void QuestSaverData::AddValue(int amount) {
    const std::int64_t sum = std::int64_t{value} + amount;
    value = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
