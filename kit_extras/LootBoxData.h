#pragma once

#include "kit/DateTime.h"
#include "kit_extras/Item.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace WickerTools {

// A loot-box definition, and the box in a player's slot. openConditions.max
// is the seconds the opening takes and openConditions.amount the whole
// seconds elapsed; timeLabel (UTC) is when the opening started, moved back
// by speed-ups. Boxes whose id begins with "SUPPLY" are supply boxes.
struct LootBoxData {
    enum class EState : std::int32_t { NONE = 0, NEW = 1, IDLE = 2, OPENING = 3, READY_TO_OPEN = 4 };
    static constexpr std::string_view SUPPLY_BOX_PREFIX = "SUPPLY";

    std::string id;
    Wicker::Item openConditions;
    std::string gachaId;
    EState state = EState::NONE;
    DateTime timeLabel;
    std::int32_t rewardAmount = 0;

    bool IsSupply() const { return !id.empty() && id.starts_with(SUPPLY_BOX_PREFIX); }

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("openConditions", openConditions);
        v("gachaId", gachaId);
        v("state", state);
        v("timeLabel", timeLabel);
        v("rewardAmount", rewardAmount);
    }
};

// The player's slots (a null slot is empty) and the most ordinary boxes that
// may open at once.
struct LootBoxStoreData {
    std::vector<std::shared_ptr<LootBoxData>> slots;
    std::int32_t simultaneousOpeningBoxesCount = 0;

    template <class V>
    void Visit(V& v) {
        v("slots", slots);
        v("simultaneousOpeningBoxesCount", simultaneousOpeningBoxesCount);
    }
};

}  // namespace WickerTools
