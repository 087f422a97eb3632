/*
 * Fills one shop cell from its item data and reports presses on it. Init copies the item and its
 * category, sets the parts common to the categories, then adjusts the look by category. Amounts of
 * time rewind and mana depend on the castle or the player's level, so UpdateValue works them out
 * again whenever the cell is enabled. Buying and showing details are only announced through the
 * dispatcher, with the item and category as the payload.
 */
#include "meta/ItemShop.h"

#include "castle/CastleView.h"
#include "kit/SaturatingInt.h"
#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Rounding.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/PriceUtils.h"
#include "shell/Saver.h"

#include <cstdint>
#include <memory>

namespace {
constexpr float kChestHeaderPadding = 25;
constexpr Engine::Vector2 kBoosterIconPos{0, 68};

// Switches the component's whole object and accepts null, so cells may lack some of the parts.
void Show(Engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void ItemShop::Awake() {
    // Without an assigned button, the one on the cell's own object is used.
    if (!_btnBuy) _btnBuy = GetComponent<Engine::Button>();
    if (Engine::Button* b = _btnBuy.Get()) b->onClick += Engine::Delegate<>(this, &ItemShop::OnBuy);
    if (Engine::Button* b = _btnShowItemInfo.Get()) b->onClick += Engine::Delegate<>(this, &ItemShop::OnShowInfo);
}

void ItemShop::OnDestroy() {
    if (Engine::Button* b = _btnBuy.Get()) b->onClick -= Engine::Delegate<>(this, &ItemShop::OnBuy);
    if (Engine::Button* b = _btnShowItemInfo.Get()) b->onClick -= Engine::Delegate<>(this, &ItemShop::OnShowInfo);
}

// The castle's output or the player's level may have changed while the cell was disabled, so the
// amount is refreshed here.
void ItemShop::OnEnable() { UpdateValue(); }

// The two character arguments put double quotes around the sprite atlas name; the price fills the
// first placeholder.
std::string ItemShop::PriceText(float price) {
    return Engine::CompositeFormat::Format("{0}<sprite={1}icon_bonuse_atlas{2} index=4>", price, '"', '"');
}

// Scales the castle's output to the given time. With 30 coins per duration of 20, 3600 seconds
// give 1.5 * 3600 = 5400. The division is done in float so the fraction of the rate is kept, and a
// missing castle or a duration of 0 or less gives 0 instead of dividing by it.
int ItemShop::TimeRewindCoins(int seconds) {
    const CastleView* castle = CastleView::instance();
    if (!castle || castle->Duration() <= 0) return 0;
    const float coins = static_cast<float>(castle->GenerateCoins()) / castle->Duration() * static_cast<float>(seconds);
    return Engine::RoundToInt32(static_cast<double>(coins));
}

// Multiplies by the saved level plus one, so 10 per level at level 4 gives 50, and without a save
// 10. The product is formed in 64 bits so that it cannot overflow before it is narrowed to int.
int ItemShop::ManaAmount(int perLevel) {
    const Saver* saver = Game::Data::saver;
    return WickerTools::SaturateToInt(std::int64_t{perLevel} * ((saver ? saver->level : 0) + 1));
}

void ItemShop::Init(const ItemShopData& good, const CategoryShopData& category) {
    _data = good;
    _categoryType = category.CategoryType();
    // An item without a picture of its own falls back to the category's default.
    if (Engine::Image* image = _itemImage.Get())
        image->SetSprite(good.ItemSprite().empty() ? category.DefaultItemSprite() : good.ItemSprite());
    if (Engine::Image* icon = _itemIcon.Get()) {
        icon->SetSprite(good.Icon());
        // Disabled when the item has no icon, so that no empty image is drawn.
        icon->SetEnabled(!good.Icon().empty());
    }
    if (Engine::TextLabel* header = _labelHeader.Get()) header->SetText(good.Header());
    if (Engine::TextLabel* subtitle = _labelSubtitle.Get()) {
        subtitle->SetText(good.Subtitle());
        Show(subtitle, !good.Subtitle().empty());
    }
    Engine::TextLabel* amount = _labelAmount.Get();
    Engine::TextLabel* multiplier = _labelMultiplier.Get();
    Engine::Button* info = _btnShowItemInfo.Get();
    // The cases change only the parts they name and do not restore what another case hid or moved,
    // so a cell should stay with one category.
    switch (_categoryType) {
        case CategoryShopType::CHEST:
            Show(amount, false);
            if (multiplier) multiplier->SetText(Engine::CompositeFormat::Format("x{0}", good.Multiplier()));
            Show(info, true);
            if (Engine::VerticalLayoutGroup* titles = _headerLayoutGroup.Get())
                titles->padding.top = kChestHeaderPadding;
            break;
        case CategoryShopType::TIME_REWIND:
            if (amount) amount->SetColor(_colorAmountYellow);
            Show(multiplier, false);
            Show(info, false);
            // The text is not set in this case; the flag lets UpdateValue write it at the end of
            // Init.
            _updateAmount = true;
            break;
        case CategoryShopType::MANA:
            if (amount) {
                // A first value: UpdateValue at the end of Init writes the same amount again
                // through ConvrsionMoneyText.
                amount->SetText(Engine::CompositeFormat::Format("{0}", ManaAmount(good.Multiplier())));
                amount->SetColor(_colorAmountPink);
            }
            Show(multiplier, false);
            Show(info, false);
            _updateAmount = true;
            break;
        case CategoryShopType::BOOSTERS:
            Show(amount, false);
            if (multiplier) multiplier->SetText(Engine::CompositeFormat::Format("x{0}", good.Multiplier()));
            Show(info, true);
            // Boosters show their title in the second header label, so the usual one is hidden.
            Show(_labelHeader.Get(), false);
            if (Engine::TextLabel* v2 = _labelHeaderV2.Get()) {
                v2->SetText(good.Header());
                Show(v2, true);
            }
            if (HDiscount* discount = _discountTop.Get()) {
                Show(discount, true);
                discount->Set(good.Discount());
            }
            if (Engine::Image* icon = _itemIcon.Get())
                if (auto* rt = icon->GetComponent<Engine::RectTransform>()) rt->SetAnchoredPosition(kBoosterIconPos);
            _updateAmount = true;
            break;
        case CategoryShopType::BONUS:
            // Keeps the common look set above; only the price is still to come.
            break;
    }
    if (Engine::TextLabel* price = _labelPrice.Get()) price->SetText(PriceText(good.Price()));
    // Must come last, since it reads the data, category and flag set above.
    UpdateValue();
}

// Recomputes from the stored item, so it can be called at any time after Init. Categories other
// than time rewind and mana leave the label's text alone.
void ItemShop::UpdateValue() {
    if (!_updateAmount) return;
    Engine::TextLabel* amount = _labelAmount.Get();
    if (!amount) return;
    if (_categoryType == CategoryShopType::TIME_REWIND)
        amount->SetText(PriceUtils::ConvrsionMoneyText(TimeRewindCoins(_data.Multiplier())));
    else if (_categoryType == CategoryShopType::MANA)
        amount->SetText(PriceUtils::ConvrsionMoneyText(ManaAmount(_data.Multiplier())));
}

// Takes no payment itself; that is up to whoever handles the event. The payload is read by
// position: the item data first, then the category, both as copies.
void ItemShop::OnBuy() {
    Dispatcher::Send(HEvent::ON_PURCHASE_SHOP, std::make_shared<ObjectArray>(ObjectArray{_data, _categoryType}));
}

// Sends the same payload as OnBuy, so the order of the two entries should be kept alike.
void ItemShop::OnShowInfo() {
    Dispatcher::Send(HEvent::ON_SHOW_INFO_ITEM_SHOP, std::make_shared<ObjectArray>(ObjectArray{_data, _categoryType}));
}
