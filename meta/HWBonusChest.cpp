/*
 * Offers a chest whose reward is settled while the window opens. Init fills in the coin, gem and
 * mana amounts, draws one item from the bonus chest, shows a cell for each and stores the winner
 * in _rewardItem. Grant, which the base class calls after an advert or a gem payment, pays that
 * stored choice, opens the reward window and hides this one. Both taking and declining go through
 * Hide, so OnHidden is the one place that reports the bonus as closed.
 */
#include "meta/HWBonusChest.h"

#include "castle/CastleView.h"
#include "castle/PriceUtils.h"
#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "kit/SaturatingInt.h"
#include "meta/HWBonusWindows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/text/CompositeFormat.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kCellSize{120, 120};
constexpr Engine::Vector2 kCellIconPos{0, 25};
constexpr Engine::Vector2 kCellIconSize{95, 95};
constexpr float kCellFont = 30;
// The coin candidate is worth this many times GenerateCoins: an income of 50 gives 600 coins.
constexpr int kIncomeCycles = 12;
const Engine::Color kAmountColor = Engine::Color::FromHex("#3A2A1A");

int SavedLevel() {
    // Level 0 is used when there is no save, so the mana amount can still be computed.
    const Saver* saver = Game::Data::saver;
    return saver ? saver->level : 0;
}
}  // namespace

std::vector<OfferItem> HWBonusChest::AuthoredCandidates() {
    std::vector<OfferItem> out;
    for (auto [type, icon] : {std::pair{RouletteRewardType::soft, "icons_currency/4"},
                              std::pair{RouletteRewardType::hard, "icons_currency/6"},
                              std::pair{RouletteRewardType::mana, "icons_currency/10"}}) {
        // The count stays 0 here because coins and mana depend on the income and level at opening;
        // Init sets it.
        OfferItem o(type, "", 0);
        o.icon = icon;
        out.push_back(std::move(o));
    }
    return out;
}

void HWBonusChest::Init(const ObjectArrayPtr& param) {
    HWBonusWindow::Init(param);
    // Both are cleared before the early return further down, so a missing chest entry cannot leave
    // a reward from an earlier Init for Grant to pay.
    _reward.reset();
    _rewardItem.reset();
    // A list filled in beforehand is kept; the authored one is only the fallback.
    if (_itemsIconSprite.empty()) _itemsIconSprite = AuthoredCandidates();
    const CastleView* castle = CastleView::instance();
    // Goes by reference, so the amounts are kept in the list and the candidate copied into
    // _rewardItem below carries the same figure as its cell.
    for (OfferItem& c : _itemsIconSprite) {
        switch (c.rewardType) {
            case RouletteRewardType::mana:
                // Uses the formula of the mana window, so both give the same amount at the same
                // level.
                c.rewardCount = HWBonusMana::ManaFor(SavedLevel());
                break;
            case RouletteRewardType::hard:
                c.rewardCount = kGems;
                break;
            case RouletteRewardType::soft:
                c.rewardCount = (castle ? castle->GenerateCoins() : 0) * kIncomeCycles;
                break;
            default:
                break;
        }
        AddCell(c);
    }
    // Without a usable bonus chest entry (logged) nothing is drawn and the
    // grant pays nothing; the window still closes and ends the offer.
    const Chest* chest = _chestStore.BonusChest();
    if (!chest) return;
    _reward = HelperFramework::RandomByChance(chest->Items());
    // The item's cell is shown even when a currency turns out to be the reward, because the window
    // lists what may come out.
    AddItemCell(*_reward);
    // Range leaves out its upper bound, as the index below also relies on, so this is a coin toss
    // between 0 and 1. With three candidates the item comes up about half the time and each
    // currency about one time in six. An empty candidate list leaves the item as the reward.
    if (Engine::Random::Range(0, 2) == 1 && !_itemsIconSprite.empty()) {
        _rewardItem =
            _itemsIconSprite[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(_itemsIconSprite.size())))];
    } else {
        // For an item the text field holds the item string, not a caption: Grant passes
        // rewardValue to inventoryAdd.
        OfferItem item(RouletteRewardType::item, _reward->ItemString(), _reward->durability);
        item.icon = InventoryUI::GetNearestSprite(_reward->item, _reward->durability);
        _rewardItem = std::move(item);
    }
}

void HWBonusChest::AddCell(const OfferItem& candidate) {
    Engine::GameObject* parent = _containParent.Get();
    // Without a container no cell is drawn, but Init still chooses a reward and Grant can pay it.
    if (!parent) return;
    Engine::GameObject* cell = UiBuilder::Node(*parent, "Cell", kCentre, {0, 0}, kCellSize);
    UiBuilder::Picture(*cell, "Icon", candidate.icon, kCentre, kCellIconPos, kCellIconSize)->raycastTarget = false;
    Engine::TextLabel* amount = UiBuilder::Label(*cell, "Amount", PriceUtils::ConvrsionMoneyText(candidate.rewardCount),
                                                 kCellFont, kCentre, {0, -42}, {kCellSize.x, 40}, kAmountColor);
    amount->raycastTarget = false;
}

void HWBonusChest::AddItemCell(const ItemReward& item) {
    Engine::GameObject* parent = _containParent.Get();
    if (!parent) return;
    const int grades = static_cast<int>(ItemBackSpriteProvider::AuthoredBacks().size());
    // A durability with no matching back falls to grade 0: with five backs, 0 to 4 are kept while
    // -1 or 7 becomes 0. This affects the pictures only; the item string keeps the real
    // durability.
    const int grade = item.durability >= 0 && item.durability < grades ? item.durability : 0;
    Engine::Image* back =
        UiBuilder::Picture(*parent, "ItemCell", ItemBackSpriteProvider::BackOf(grade), kCentre, {0, 0}, kCellSize);
    // The back ignores pointer hits, while the picture on top keeps them because it carries the
    // button.
    back->raycastTarget = false;
    Engine::GameObject& cell = back->gameObject();
    Engine::Image* picture =
        UiBuilder::Picture(cell, "Item", InventoryUI::GetNearestSprite(item.item, grade), kCentre, {0, 0}, kCellSize);
    auto* button = picture->gameObject().AddComponent<Engine::Button>();
    // Copied into the handler, since the click comes long after the item reference passed in here
    // may have ended.
    const std::string itemString = item.ItemString();
    button->onClick += Engine::Delegate<>::Owned(this, [this, itemString] {
        if (::UIHandler* host = UIHandler())
            host->CreateWindowNamed("HWItemInfo", std::make_shared<ObjectArray>(ObjectArray{std::any(itemString)}));
    });
}

// Pays what Init stored and draws nothing new. With no stored reward it only hides the window.
void HWBonusChest::Grant() {
    if (_rewardItem) {
        OfferItem& reward = *_rewardItem;
        ::UIHandler* host = UIHandler();
        // Takes std::any because the reward window is given an OfferItem for currencies and an
        // ItemReward for items.
        auto openReward = [host](std::any shown) {
            if (host)
                host->CreateWindowNamed(
                    "HWChestReward", std::make_shared<ObjectArray>(ObjectArray{ChestType::Common, std::move(shown)}));
        };
        switch (reward.rewardType) {
            case RouletteRewardType::soft:
                _coinsController->Add(reward.rewardCount);
                // The caption has to be set before openReward, which copies the offer into the
                // window's arguments.
                reward.rewardValue = Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=4> {0} Coins",
                                                                     reward.rewardCount);
                openReward(reward);
                break;
            case RouletteRewardType::hard:
                _gemsController->Add(reward.rewardCount);
                reward.rewardValue =
                    Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=6> {0} Gems", reward.rewardCount);
                openReward(reward);
                break;
            case RouletteRewardType::mana:
                if (Saver* saver = Game::Data::saver) {
                    saver->xp = WickerTools::SaturatingAdd(saver->xp, reward.rewardCount);
                    // Called after xp has grown, so the flag is worked out from the new amount.
                    saver->UpdateUpgradeBool();
                }
                reward.rewardValue = Engine::CompositeFormat::Format(
                    "<sprite=\"icons_currency\" index=10> {0} Power Mana", reward.rewardCount);
                openReward(reward);
                break;
            case RouletteRewardType::item:
                if (Saver* saver = Game::Data::saver) saver->inventoryAdd(reward.rewardValue);
                if (_reward) openReward(*_reward);
                break;
            default:
                break;
        }
    }
    Hide();
}

void HWBonusChest::OnHidden() {
    // Sent before the base method, which starts the window's destruction. Decline is overridden to
    // call just Hide, so the event is not sent a second time from there.
    Dispatcher::Send(HEvent::UI_WINDOW_BONUS_CLOSE, std::any(BonusArgs(_bonus, _sender.Get())));
    HWBonusWindow::OnHidden();
}
