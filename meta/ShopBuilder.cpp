/*
 * Builds the shop's object trees in code. Register hands the runtime one builder for each template
 * name; BuildShop makes the panel, stores the template names and authored lists in HPShop and adds
 * it to the host. Blocks and cards are made from those names later, so Register has to run before
 * a panel builds its list. The card, bonus cell and panel builders share one pattern: switch the
 * root off, add components, fill their fields, switch it on.
 */
#include "meta/ShopBuilder.h"

#include "meta/CategoryShop.h"
#include "meta/HDiscount.h"
#include "meta/HPShop.h"
#include "meta/HWItemInfoSmall.h"
#include "meta/HWShopChest.h"
#include "meta/ItemBonusShop.h"
#include "meta/ItemShop.h"
#include "meta/StatusBar.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ui/PanelStateLook.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace ShopBuilder {

namespace {

using namespace UiBuilder;

// Anchors are fractions of the parent with y upwards, so 1 is the top edge and 0 the bottom.
// Offsets from a top anchor therefore go down with negative y.
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kTopLeft{0, 1};
constexpr Engine::Vector2 kTopRight{1, 1};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kBottom{0.5f, 0};

constexpr float kHudTop = 160;  // the top bar with the wallets stays in sight
constexpr float kTitleHeight = 120;
// Three cards of 320 with two gaps of 20 take 1000 units, which leaves 20 free at each side. The
// bonus cell is 1000 wide to match such a row.
constexpr float kListWidth = 1040;
constexpr float kRibbonHeight = 90;
// The ribbon's height plus a gap of 20; the grid starts here, so a taller ribbon needs this raised
// too.
constexpr float kCardsTop = 110;
constexpr Engine::Vector2 kCardSize{320, 440};
constexpr Engine::Vector2 kCardSpacing{20, 24};
constexpr int kColumns = 3;
constexpr Engine::Vector2 kBonusCellSize{1000, 300};

const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");
const Engine::Color kNoGems = Engine::Color::FromHex("#E85050");

Engine::TextLabel* Text(Engine::GameObject& parent, const char* name, const std::string& text, float font,
                        Engine::Vector2 anchor, Engine::Vector2 pos, Engine::Vector2 size,
                        Engine::Color color = Engine::Color::White()) {
    Engine::TextLabel* l = Label(parent, name, text, font, anchor, pos, size, color);
    // Text lets pointer input through, so a label lying on a card doesn't keep a tap from the
    // button under it.
    l->raycastTarget = false;
    return l;
}

// A block: the ribbon with its title and the grid that receives the cards.
CategoryShop* Block(Engine::GameObject& root, const char* itemTemplate, Engine::Vector2 cell, int columns) {
    // The root starts as tall as the header strip alone, and the content below with height 0,
    // since the number of cards isn't known here.
    Engine::RectTransform::Of(root).Place(kTop, {0, 0}, {kListWidth, kCardsTop});
    auto* block = root.AddComponent<CategoryShop>();
    Engine::Image* ribbon = Picture(root, "Ribbon", "shop/ribbon", kTop, {0, 0}, {760, kRibbonHeight});
    ribbon->raycastTarget = false;
    block->_ribbon = ribbon;
    block->_ribbon_chest = "shop/ribbon_chest";
    block->_header = Text(ribbon->gameObject(), "Header", "", 52, kCentre, {0, 4}, {720, 80});
    Engine::GameObject* content = Node(root, "Content", kTop, {0, -kCardsTop}, {kListWidth, 0});
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = kCardSpacing;
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = Engine::TextAnchorAlign::UpperCenter;
    block->_content = content;
    block->_gridLayout = grid;
    // This is a template name, not an object. It must match one given to RegisterTemplate, and it
    // decides whether the same block holds cards or bonus cells.
    block->_itemPrefab = itemTemplate;
    return block;
}

void BuildCategory(Engine::GameObject& root) { Block(root, kCardTemplate, kCardSize, kColumns); }
void BuildCategoryBonus(Engine::GameObject& root) { Block(root, kBonusCellTemplate, kBonusCellSize, 1); }

void BuildCard(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).SetSizeDelta(kCardSize);
    root.SetActive(false);  // the card wakes with its fields set
    root.AddComponent<Engine::Image>()->SetSprite("shop/card");
    // The whole card is the buy button. The pictures and labels laid over it have raycastTarget
    // off for that reason; the info button is the exception and takes its own taps.
    auto* buy = root.AddComponent<Engine::Button>();
    auto* card = root.AddComponent<ItemShop>();
    card->_btnBuy = buy;
    // Both titles are placed at offset 0 because the vertical layout stacks them; their order of
    // creation is the order from top to bottom.
    Engine::GameObject* titles = Node(root, "Titles", kTop, {0, -8}, {300, 110});
    auto* column = titles->AddComponent<Engine::VerticalLayoutGroup>();
    column->childAlignment = Engine::TextAnchorAlign::UpperCenter;
    card->_headerLayoutGroup = column;
    card->_labelHeader = Text(*titles, "Header", "", 38, kTop, {0, 0}, {300, 54}, kDark);
    card->_labelSubtitle = Text(*titles, "Subtitle", "", 32, kTop, {0, 0}, {300, 44}, kDark);
    Engine::Image* image = Picture(root, "ItemImage", "", kTop, {0, -112}, {170, 150});
    image->raycastTarget = false;
    image->preserveAspect = true;
    card->_itemImage = image;
    Engine::Image* icon = Picture(root, "ItemIcon", "", kTop, {0, -250}, {64, 64});
    icon->raycastTarget = false;
    card->_itemIcon = icon;
    card->_labelMultiplier = Text(root, "Multiplier", "", 40, kTopRight, {-12, -236}, {90, 56}, kDark);
    card->_labelAmount = Text(root, "Amount", "", 50, kTop, {0, -266}, {300, 62});
    card->_colorAmountYellow = Engine::Color::FromHex("#B87800");
    card->_colorAmountPink = Engine::Color::FromHex("#B02A8C");
    Engine::TextLabel* v2 = Text(root, "HeaderV2", "", 28, kTop, {0, -294}, {300, 72}, kDark);
    // Hidden at first, like the info button and the discount badge below: the card starts in its
    // plain form, and whatever needs one of these has to switch it on.
    v2->gameObject().SetActive(false);
    card->_labelHeaderV2 = v2;
    Engine::Image* plate = Picture(root, "Price", "button_green", kBottom, {0, 14}, {260, 76});
    plate->raycastTarget = false;
    card->_labelPrice = Text(plate->gameObject(), "Label", "", 42, kCentre, {0, 0}, {250, 70});
    HButton* info = Button(root, "Info", {"button_info", "", "button_info", "", 36}, kTopLeft, {6, -124}, {60, 60});
    // The card keeps the engine button inside the HButton, not the wrapper, while hiding it later
    // goes through the same game object.
    card->_btnShowItemInfo = info->_button.Get();
    info->gameObject().SetActive(false);
    Engine::Image* badge = Picture(root, "Discount", "shop/discount", kTopRight, {6, 6}, {110, 70});
    badge->raycastTarget = false;
    auto* discount = badge->gameObject().AddComponent<HDiscount>();
    discount->_sale = Text(badge->gameObject(), "Sale", "", 32, kCentre, {0, 0}, {106, 64});
    card->_discountTop = discount;
    badge->gameObject().SetActive(false);
    root.SetActive(true);
}

void BuildBonusCell(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).SetSizeDelta(kBonusCellSize);
    root.AddComponent<Engine::Image>()->SetSprite("shop/card_wide");
    root.SetActive(false);
    auto* cell = root.AddComponent<ItemBonusShop>();
    cell->_icon = &Picture(root, "Icon", "shop/advert", {0, 0.5f}, {30, 0}, {200, 200})->gameObject();
    // The figure has the icon's exact place and size and starts hidden, so the icon alone is seen
    // until the cell switches the figure on.
    Engine::GameObject* figure = &Picture(root, "Armature", "bonus/gems", {0, 0.5f}, {30, 0}, {200, 200})->gameObject();
    figure->SetActive(false);
    cell->_armature = figure;
    Text(root, "Description", "Watch 10 videos and get 3<sprite=\"icons_currency\" index=6>", 40, kTopLeft, {250, -30},
         {720, 70}, kDark);
    cell->_bar = StatusBar::Build(root, "Bar", kTopLeft, {250, -120}, {500, 64});
    HButton* collect = Button(root, "Collect", {"button_yellow", "button_disabled", "button_pressed", "", 44},
                              kTopRight, {-30, -110}, {200, 100});
    collect->SetLabel("Collect", HFontStyle::WHITE);
    cell->_btnGet = collect->_button.Get();
    root.SetActive(true);
}

}  // namespace

void Register(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(kCategoryTemplate, BuildCategory);
    runtime.RegisterTemplate(kCategoryBonusTemplate, BuildCategoryBonus);
    runtime.RegisterTemplate(kCardTemplate, BuildCard);
    runtime.RegisterTemplate(kBonusCellTemplate, BuildBonusCell);
    // The two small windows bring their own build functions. These names are also the ones
    // CreateWindowNamed is called with, so both sides have to change together.
    runtime.RegisterTemplate("HWItemInfoSmall", HWItemInfoSmall::Build);
    runtime.RegisterTemplate("HWShopChest", HWShopChest::Build);
}

HPShop* BuildShop(Engine::GameObject& uiRoot, UIHandler& host) {
    Engine::GameObject* root = Engine::GameObject::Create("HPShop", &uiRoot.transform());
    Engine::RectTransform::Of(*root).Stretch(0, 0, 0, kHudTop);
    root->SetActive(false);  // the panel wakes with its fields set
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Animator>("Panel");
    root->AddComponent<PanelStateLook>();
    root->AddComponent<Engine::Image>()->SetSprite("shop/background");
    auto* shop = root->AddComponent<HPShop>();
    shop->_category = ShopCatalogue::Authored();
    shop->_categoryStandardPrefab = kCategoryTemplate;
    shop->_categoryBonusPrefab = kCategoryBonusTemplate;
    shop->_chestStore = ChestStore::Authored();

    Text(*root, "Title", "Shop", 72, kTop, {0, -16}, {600, kTitleHeight - 20});
    HButton* close = Button(*root, "Close", {"button_close", "", "", "", 40}, kTopRight, {-20, -10}, {110, 110});
    shop->_btnClose = close->_button.Get();
    // Sits in the strip between the title and the list, and stays hidden until a purchase falls
    // short of gems.
    Engine::TextLabel* noGems =
        Text(*root, "NoGems", "Not enough gems", 46, kTop, {0, -kTitleHeight}, {800, 64}, kNoGems);
    noGems->gameObject().SetActive(false);
    shop->_labelNoGems = noGems;

    Engine::GameObject* area = Fill(*root, "Scroll");
    // 120 for the title and 60 for the no-gems line: the list begins 180 below the panel's top.
    Engine::RectTransform::Of(*area).Stretch(0, 0, 0, kTitleHeight + 60);
    auto* scroll = area->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    area->AddComponent<Engine::RectMask2D>();
    area->AddComponent<Engine::Image>()->SetSprite("scroll_background");
    Engine::GameObject* content = Node(*area, "Content", kTop, {0, 0}, {kListWidth, 0});
    auto& rt = Engine::RectTransform::Of(*content);
    // The scroll view and the shop hold the same content transform, so the shop can scroll the
    // list by moving its anchored position.
    scroll->SetContent(&rt);
    shop->_scrollRect = scroll;
    shop->_content = &rt;
    host._panels.emplace_back(shop);
    // Waking needs active parents. Under a closed one this pair of calls wakes nothing, and the
    // list is built at the first Show instead.
    root->SetActive(true);   // builds the list
    root->SetActive(false);  // closed until shown
    return shop;
}

}  // namespace ShopBuilder
