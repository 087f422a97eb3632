#pragma once

#include "meta/ShopData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextLabel.h"

#include <string>

// One block of the shop: its ribbon with the category's title and a card
// (template `_itemPrefab`) for every good reached at the saved level; the
// bonus block holds the one advert bonus cell instead.
class CategoryShop : public Engine::Component {
public:
    Engine::Sprite _ribbon_chest;
    Engine::Ref<Engine::Image> _ribbon;
    Engine::Ref<Engine::TextLabel> _header;
    std::string _itemPrefab;
    // Receives the cards; the block itself when unset.
    Engine::Ref<Engine::GameObject> _content;
    Engine::Ref<Engine::GridLayoutGroup> _gridLayout;
    const CategoryShopData* _categoryData = nullptr;

    void Init(const CategoryShopData* data);
    void UpdateValues();
    // Cards placed in the block.
    int CardCount() const;

private:
    Engine::Transform& Content();
};
