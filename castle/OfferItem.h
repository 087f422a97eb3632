#pragma once

#include "castle/RouletteRewardType.h"
#include "platform/ui/Image.h"

#include <string>
#include <utility>

// One reward entry (coins, gems or an item) as the daily prizes, the reward
// display and the chest reward window pass it around. It lives with the
// reward display, which pays it; the meta game makes and shows them.
// `rewardValue` is the item string of an item, else a display text that the
// reward display overwrites with the formatted amount.
struct OfferItem {
    RouletteRewardType rewardType = RouletteRewardType::soft;
    std::string rewardValue;
    int rewardCount = 0;
    Engine::Sprite icon;

    OfferItem() = default;
    OfferItem(RouletteRewardType type, std::string value, int count)
        : rewardType(type), rewardValue(std::move(value)), rewardCount(count) {}
};
