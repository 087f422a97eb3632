#pragma once

#include "castle/RouletteRewardType.h"
#include "platform/ui/Image.h"
#include "shell/QuestType.h"
#include "shell/ui/IRandom.h"

#include <string>
#include <string_view>
#include <vector>

// One authored quest: its row text, the reward (kind, icon, amount) and the
// target of its kind.
class QuestData : public IRandom {
public:
    std::string _label;
    Engine::Sprite _icon;
    RouletteRewardType _rewardType = RouletteRewardType::soft;
    int _rewardValue = 0;
    QuestType _questType = QuestType::TownHallLevel;
    int _questValue = 0;
    int _chance = 100;

    const std::string& Label() const { return _label; }
    const Engine::Sprite& Icon() const { return _icon; }
    RouletteRewardType RewardType() const { return _rewardType; }
    int RewardValue() const { return _rewardValue; }
    QuestType GetQuestType() const { return _questType; }
    int QuestValue() const { return _questValue; }
    int Chance() const override { return _chance; }
};

// The authored quest list, in order. Read from a table of data/tables with
// the fields Label, Icon, RewardType, RewardValue, QuestType (the kind's
// name), QuestValue and Chance; a row of an unknown kind, or a second row of
// the same kind and target, is left out (logged).
struct QuestsData {
    std::vector<QuestData> _itemsFortune;

    static QuestsData Read(std::string_view tableName);
};
