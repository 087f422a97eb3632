/*
 * Fetches the published save on each call, so a replaced save is picked up.
 */
#include "shell/QuestCounters.h"

#include "shell/GameData.h"

void QuestCounters::Earn(QuestType questType, int amount) {
    Saver* saver = Game::Data::saver;
    if (!saver) return;
    for (QuestSaverData& quest : saver->questSaverData)
        if (quest.questType == questType) quest.AddValue(amount);
}
