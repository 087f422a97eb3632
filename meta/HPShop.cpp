/*
 * Runs the gem shop: lays out the category blocks once, scrolls between them, and turns a purchase
 * event into spent gems and granted goods. Awake resolves the wallets, subscribes to the
 * dispatcher and calls BuildList, which stacks the blocks and records them in `_categorys` for
 * Block and the scrolling methods. OnPurchase is the one path that takes gems: CanGrant checks the
 * good, Spend charges, the category's branch grants, and the save is written last. That order
 * matters, because nothing here gives gems back once Spend has succeeded.
 */
#include "meta/HPShop.h"

#include "kit/SaturatingInt.h"
#include "meta/CategoryShop.h"
#include "meta/ItemShop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Rounding.h"
#include "platform/ui/LayoutGroup.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

// Space left under a block's grid. BlockHeight adds it and BuildList takes it off again to size
// the cards area, so both must use the same value.
constexpr float kBlockBottom = 40;
constexpr HEvent kHudEvents[] = {HEvent::UI_HUD_OTHER_GROUP_HIDE, HEvent::UI_RIGHT_PANEL_SHOW_HIDE,
                                 HEvent::UI_OFFERS_PANEL_SHOW_HIDE, HEvent::UI_LEFT_PANEL_SHOW_HIDE,
                                 HEvent::UI_BOTTOM_PANEL_SHOW_HIDE};

// The same flag goes to all the listed HUD events: false when the shop opens, true when it closes.
void SendHud(bool on) {
    for (HEvent e : kHudEvents) Dispatcher::Send(e, std::any(on));
}

// Text made only of blanks gives an empty string. OnPurchase needs this because it joins header
// and subtitle with a space, which is left hanging when one of them is empty.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Without a save the level counts as 0, which limits the list to categories open from level 0 and
// the bonus block.
int SavedLevel() {
    const Saver* saver = Game::Data::saver;
    return saver ? saver->level : 0;
}

// The block's height: its content's top offset and the rows of its grid.
float BlockHeight(const CategoryShop& block) {
    const Engine::GameObject* contentObject = block._content.Get();
    const auto* content = contentObject ? contentObject->GetComponent<Engine::RectTransform>() : nullptr;
    const float top = content ? -content->anchoredPosition().y : 0;
    const Engine::GridLayoutGroup* grid = block._gridLayout.Get();
    const int cells = contentObject ? contentObject->transform().childCount() : 0;
    float rows = 0, cell = 0, spacing = 0;
    if (grid) {
        // Only a fixed column count tells the number of columns here; other constraints are
        // measured as one column. The minimum of 1 prevents a division by zero.
        const int columns = grid->constraint == Engine::GridLayoutGroup::Constraint::FixedColumnCount
                                ? std::max(1, grid->constraintCount)
                                : 1;
        // A partly filled row takes full height: 7 cells in 3 columns make 3 rows.
        rows = std::ceil(static_cast<float>(cells) / static_cast<float>(columns));
        cell = grid->cellSize.y;
        spacing = grid->spacing.y;
    }
    // Spacing lies between rows, so there is one gap fewer than rows, and an empty grid must not
    // subtract a gap. Three rows of 200 with spacing 10 make 620; with a top offset of 80 the
    // block is 80 + 620 + 40 = 740 high.
    const float gridHeight = rows > 0 ? rows * cell + (rows - 1) * spacing : 0;
    return top + gridHeight + kBlockBottom;
}

}  // namespace

void HPShop::Awake() {
    Widget::Awake();
    _wallets.Resolve();
    _coinsController = _wallets.coins;
    _gemsController = _wallets.gems;
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HPShop::OnClose);
    // The handlers are bound to this object, so OnDestroy has to remove both, or a later event
    // would call into a destroyed panel.
    Dispatcher::OnPurchaseShop += Dispatcher::OneArgHandler(this, &HPShop::OnPurchase);
    Dispatcher::OnShowInfoItemShop += Dispatcher::OneArgHandler(this, &HPShop::OnShowInfoItemShop);
    BuildList();
    // A placed panel starts closed.
    if (Engine::Animator* a = Animator(); a && a->HasController()) a->Play("Close");
}

void HPShop::OnDestroy() {
    Dispatcher::OnPurchaseShop -= Dispatcher::OneArgHandler(this, &HPShop::OnPurchase);
    Dispatcher::OnShowInfoItemShop -= Dispatcher::OneArgHandler(this, &HPShop::OnShowInfoItemShop);
}

// Stacks the blocks downwards, with `y` as the height used so far. Awake calls it once, so a level
// gained later adds no block to a panel that already exists.
void HPShop::BuildList() {
    Engine::RectTransform* content = _content.Get();
    if (!content) return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const int level = SavedLevel();
    float y = 0;
    for (const CategoryShopData& data : _category) {
        const bool bonus = data.CategoryType() == CategoryShopType::BONUS;
        if (!bonus && level < data.Level()) continue;
        Engine::GameObject* block =
            runtime.Instantiate(bonus ? _categoryBonusPrefab : _categoryStandardPrefab, &content->transform());
        if (!block) continue;
        auto* rect = block->GetComponent<Engine::RectTransform>();
        // Stored before the checks below, so an entry can hold a null reference; Block and
        // ValueScrollRectPosition both test for that. A second category of the same type would
        // replace the first in the map.
        _categorys[data.CategoryType()] = rect;
        CategoryShop* shop = block->GetComponent<CategoryShop>();
        if (shop) shop->Init(&data);
        if (!rect || !shop) continue;
        // Has to follow Init: the height depends on the children present now, so cards added by
        // Init must already be there.
        const float height = BlockHeight(*shop);
        // Hung from the top centre, below the blocks already placed: after heights of 740 and 500
        // the third block sits at y = -1240. The width stays as the prefab has it.
        rect->Place({0.5f, 1}, {0, -y}, {rect->sizeDelta().x, height});
        // The cards area gets the block's height without the bottom space and the top offset: 740
        // - 40 - 80 = 620, which is the grid's own height.
        if (Engine::GameObject* cards = shop->_content.Get())
            if (auto* cardsRect = cards->GetComponent<Engine::RectTransform>())
                cardsRect->SetSizeDelta(
                    {cardsRect->sizeDelta().x, height - kBlockBottom + cardsRect->anchoredPosition().y});
        y += height;
    }
    content->SetSizeDelta({content->sizeDelta().x, y});
}

CategoryShop* HPShop::Block(CategoryShopType type) const {
    auto it = _categorys.find(type);
    Engine::RectTransform* rect = it == _categorys.end() ? nullptr : it->second.Get();
    return rect ? rect->GetComponent<CategoryShop>() : nullptr;
}

void HPShop::Show() {
    gameObject().SetActive(true);
    // Over the HUD; windows opened from the shop come after it and stay above.
    transform().SetAsLastSibling();
    Widget::Show();
    _open = true;
    SendHud(false);
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    // The blocks are built only once, so their values are refreshed at each opening.
    for (auto& [type, rect] : _categorys)
        if (CategoryShop* block = Block(type)) block->UpdateValues();
}

void HPShop::Show(const ObjectArrayPtr& param) {
    Widget::Show(param);
    SendHud(false);
    if (!param || param->empty()) return;
    // The pointer form of any_cast gives null for a different type instead of throwing, so a wrong
    // argument is logged and the shop stays open where it is.
    if (const auto* type = std::any_cast<CategoryShopType>(&(*param)[0]))
        NextCategory(*type);
    else
        Engine::Log::Error("HPShop.Show: argument 0 is not a CategoryShopType", Name());
}

void HPShop::OnClose() {
    Widget::Hide();
    _open = false;
    SendHud(true);
    // A closed shop is left out of the frame's layout and drawing.
    gameObject().SetActive(false);
}

// Blocks hang at negative y, and raising the content by the same amount brings one to the top: a
// block at -740 gives 740. A category that was not built gives 0, the start of the list.
float HPShop::ValueScrollRectPosition(CategoryShopType type) const {
    auto it = _categorys.find(type);
    const Engine::RectTransform* rect = it == _categorys.end() ? nullptr : it->second.Get();
    return rect ? -rect->anchoredPosition().y : 0;
}

void HPShop::NextCategory(CategoryShopType type) {
    Engine::RectTransform* content = _content.Get();
    if (!content) return;
    // Leftover scrolling speed would otherwise carry the content away from the position set next.
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->StopMovement();
    content->SetAnchoredPosition({content->anchoredPosition().x, ValueScrollRectPosition(type)});
}

void HPShop::Popup(FeedbackType type, const std::string& text) {
    ::UIHandler* host = UIHandler();
    if (!host) return;
    host->IsShowPanelShop = true;
    host->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(ObjectArray{type, text}));
}

// A chest good whose kind or loot table is wrong is refused before its gems
// are taken.
bool HPShop::CanGrant(const ItemShopData& good, CategoryShopType category) const {
    switch (category) {
        case CategoryShopType::CHEST: {
            // For chests the amount is the chest kind, counted from 1, while ChestType counts from
            // 0: an amount of 3 selects the type with value 2.
            if (good.Amount() < 1 || good.Amount() > 4) {
                Engine::Log::Error("HPShop: chest kind out of range: " + std::to_string(good.Amount()), Name());
                return false;
            }
            const Chest* chest = _chestStore.Get(static_cast<ChestType>(good.Amount() - 1));
            return chest && !chest->Items().empty();
        }
        case CategoryShopType::TIME_REWIND:
        case CategoryShopType::MANA:
        case CategoryShopType::BOOSTERS:
            return true;
        // Bonus goods leave the switch and end at the error below, so they are refused before any
        // gems are spent.
        case CategoryShopType::BONUS:
            break;
    }
    Engine::Log::Error("HPShop: nothing to grant for this category", Name());
    return false;
}

void HPShop::OnPurchase(const std::any& payload) {
    const ObjectArray* args = Dispatcher::AsArray(payload);
    const auto* good = args && !args->empty() ? std::any_cast<ItemShopData>(&(*args)[0]) : nullptr;
    const auto* category = args && args->size() > 1 ? std::any_cast<CategoryShopType>(&(*args)[1]) : nullptr;
    if (!good || !category) {
        Engine::Log::Error("HPShop.OnPurchase: the payload is not {good, category}", Name());
        return;
    }
    if (!CanGrant(*good, *category)) return;
    const int price = Engine::RoundToInt32(static_cast<double>(good->Price()));
    // If Spend fails, nothing is granted or saved; the list returns to its top and the notice
    // appears.
    if (!_gemsController->Spend(price)) {
        if (Engine::RectTransform* content = _content.Get())
            content->SetAnchoredPosition({content->anchoredPosition().x, 0});
        // The earlier notice has to be stopped first. Otherwise, with a second refusal 1.5 seconds
        // after the first, the old wait would hide the label after only half a second.
        StopCoroutine(_noGems);
        _noGems = StartCoroutine(NoGemsNotice());
        return;
    }
    Saver* saver = Game::Data::saver;
    // A lambda, so the balance is read when a branch reports it and not before the goods are
    // granted. Without a save the wallet's own value is used.
    auto hard = [&] { return saver ? saver->hard : _gemsController->Value(); };
    switch (*category) {
        case CategoryShopType::CHEST:
            BuyChest(*good);
            break;
        case CategoryShopType::TIME_REWIND: {
            const int coins = ItemShop::TimeRewindCoins(good->Multiplier());
            _coinsController->Add(coins);
            AnalyticsMediatorManager::CurrencyGet("Shop", coins, CurrencyType::other,
                                                  saver ? saver->soft : _coinsController->Value(), "main");
            AnalyticsMediatorManager::SpendHard(Trim(good->Header() + " " + good->Subtitle()), price,
                                                CurrencyType::hard, "Shop", hard());
            Popup(FeedbackType::CURRENCY_SOFT_MEDIUM,
                  Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=4> {0} Coins", coins));
            break;
        }
        case CategoryShopType::MANA: {
            const int mana = ItemShop::ManaAmount(good->Multiplier());
            if (saver) {
                // The sum stops at the integer limit instead of overflowing. UpdateUpgradeBool
                // comes after it so that it works from the new amount.
                saver->xp = WickerTools::SaturatingAdd(saver->xp, mana);
                saver->UpdateUpgradeBool();
            }
            AnalyticsMediatorManager::SpendHard("Mana", price, CurrencyType::hard, "Shop", hard());
            Popup(FeedbackType::CURRENCY_MANA_FEW,
                  Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=10> {0} Power Mana", mana));
            break;
        }
        case CategoryShopType::BOOSTERS: {
            // The boost itself is not credited here; the event carries the whole good to whoever
            // handles it.
            Dispatcher::Send(HEvent::ON_BUY_BOOST, std::any(*good));
            AnalyticsMediatorManager::SpendHard("Boosters " + good->Header(), price, CurrencyType::hard, "Shop",
                                                hard());
            const std::string& h = good->Header();
            // The popup kind is chosen by the exact header text, so renaming a good in the shop
            // data also needs a change here. Any other header leaves this empty and shows no
            // popup.
            std::optional<FeedbackType> kind;
            if (h == "Medical Kit") kind = FeedbackType::BOOST_MEDICAL;
            if (h == "Potion of Swift Attack") kind = FeedbackType::BOOST_ATTACK;
            if (h == "Health Potion") kind = FeedbackType::BOOST_HP;
            if (::UIHandler* host = UIHandler()) host->IsShowPanelShop = true;
            if (kind)
                Popup(*kind, Engine::CompositeFormat::Format("{0} <color=#53DC50>x{1}</color>", h, good->Multiplier()));
            break;
        }
        // Not reached, since CanGrant refuses this category; it keeps the switch complete over the
        // category types.
        case CategoryShopType::BONUS:
            break;
    }
    // A purchase is written at once: a crash never keeps the goods while
    // refunding the gems, or the reverse.
    Game::Data::Save();
}

// Grants and reports a chest but takes no gems, as OnPurchase has already charged for it. The kind
// and loot checks are repeated because the method is public and can be called without CanGrant.
void HPShop::BuyChest(const ItemShopData& good) {
    const int k = good.Amount();
    if (k < 1 || k > 4) return;
    const Chest* chest = _chestStore.Get(static_cast<ChestType>(k - 1));
    if (!chest || chest->Items().empty()) return;
    const ItemRewardInChest entry = HelperFramework::RandomByChance(chest->Items());
    if (Saver* saver = Game::Data::saver) saver->inventoryAdd(entry.ItemString());
    if (::UIHandler* host = UIHandler())
        host->CreateWindowNamed("HWChestReward", std::make_shared<ObjectArray>(ObjectArray{
                                                     // std::any keeps the exact type it is given, so the
                                                     // entry is converted to ItemReward first; a reader
                                                     // asking for ItemReward would not match an
                                                     // ItemRewardInChest.
                                                     static_cast<ChestType>(k - 1), static_cast<ItemReward>(entry)}));
    const Saver* saver = Game::Data::saver;
    AnalyticsMediatorManager::SpendHard(good.Header(), Engine::RoundToInt32(static_cast<double>(good.Price())),
                                        CurrencyType::hard, "Shop", saver ? saver->hard : _gemsController->Value());
}

void HPShop::OnShowInfoItemShop(const std::any& payload) {
    const ObjectArray* args = Dispatcher::AsArray(payload);
    const auto* good = args && !args->empty() ? std::any_cast<ItemShopData>(&(*args)[0]) : nullptr;
    const auto* category = args && args->size() > 1 ? std::any_cast<CategoryShopType>(&(*args)[1]) : nullptr;
    ::UIHandler* host = UIHandler();
    if (!good || !category || !host) return;
    // Boosters need only the good for their small window; the other categories also pass the
    // category and the amount, which for a chest is its kind.
    if (*category == CategoryShopType::BOOSTERS)
        host->CreateWindowNamed("HWItemInfoSmall", std::make_shared<ObjectArray>(ObjectArray{*good}));
    else
        host->CreateWindowNamed("HWShopChest",
                                std::make_shared<ObjectArray>(ObjectArray{*good, *category, good->Amount()}));
}

Engine::Routine HPShop::NoGemsNotice() {
    if (Engine::TextLabel* label = _labelNoGems.Get()) label->gameObject().SetActive(true);
    // Waits in real time, so a paused or slowed game does not keep the notice up longer.
    co_await Engine::WaitForSecondsRealtime{kNoGemsSeconds};
    // The label is looked up again because it may have been destroyed during the wait.
    if (Engine::TextLabel* label = _labelNoGems.Get()) label->gameObject().SetActive(false);
}
