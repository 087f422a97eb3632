/*
 * Fills a shop block from its category data: Init sets the ribbon and title and then adds the
 * cards, and the other methods find those cards again among the block's children, so no separate
 * list is kept.
 */
#include "meta/CategoryShop.h"

#include "meta/ItemShop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

Engine::Transform& CategoryShop::Content() {
    Engine::GameObject* content = _content.Get();
    return content ? content->transform() : transform();
}

// Null data leaves the block untouched. Cards are only added, so a second call would append
// another set.
void CategoryShop::Init(const CategoryShopData* data) {
    if (!data) return;
    _categoryData = data;
    if (data->CategoryType() == CategoryShopType::CHEST)
        if (Engine::Image* ribbon = _ribbon.Get()) ribbon->SetSprite(_ribbon_chest);
    if (Engine::TextLabel* header = _header.Get()) header->SetText(data->Header());
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (data->CategoryType() == CategoryShopType::BONUS) runtime.Instantiate(_itemPrefab, &Content());
    const Saver* saver = Game::Data::saver;
    const int level = saver ? saver->level : 0;
    for (const ItemShopData& good : data->ItemsData()) {
        // At saved level 2 a good of level 3 is skipped. Without a saver the level counts as 0.
        if (good.Level() > level) continue;
        Engine::GameObject* card = runtime.Instantiate(_itemPrefab, &Content());
        if (ItemShop* item = card ? card->GetComponent<ItemShop>() : nullptr) item->Init(good, *data);
    }
}

void CategoryShop::UpdateValues() {
    for (ItemShop* card : gameObject().GetComponentsInChildren<ItemShop>(true)) card->UpdateValue();
}

int CategoryShop::CardCount() const {
    return static_cast<int>(gameObject().GetComponentsInChildren<ItemShop>(true).size());
}
