#pragma once

#include "meta/HDiscount.h"
#include "meta/ShopData.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <string>

// One card of the shop: shows a good and raises ON_PURCHASE_SHOP (its own
// button) or ON_SHOW_INFO_ITEM_SHOP (the info button) with {good, category};
// the shop panel alone pays. Time-rewind and mana cards recompute their
// amount on every refresh, since the castle's income changes.
class ItemShop : public Engine::Component {
public:
    ItemShopData _data;
    CategoryShopType _categoryType = CategoryShopType::CHEST;
    Engine::Ref<Engine::Button> _btnBuy, _btnShowItemInfo;
    Engine::Ref<Engine::Image> _itemImage, _itemIcon;
    Engine::Ref<Engine::TextLabel> _labelHeader, _labelHeaderV2, _labelSubtitle, _labelAmount;
    Engine::Color _colorAmountYellow = Engine::Color::FromHex("#FFD400");
    Engine::Color _colorAmountPink = Engine::Color::FromHex("#FF78D7");
    Engine::Ref<Engine::TextLabel> _labelMultiplier, _labelPrice;
    Engine::Ref<Engine::VerticalLayoutGroup> _headerLayoutGroup;
    Engine::Ref<HDiscount> _discountTop;
    bool _updateAmount = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init(const ItemShopData& good, const CategoryShopData& category);
    void UpdateValue();
    void OnBuy();
    void OnShowInfo();

    // "12.5<sprite=...>": the price in its shortest form and the gem icon.
    static std::string PriceText(float price);
    // Coins of a time rewind of `seconds` at the castle's rate now (0 without a castle).
    static int TimeRewindCoins(int seconds);
    // Mana of a mana good at the saved level.
    static int ManaAmount(int perLevel);
};
