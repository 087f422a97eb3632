#pragma once

#include "meta/ChestStore.h"
#include "meta/SceneWallets.h"
#include "meta/ShopData.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/Widget.h"

#include <any>
#include <map>
#include <string>
#include <vector>

class CategoryShop;

// The gem shop, a full-screen panel of the level scene. It builds its blocks
// once, when created (categories and goods above the saved level are left
// out; the bonus block always comes), and is then shown at its top (Show())
// or scrolled to one category (Show([CategoryShopType])). Cards and the two
// small shop windows raise ON_PURCHASE_SHOP; the panel alone pays and grants,
// and writes the save at once.
class HPShop : public Widget {
public:
    static constexpr float kNoGemsSeconds = 2;

    std::vector<CategoryShopData> _category;
    std::string _categoryStandardPrefab, _categoryBonusPrefab;
    Engine::Ref<Engine::RectTransform> _content;
    Engine::Ref<Engine::Button> _btnClose;
    ChestStore _chestStore;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    // Shown for a moment when a purchase finds too few gems.
    Engine::Ref<Engine::TextLabel> _labelNoGems;
    std::map<CategoryShopType, Engine::Ref<Engine::RectTransform>> _categorys;
    CoinsController* _coinsController = nullptr;
    GemsController* _gemsController = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Show() override;
    void Show(const ObjectArrayPtr& param) override;
    void OnClose();

    void NextCategory(CategoryShopType type);
    float ValueScrollRectPosition(CategoryShopType type) const;
    void OnPurchase(const std::any& payload);
    void OnShowInfoItemShop(const std::any& payload);
    void BuyChest(const ItemShopData& good);

    bool IsOpen() const { return _open; }
    CategoryShop* Block(CategoryShopType type) const;

private:
    void BuildList();
    void Popup(FeedbackType type, const std::string& text);
    bool CanGrant(const ItemShopData& good, CategoryShopType category) const;
    Engine::Routine NoGemsNotice();

    SceneWallets _wallets;
    bool _open = false;
    Engine::RoutineHandle _noGems;
};
