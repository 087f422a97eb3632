#pragma once

#include "meta/ChestStore.h"
#include "meta/ShopData.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <string>
#include <vector>

// What a shop chest may hold, opened with [good, category, chest kind 1..4]:
// one cell per loot entry (a tap opens the item card) and a buy button that
// raises ON_PURCHASE_SHOP {good, category}; the window closes either way.
class HWShopChest : public Widget {
public:
    Engine::Ref<Engine::Button> _btnBuy, _btnClose;
    Engine::Ref<Engine::TextLabel> _labelBtnBy;
    Engine::Ref<Engine::Image> _billet;
    Engine::Ref<Engine::TextLabel> _labelBillet;
    std::vector<Engine::Sprite> _billetSprites;
    Engine::Ref<Engine::GameObject> _containParent;
    ChestStore _chestStore;
    // Chest pictures by kind; element 0 is not shown by the shop.
    std::vector<Engine::Ref<Engine::GameObject>> _chests;
    Engine::Ref<Engine::GameObject> _chestArmatureComponent;
    ItemShopData _product;
    CategoryShopType _categoryShop = CategoryShopType::CHEST;
    int _chestType = 1;

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Hide() override;
    void Purchasing();
    void Populate(const Stowline::Item* item, int rarity);
    void ItemClick(const std::string& itemString);

    static void Build(Engine::GameObject& root);

private:
    bool _hidden = false;
};
