#pragma once

#include "meta/ShopData.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

// The booster card the shop opens from a booster's info button with [good]:
// what the booster does and a buy button that raises ON_PURCHASE_SHOP
// {good, BOOSTERS}; the window closes either way.
class HWItemInfoSmall : public Widget {
public:
    Engine::Ref<Engine::Button> _btnBuy, _btnClose;
    Engine::Ref<Engine::TextLabel> _header, _price, _label, _description;
    Engine::Ref<Engine::Image> _cell, _icon;
    Engine::Sprite _iconMedical = "shop/medical_kit", _iconAttack = "shop/attack_potion", _iconHp = "shop/hp_potion";
    ItemShopData _product;

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    using Widget::Show;
    void Hide() override;
    void Buy();

    static void Build(Engine::GameObject& root);

private:
    bool _hidden = false;
};
