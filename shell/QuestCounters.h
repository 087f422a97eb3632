#pragma once

#include "shell/QuestType.h"

// The counted quest progress that battle, castle and items report (kills,
// rebuilt mines, coins earned). It lives with the save's quest records so
// that those subsystems need nothing of the quests panel above them; the
// panel's own HPQuests::Earn is this count.
class QuestCounters {
public:
    // Adds `amount` (may be negative) to every saved quest of that type,
    // claimed or not; nothing without a published save.
    static void Earn(QuestType questType, int amount);
};
