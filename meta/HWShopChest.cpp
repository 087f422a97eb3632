/*
 * Shows what a shop chest may contain and sends its purchase. Build lays out the window and loads
 * the chest contents; Init then reads the good, category and chest kind, switches on one chest
 * picture and adds a tappable cell for each loot entry. A tap on a cell opens the item's own
 * window over this one, while buying or closing ends in Hide, which works once. The chest kind
 * counts from 1, and the lookups differ in whether they subtract one, so they must be changed
 * together.
 */
#include "meta/HWShopChest.h"

#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <memory>

namespace {
constexpr Engine::Vector2 kCellSize{120, 120};
}

void HWShopChest::Awake() {
    Widget::Awake();
    if (Engine::Button* b = _btnBuy.Get()) b->onClick += Engine::Delegate<>(this, &HWShopChest::Purchasing);
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWShopChest::Hide);
}

void HWShopChest::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    // A missing or foreign first argument stops here, leaving no chest picture shown and no cells.
    // The other two arguments are optional: each one absent or of another type leaves its field's
    // default, the CHEST category and kind 1.
    const auto* good = param && !param->empty() ? std::any_cast<ItemShopData>(&(*param)[0]) : nullptr;
    if (!good) return;
    _product = *good;
    if (param->size() > 1)
        if (const auto* c = std::any_cast<CategoryShopType>(&(*param)[1])) _categoryShop = *c;
    if (param->size() > 2)
        if (const int* k = std::any_cast<int>(&(*param)[2])) _chestType = *k;
    // Checked before any lookup, because the kind is used as an index below. Kind 0, for example,
    // is logged and treated as 1.
    if (_chestType < 1 || _chestType > 4) {
        Engine::Log::Error("HWShopChest: chest kind out of range: " + std::to_string(_chestType), Name());
        _chestType = 1;
    }
    // The store counts from zero, so kind 3 reads entry 2. The entry's durability is what Populate
    // takes as the rarity.
    if (const Chest* chest = _chestStore.Get(static_cast<ChestType>(_chestType - 1)))
        for (const ItemRewardInChest& entry : chest->Items()) Populate(entry.item, entry.durability);
    if (Engine::TextLabel* billet = _labelBillet.Get()) billet->SetText(good->SubtitleBillet());
    // The strip's sprites also count from zero: kind 3 takes element 2, the rare one. The size
    // check covers a list shorter than the four kinds.
    if (Engine::Image* billet = _billet.Get(); billet && static_cast<size_t>(_chestType - 1) < _billetSprites.size())
        billet->SetSprite(_billetSprites[static_cast<size_t>(_chestType - 1)]);
    if (Engine::TextLabel* price = _labelBtnBy.Get())
        price->SetText(Engine::CompositeFormat::Format("{0}<sprite=\"icons_currency\" index=6>", good->Price()));
    // Here the index is the kind itself, so kind 3 shows element 3. Every other picture is
    // switched off, and a chest without an Animator or a controller simply stays still.
    for (size_t i = 0; i < _chests.size(); ++i)
        if (Engine::GameObject* chest = _chests[i].Get()) {
            const bool shown = static_cast<int>(i) == _chestType;
            chest->SetActive(shown);
            if (!shown) continue;
            _chestArmatureComponent = chest;
            if (auto* a = chest->GetComponent<Engine::Animator>(); a && a->HasController()) a->Play("idle");
        }
}

// Appends one cell to the row and never clears it, so call it once per entry. A null item adds
// nothing.
void HWShopChest::Populate(const Stowline::Item* item, int rarity) {
    Engine::GameObject* parent = _containParent.Get();
    if (!parent || !item) return;
    const std::vector<Engine::Sprite> backs = ItemBackSpriteProvider::AuthoredBacks();
    // A rarity outside the list gives a default sprite instead of reading past the end; the cell
    // is still made, with its icon and button.
    const Engine::Sprite back = rarity >= 0 && static_cast<size_t>(rarity) < backs.size()
                                    ? backs[static_cast<size_t>(rarity)]
                                    : Engine::Sprite();
    Engine::GameObject* cell = Engine::GameObject::Create("Cell", &parent->transform());
    Engine::RectTransform::Of(*cell).SetSizeDelta(kCellSize);
    cell->AddComponent<Engine::Image>()->SetSprite(back);
    Engine::Image* icon =
        UiBuilder::Picture(*cell, "Icon", InventoryUI::GetNearestSprite(item, rarity), {0.5f, 0.5f}, {0, 0}, kCellSize);
    auto* button = icon->gameObject().AddComponent<Engine::Button>();
    // The item card takes name and rarity as one string, such as "Sword2|3". The lambda keeps its
    // own copy because the tap comes long after this method has returned.
    const std::string itemString = item->itemName + "|" + std::to_string(rarity);
    button->onClick += Engine::Delegate<>::Owned(this, [this, itemString] { ItemClick(itemString); });
}

void HWShopChest::ItemClick(const std::string& itemString) {
    // The leading :: names the class, since inside this widget the plain name means the accessor
    // called on the same line. Without a host the tap does nothing.
    if (::UIHandler* host = UIHandler())
        host->CreateWindowNamed("HWItemInfo", std::make_shared<ObjectArray>(ObjectArray{itemString}));
}

// Shared by the close button and Purchasing; the flag keeps a second press from closing and
// destroying the window twice.
void HWShopChest::Hide() {
    if (_hidden) return;
    _hidden = true;
    Widget::Hide();
    DestroyAfterClose();
}

// Tested before sending, so repeated presses during the close animation raise one purchase only.
void HWShopChest::Purchasing() {
    if (_hidden) return;
    Dispatcher::Send(HEvent::ON_PURCHASE_SHOP, std::make_shared<ObjectArray>(ObjectArray{_product, _categoryShop}));
    Hide();
}

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kPanelSize{900, 1100};
constexpr Engine::Vector2 kChestSize{360, 300};
constexpr Engine::Vector2 kButtonSize{360, 140};
// Five pictures for four kinds: element 0 fills the unused place so that a kind can index the list
// directly. Keep it when adding chests.
constexpr const char* kChestSprites[] = {"chest/common", "chest/common", "chest/uncommon", "chest/rare",
                                         "chest/legend"};
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");
}  // namespace

void HWShopChest::Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    // Inactive until the buttons and lists are in place, because Awake skips a button that is not
    // yet assigned.
    root.SetActive(false);
    auto* window = root.AddComponent<HWShopChest>();
    window->_chestStore = ChestStore::Authored();
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(root, "Panel", kCentre, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel");
    Label(*panel, "Title", "Chest", 64, kTop, {0, -40}, {700, 100}, kDark)->raycastTarget = false;
    for (const char* sprite : kChestSprites) {
        Engine::GameObject* chest = &Picture(*panel, "Chest", sprite, kTop, {0, -150}, kChestSize)->gameObject();
        // All start hidden; Init switches on the one that matches the kind.
        chest->SetActive(false);
        window->_chests.emplace_back(chest);
    }
    Engine::Image* billet = Picture(*panel, "Billet", "shop/billet", kTop, {0, -470}, {520, 80});
    window->_billet = billet;
    // In kind order without a filler at the front, unlike the chest pictures, which is why Init
    // subtracts one here.
    window->_billetSprites = {"shop/billet_common", "shop/billet_uncommon", "shop/billet_rare", "shop/billet_legend"};
    window->_labelBillet = Label(billet->gameObject(), "Label", "", 44, kCentre, {0, 0}, {500, 70});
    Label(*panel, "Contains", "May contain:", 42, kTop, {0, -570}, {700, 60}, kDark)->raycastTarget = false;
    Engine::GameObject* contain = Node(*panel, "Contain", kTop, {0, -640}, {760, 140});
    auto* row = contain->AddComponent<Engine::HorizontalLayoutGroup>();
    // With cells 120 wide, five take 5 x 120 + 4 x 20 = 680 of the row's 760. A sixth would need
    // 820, so a longer loot list calls for a wider row or smaller cells.
    row->spacing = 20;
    row->childAlignment = Engine::TextAnchorAlign::MiddleCenter;
    window->_containParent = contain;
    HButton* buy = Button(*panel, "Buy", {"button_green", "", "button_pressed", "", 52}, kTop, {0, -900}, kButtonSize);
    buy->SetLabel("", HFontStyle::WHITE);
    window->_btnBuy = buy->_button.Get();
    // The price is written into the buy button's own label, so no separate price text exists.
    window->_labelBtnBy = buy->_label;
    HButton* close = Button(*panel, "Close", {"button_close", "", "", "", 40}, {1, 1}, {10, 10}, {120, 120});
    window->_btnClose = close->_button.Get();
    root.SetActive(true);
}
