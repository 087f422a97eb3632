#pragma once

#include "kit_extras/Item.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WickerTools {

// One authored reward of a box: type and id, amount..max its count, and a weight.
struct GachaItem {
    std::shared_ptr<Wicker::Item> item;
    std::int32_t weight = 0;
    GachaItem() = default;
    GachaItem(std::shared_ptr<Wicker::Item> a_item, std::int32_t a_weight)
        : item(std::move(a_item)), weight(a_weight) {}
};

struct BoxData {
    std::string id;
    std::vector<GachaItem> rewards;
};

// Several boxes opened at once: each entry names a box by id and opens it
// amount..max-1 times.
struct GachaMultiBox {
    std::string id;
    std::vector<Wicker::Item> boxes;
};

// A box ready to draw from: the rewards with running weight totals.
class GachaBox {
public:
    std::string id;
    std::int32_t totalWeight = 0;

    void InitBoxWithData(const BoxData& data);
    // amount draws; draws without a reward are left out.
    std::vector<Wicker::Item> OpenBox(int amount) const;
    std::optional<Wicker::Item> GenerateReward() const;
    // The entry a draw of r (0 .. totalWeight - 1) gives: the first whose running total is above r.
    const GachaItem* EntryFor(int r) const;
    // One item per distinct (type, id): amount the smallest, max the largest authored value.
    std::optional<std::vector<Wicker::Item>> GetPossibleRewards() const;
    const std::vector<GachaItem>& RewardList() const { return m_rewardList; }

private:
    std::vector<GachaItem> m_rewardList;
};

}  // namespace WickerTools
