/*
 * Pays out the coins earned while the player was away and closes the window behind the payment.
 * Awake ties the three buttons and the reward video to the claim methods, and Init takes the
 * amount and writes it into the text. The claim methods differ in the multiple they hand to Pay,
 * which credits, reports and saves the coins, restarts the passive profit timer, hides the window
 * and opens a feedback window. The clicked flag, set in Pay and tested by the claims, lets one
 * payment through. Build creates the objects and fills the references that Awake needs.
 */
#include "meta/HWWelcomeBack.h"

#include "castle/BusinessManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/text/CompositeFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

#include <any>

void HWWelcomeBack::Awake() {
    Widget::Awake();
    _addToStack = true;
    _wallets.Resolve();
    _coinsController = _wallets.coins;
    _gemsController = _wallets.gems;
    // Closing is a claim too: this button pays the single amount instead of dropping it.
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HWWelcomeBack::Claim);
    if (Engine::Button* b = _btnAds.Get()) b->onClick += Engine::Delegate<>(this, &HWWelcomeBack::OnAds);
    if (Engine::Button* b = _btnGems.Get()) b->onClick += Engine::Delegate<>(this, &HWWelcomeBack::ClaimX3);
    // A reference set by Build is kept; otherwise the component is looked up on the window's own
    // object.
    if (!_playReward) _playReward = GetComponent<PlayReward>();
    if (PlayReward* reward = _playReward.Get()) {
        reward->nameRewardVideo = kPlacement;
        // The doubled payment hangs on this event, not on the advert button, which only starts the
        // video.
        reward->PlayedEvent += Engine::Delegate<>(this, &HWWelcomeBack::ClaimX2);
    }
}

std::string HWWelcomeBack::BusinessText(int coins) {
    return Engine::CompositeFormat::Format(
        "<size=80%>During your absence,\n<size=100%>Your castle has earned "
        "<#ffd400>{0}</color><sprite=\"icons_currency\" "
        "index=4> \n<size=80%>Do you want to increase your income<size=70%>?",
        coins);
}

// Reads the parameters by position and type. The pointer form of any_cast gives null on a type
// mismatch, so a missing or wrongly typed entry leaves the field as it was. With [250, true] the
// text offers 250 coins.
void HWWelcomeBack::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    if (param && !param->empty())
        if (const int* c = std::any_cast<int>(&(*param)[0])) _coins = *c;
    if (param && param->size() > 1)
        if (const bool* l = std::any_cast<bool>(&(*param)[1])) _isLongAgo = *l;
    if (Engine::TextLabel* t = _businessText.Get()) t->SetText(BusinessText(_coins));
}

void HWWelcomeBack::Show() {
    Widget::Show();
    Widget::HideHUD();
}

// The _hidden flag makes a second call return at once, so the HUD is restored and the destruction
// requested a single time.
void HWWelcomeBack::Hide() {
    if (_hidden) return;
    _hidden = true;
    Widget::Hide();
    Widget::ShowHUD();
    DestroyAfterClose();
}

// Leaves clicked false, so the other buttons still work until PlayedEvent reaches ClaimX2.
void HWWelcomeBack::OnAds() {
    if (clicked) return;
    if (PlayReward* reward = _playReward.Get()) reward->Play();
}

void HWWelcomeBack::Claim() {
    if (clicked) return;
    Pay(_coins);
}

void HWWelcomeBack::ClaimX2() {
    if (clicked) return;
    Pay(2 * _coins);
}

// Takes the gems first and pays only if Spend succeeds. With 200 coins on offer, 15 gems buy 600.
// If Spend fails, the shop panel is opened when it can be found, and clicked stays false so the
// offer remains open.
void HWWelcomeBack::ClaimX3() {
    if (clicked) return;
    if (!_gemsController->Spend(kX3Price)) {
        if (::UIHandler* host = UIHandler())
            if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
        return;
    }
    const Saver* saver = Game::Data::saver;
    // The balance reported comes from the save, or from the controller when there is no save.
    AnalyticsMediatorManager::SpendHard("X3", kX3Price, CurrencyType::hard, kPlacement,
                                        saver ? saver->hard : _gemsController->Value());
    Pay(3 * _coins);
}

// Shared end of the three claims; coins is the final amount, already multiplied.
void HWWelcomeBack::Pay(int coins) {
    // Set before the rest, so a later claim, such as a video event arriving after a button was
    // pressed, stops at its guard.
    clicked = true;
    _coinsController->Add(coins);
    const Saver* saver = Game::Data::saver;
    AnalyticsMediatorManager::CurrencyGet(kPlacement, coins, CurrencyType::other,
                                          saver ? saver->soft : _coinsController->Value(), "main");
    // A paid claim is written at once, so a crash cannot keep the gems spent
    // without the coins (or the coins without the gems).
    Game::Data::Save();
    ::UIHandler* host = UIHandler();
    // Without a host, or with a manager of another type, the cast yields null and the timer is
    // left alone.
    if (auto* business = host ? dynamic_cast<BusinessManager*>(host->BusinessManager()) : nullptr)
        business->ResretTimerPassiveProfit(true);
    // The steps after this use only the local host and coins, not the window's members.
    Hide();
    if (host)
        host->CreateWindowNamed(
            "HWFeedback",
            std::make_shared<ObjectArray>(
                ObjectArray{FeedbackType::CURRENCY_SOFT_MEDIUM,
                            Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=4> {0} Coins", coins)}));
}

namespace {
// Anchors are fractions of the parent, with y = 1 at its top edge, so the negative y offsets below
// run down into the panel.
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kPanelSize{920, 900};
constexpr float kButtonFont = 48;
constexpr Engine::Vector2 kButtonSize{270, 140};
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");

// Unwraps the engine button that the window's fields refer to, passing null through.
Engine::Button* EngineButton(HButton* b) { return b ? b->_button.Get() : nullptr; }
}  // namespace

void HWWelcomeBack::Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    // The window's fields are set before its creation hook binds them.
    root.SetActive(false);
    auto* window = root.AddComponent<HWWelcomeBack>();
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* panel = Node(root, "Panel", kCentre, {0, 0}, kPanelSize);
    panel->AddComponent<Engine::Image>()->SetSprite("panel");
    Label(*panel, "Title", "Welcome back!", 72, kTop, {0, -60}, {760, 120}, kDark)->raycastTarget = false;
    Picture(*panel, "Icon", "feedback/coins_medium", kTop, {0, -210}, {180, 180})->raycastTarget = false;
    // Created empty because Init writes the text once the amount is known.
    Engine::TextLabel* text = Label(*panel, "Business", "", 50, kTop, {0, -420}, {820, 300}, kDark);
    text->raycastTarget = false;
    window->_businessText = text;
    // The three buttons are 270 wide and their centres 290 apart, which leaves gaps of 20.
    HButton* take = Button(*panel, "Take", {"button_yellow", "", "button_pressed", "", kButtonFont}, kTop, {-290, -700},
                           kButtonSize);
    take->SetLabel("Take", HFontStyle::WHITE);
    window->_btnClose = EngineButton(take);
    HButton* ads =
        Button(*panel, "Ads", {"button_green", "", "button_pressed", "", kButtonFont}, kTop, {0, -700}, kButtonSize);
    ads->SetLabel("x2 Video", HFontStyle::WHITE);
    window->_btnAds = EngineButton(ads);
    HButton* gems =
        Button(*panel, "Gems", {"button_blue", "", "button_pressed", "", kButtonFont}, kTop, {290, -700}, kButtonSize);
    // The price is literal text here, so a change to kX3Price has to be repeated in this label.
    gems->SetLabel("x3 15<sprite=\"icons_currency\" index=6>", HFontStyle::WHITE);
    window->_btnGems = EngineButton(gems);
    window->_playReward = root.AddComponent<PlayReward>();
    // Awake skips references that are null and subscribes once, so a button assigned after this
    // point would get no handler.
    root.SetActive(true);
}
