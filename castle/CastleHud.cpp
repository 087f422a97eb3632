/*
 * Builds the castle's widgets on the level screen and wires them to the view components and the
 * castle model. The coin cycle is put together first, then the prompt to build the castle, then
 * the upgrade arrow. After that the views and the model switch the pieces on and off through the
 * references stored here, so a new piece needs both a node and a reference.
 */
#include "castle/CastleHud.h"

#include "castle/CastleCoinsView.h"
#include "castle/CastleView.h"
#include "castle/UpgradeAvailableView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/UiBuilder.h"

namespace {

constexpr Engine::Vector2 kTopRight{1, 1};
constexpr Engine::Vector2 kCyclePos{-30, -24};
constexpr Engine::Vector2 kCycleSize{120, 120};
// Smaller than the 120 unit ring, so the fill stays visible around the icon.
constexpr Engine::Vector2 kCastleIconSize{72, 72};
constexpr Engine::Vector2 kAmountPos{-160, -54};
constexpr Engine::Vector2 kAmountSize{150, 64};
constexpr float kAmountFont = 44;
constexpr Engine::Vector2 kCoinHandPos{-120, 0};
constexpr Engine::Vector2 kCoinHandSize{100, 100};
constexpr Engine::Vector2 kPromptAnchor{0.5f, 1};
constexpr Engine::Vector2 kPromptPos{0, -170};
constexpr Engine::Vector2 kPromptSize{520, 120};
constexpr float kPromptFont = 52;
constexpr Engine::Vector2 kArrowPos{-40, -310};  // below the pause control
constexpr Engine::Vector2 kArrowSize{100, 100};
const Engine::Color kFillColor = Engine::Color::FromRgba8(108, 203, 63, 255);
const Engine::Color kAmountColor = Engine::Color::FromRgba8(255, 212, 0, 255);

}  // namespace

void AddCastleHud(Engine::GameObject& canvas, CastleView& castle) {
    Engine::GameObject* cycle = UiBuilder::Node(canvas, "CastleCoins", kTopRight, kCyclePos, kCycleSize);
    UiBuilder::Picture(*cycle, "Back", "shadow", {0.5f, 0.5f}, {0, 0}, kCycleSize);
    Engine::Image* fill = UiBuilder::Picture(*cycle, "Fill", "circle_white", {0.5f, 0.5f}, {0, 0}, kCycleSize);
    // The radial fill makes the circle a progress ring: an amount of 0 draws nothing and 1 the
    // full circle.
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Radial360;
    fill->SetColor(kFillColor);
    fill->SetFillAmount(0);
    Engine::Image* timer =
        UiBuilder::Picture(*cycle, "Timer", "icons_building/15", {0.5f, 0.5f}, {0, 0}, kCastleIconSize);
    Engine::Image* coin = UiBuilder::Picture(*cycle, "Coin", "coin", {0.5f, 0.5f}, {0, 0}, kCastleIconSize);
    Engine::Image* fire = UiBuilder::Picture(*cycle, "Boost", "star", {1, 1}, {0, 0}, {48, 48});
    Engine::TextLabel* amount =
        UiBuilder::Label(*cycle, "Amount", "", kAmountFont, {0, 0.5f}, kAmountPos, kAmountSize, kAmountColor);
    // Right alignment holds the last digit in place, so a longer amount grows to the left.
    amount->SetAlignment(Engine::TextAlignment::Right);

    auto* view = cycle->AddComponent<CastleCoinsView>();
    view->_coinGenerator = fill;
    view->_timer = &timer->gameObject();
    view->_coin = &coin->gameObject();
    view->_coinAccumulated = amount;
    view->_fireFillMult = &fire->gameObject();
    // The view sets one of these two sprites every frame, so both names are needed even though the
    // image already has its normal one.
    view->_spriteFillNormal = "circle_white";
    view->_spriteFillMult = "heart";
    // The coin and the boost mark start hidden and the timer shown; the view then follows the
    // model.
    coin->gameObject().SetActive(false);
    fire->gameObject().SetActive(false);
    // A tap on the cycle collects; the tutorial's hand points at it from the left.
    auto* collect = cycle->AddComponent<Engine::Button>();
    collect->onClick += Engine::Delegate<>(view, &CastleCoinsView::GetCoin);
    Engine::Image* hand =
        UiBuilder::Picture(*cycle, "CoinHand", "tutor/hand_right", {0.5f, 0.5f}, kCoinHandPos, kCoinHandSize);
    // The hand is only a picture and must not catch taps meant for the controls under it.
    hand->raycastTarget = false;
    hand->gameObject().SetActive(false);
    view->_coinHand = &hand->gameObject();

    HButton* prompt = UiBuilder::Button(canvas, "BuildCastle",
                                        {"button_green", "", "button_pressed", "Build the castle", kPromptFont},
                                        kPromptAnchor, kPromptPos, kPromptSize);
    // The handler holds the castle through a Ref and checks it on each tap, so a tap after the
    // castle is gone does nothing. The prompt is named as the handler's owner.
    if (prompt->_button)
        prompt->_button->onClick += Engine::Delegate<>::Owned(prompt, [castle = Engine::Ref<CastleView>(&castle)] {
            if (CastleView* c = castle.Get()) c->BuildCastle();
        });
    // From here on the castle model decides when the prompt is visible.
    castle._buildCastlePopUp = &prompt->gameObject();

    // The upgrade arrow under the coin cycle: shown while a building is affordable.
    Engine::GameObject* upgrade = UiBuilder::Node(canvas, "UpgradeAvailable", kTopRight, kArrowPos, kArrowSize);
    auto* available = upgrade->AddComponent<UpgradeAvailableView>();
    HButton* arrow = UiBuilder::Button(*upgrade, "Arrow", {"button_green", "", "button_pressed", "", 40}, {0.5f, 0.5f},
                                       {0, 0}, kArrowSize);
    // The icon lies over the button, so it lets taps through to it.
    UiBuilder::Picture(arrow->gameObject(), "Icon", "arrow_up", {0.5f, 0.5f}, {0, 0}, {70, 70})->raycastTarget = false;
    if (arrow->_button) arrow->_button->onClick += Engine::Delegate<>(available, &UpgradeAvailableView::Castle);
    available->_arrow = &arrow->gameObject();
    // Only the child is hidden. The view sits on the parent node, which stays active, so it can
    // bring the arrow back.
    arrow->gameObject().SetActive(false);
}
