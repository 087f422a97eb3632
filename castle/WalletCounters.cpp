/*
 * Builds the coin and gem counters from one template, so both share a layout and differ in name,
 * picture, position and view type. The view goes on the label's own object and supplies the text,
 * which starts empty.
 */
#include "castle/WalletCounters.h"

#include "castle/CoinsView.h"
#include "castle/GemsView.h"
#include "shell/ui/UiBuilder.h"

namespace {

constexpr Engine::Vector2 kTopLeft{0, 1};
constexpr Engine::Vector2 kCoinsPos{30, -30};
// The coins end at 30 + 280 = 310, which leaves 130 units before the gems.
constexpr Engine::Vector2 kGemsPos{440, -30};  // room for the coins' "+" between them
constexpr Engine::Vector2 kCounterSize{280, 96};
constexpr Engine::Vector2 kIconSize{88, 88};
constexpr Engine::Vector2 kLabelPos{100, 0};
// 100 + 180 fills the counter's width of 280, with 12 units between icon and label.
constexpr Engine::Vector2 kLabelSize{180, 88};
constexpr float kFontSize = 56;

template <class View>
void Counter(Engine::GameObject& canvas, const char* name, const char* icon, Engine::Vector2 pos) {
    Engine::GameObject* counter = UiBuilder::Node(canvas, name, kTopLeft, pos, kCounterSize);
    UiBuilder::Picture(*counter, "Icon", icon, {0, 0.5f}, {0, 0}, kIconSize);
    Engine::TextLabel* label = UiBuilder::Label(*counter, "Amount", "", kFontSize, {0, 0.5f}, kLabelPos, kLabelSize);
    label->SetAlignment(Engine::TextAlignment::Left);
    // Added after the label, so the label is already on the object when the view arrives.
    label->gameObject().AddComponent<View>();
}

}  // namespace

void AddWalletCounters(Engine::GameObject& canvas) {
    Counter<CoinsView>(canvas, "Coins", "icons_currency/4", kCoinsPos);
    Counter<GemsView>(canvas, "Gems", "icons_currency/6", kGemsPos);
}
