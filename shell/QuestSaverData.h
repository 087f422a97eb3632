#pragma once

#include "shell/QuestType.h"

#include <functional>
#include <string>

// Saved progress of one current quest. `funcValue`, when set, supplies the
// live progress instead of the counted `value`; it is not stored.
class QuestSaverData {
public:
    QuestType questType = QuestType::TownHallLevel;
    int questValue = 0;
    bool get = false;
    std::string firstShow;  // local time the quest was set, as decimal ticks
    std::function<int()> funcValue;

    QuestSaverData() = default;
    // Stamps firstShow with the device clock's local now.
    QuestSaverData(QuestType questType, int questValue);

    int Value() const { return funcValue ? funcValue() : value; }
    // Name of the quest type followed by its target, e.g. "Earn500".
    std::string QuestId() const;
    void Set();
    // Adds `amount` (which may be negative), held to the int range so that a
    // stored extreme cannot overflow.
    void AddValue(int amount);

    template <class V>
    void Visit(V& v) {
        v("questType", questType);
        v("questValue", questValue);
        v("get", get);
        v("firstShow", firstShow);
        v("value", value);
    }

private:
    int value = 0;
};
