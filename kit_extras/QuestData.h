#pragma once

#include "kit_extras/Item.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools::Wicker {

// An authored quest of the library: "QUEST_" + the id of the "QUEST" item
// that grants it, what counts (aim), the counted items with their target
// ranges, and the rewards for completing and for claiming.
struct QuestData {
    enum class EQuestAim : std::int32_t { DELTA_PLUS = 0, DELTA_MINUS = 1, ITEM_AMOUNT = 2 };

    std::string id;
    std::int32_t priority = 0;
    std::string icon;
    EQuestAim aim = EQuestAim::DELTA_PLUS;
    std::vector<Item> requirements;
    std::vector<Item> claimReward;
    std::vector<Item> completeReward;
    std::string payload;
};

// The saved progress of one quest: per requirement, amount = progress and max = target.
struct QuestState {
    std::string id;
    std::optional<std::vector<Item>> progress;
    bool completeRewardClaimed = false;
    bool claimRewardClaimed = false;

    QuestState() = default;
    // A new state: progress 0, each target drawn from the requirement's range.
    explicit QuestState(const QuestData& data);

    Item* Get(const std::string& type, const std::string& itemId);
    bool Has(const Item& item) const;
    // No progress list, or every target reached.
    bool IsComplete() const;
    // False when no progress item matches.
    bool UpdateProgress(const Item& item, int delta);
    bool SetProgress(const Item& item);

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("progress", progress);
        v("completeRewardClaimed", completeRewardClaimed);
        v("claimRewardClaimed", claimRewardClaimed);
    }
};

}  // namespace WickerTools::Wicker
