/*
 * Fills a small booster card from the shop good it is opened with and sends the purchase when the
 * player buys. Build makes the node tree and hands its parts to the component, Awake hooks up the
 * buttons, and Init copies the good and writes the texts. Both buttons end in Hide, and one flag
 * makes the first close final, so the purchase and the HUD's return happen at most once.
 */
#include "meta/HWItemInfoSmall.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UiBuilder.h"

#include <memory>

void HWItemInfoSmall::Awake() {
    Widget::Awake();
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWItemInfoSmall::Hide);
    if (Engine::Button* b = _btnBuy.Get()) b->onClick += Engine::Delegate<>(this, &HWItemInfoSmall::Buy);
}

void HWItemInfoSmall::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. With a
    // missing, empty or foreign argument the card keeps the contents Build gave it.
    const auto* good = param && !param->empty() ? std::any_cast<ItemShopData>(&(*param)[0]) : nullptr;
    if (!good) return;
    _product = *good;
    if (Engine::TextLabel* h = _header.Get()) h->SetText(good->Header());
    if (Engine::TextLabel* l = _label.Get())
        l->SetText(Engine::CompositeFormat::Format("Booster x{0}", good->Multiplier()));
    if (Engine::TextLabel* p = _price.Get())
        p->SetText(Engine::CompositeFormat::Format("{0}<sprite=\"icons_currency\" index=6>", good->Price()));
    const std::string& h = good->Header();
    const Engine::Sprite* icon = nullptr;
    const char* description = nullptr;
    // The header text is the key and must match exactly. Any other header leaves both pointers
    // null, so the icon and description stay as built.
    if (h == "Medical Kit") {
        icon = &_iconMedical;
        description =
            "Instantly adds +20% health to heroes. Especially useful when the hero's HP is not enough to defeat a "
            "strong enemy.";
    } else if (h == "Potion of Swift Attack") {
        icon = &_iconAttack;
        description = "Drink a Potion of Swift Attack and get +10% attack for all heroes for 2 minutes!";
    } else if (h == "Health Potion") {
        icon = &_iconHp;
        description = "Drink a Health Potion and get +10% HP for all heroes for 2 minutes!";
    }
    if (icon)
        if (Engine::Image* i = _icon.Get()) i->SetSprite(*icon);
    if (description)
        if (Engine::TextLabel* d = _description.Get()) d->SetText(description);
}

void HWItemInfoSmall::Show() {
    Widget::Show();
    Widget::HideHUD();
}

// Reached from the close button and from Buy. The flag lets the HUD hidden in Show be brought back
// once, even if a button is pressed again during the close animation.
void HWItemInfoSmall::Hide() {
    if (_hidden) return;
    _hidden = true;
    Widget::Hide();
    Widget::ShowHUD();
    DestroyAfterClose();
}

// The flag is tested before sending, so a press on a card that is already closing buys nothing.
void HWItemInfoSmall::Buy() {
    if (_hidden) return;
    Dispatcher::Send(HEvent::ON_PURCHASE_SHOP,
                     std::make_shared<ObjectArray>(ObjectArray{_product, CategoryShopType::BOOSTERS}));
    Hide();
}

namespace {
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
// Anchors are fractions of the parent with y pointing up, so this is the middle of the top edge
// and negative offsets run down the panel.
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kPanelSize{860, 980};
constexpr Engine::Vector2 kCellSize{260, 260};
constexpr Engine::Vector2 kButtonSize{360, 140};
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");
}  // namespace

void HWItemInfoSmall::Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    // Kept inactive until every field is assigned, because Awake hooks only the buttons it finds.
    root.SetActive(false);
    auto* window = root.AddComponent<HWItemInfoSmall>();
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(root, "Panel", kCentre, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel");
    window->_header = Label(*panel, "Header", "", 64, kTop, {0, -50}, {700, 100}, kDark);
    // The rows stack by hand: this cell starts at -170 and is 260 high, so it ends at -430, 20
    // above the label. Changing one height means moving the rows below it.
    Engine::Image* cell = Picture(*panel, "Cell", "shop/card", kTop, {0, -170}, kCellSize);
    window->_cell = cell;
    window->_icon = Picture(cell->gameObject(), "Icon", "", kCentre, {0, 0}, {200, 200});
    window->_label = Label(*panel, "Label", "", 48, kTop, {0, -450}, {700, 70}, kDark);
    window->_description = Label(*panel, "Description", "", 42, kTop, {0, -520}, {760, 200}, kDark);
    HButton* buy = Button(*panel, "Buy", {"button_green", "", "button_pressed", "", 52}, kTop, {0, -800}, kButtonSize);
    buy->SetLabel("", HFontStyle::WHITE);
    window->_btnBuy = buy->_button.Get();
    // The price is the buy button's own label, so Init's text appears on the button.
    window->_price = buy->_label;
    HButton* close = Button(*panel, "Close", {"button_close", "", "", "", 40}, {1, 1}, {10, 10}, {120, 120});
    window->_btnClose = close->_button.Get();
    root.SetActive(true);
}
