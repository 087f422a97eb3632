#pragma once

#include "castle/OfferItem.h"
#include "meta/ChestStore.h"
#include "meta/HWBonusWindow.h"

#include <optional>
#include <vector>

// The chest bonus: it lists what the chest may hold (coins, gems, mana and
// one item drawn from the bonus chest), fixes the reward when it opens, pays
// it on an advert or gems and shows it in the chest reward window. Taking
// and declining both end the ticket's offer as the window hides.
class HWBonusChest : public HWBonusWindow {
public:
    static constexpr int kGems = 7;
    static constexpr const char* kDescription = "Open the chest for <#54E153>one</color> of these rewards!";

    Engine::Ref<Engine::GameObject> _containParent;
    ChestStore _chestStore = ChestStore::Authored();
    std::vector<OfferItem> _itemsIconSprite;
    std::optional<ItemReward> _reward;
    std::optional<OfferItem> _rewardItem;

    void Init(const ObjectArrayPtr& param) override;
    // The authored candidates: coins, gems and mana with their icons.
    static std::vector<OfferItem> AuthoredCandidates();

protected:
    std::string Placement() const override { return "BonusChest"; }
    std::string GemItemName() const override { return "BonusChest"; }
    std::string Description() override { return kDescription; }
    void Grant() override;
    void Decline() override { Hide(); }
    void OnHidden() override;

private:
    void AddCell(const OfferItem& candidate);
    void AddItemCell(const ItemReward& item);
};
