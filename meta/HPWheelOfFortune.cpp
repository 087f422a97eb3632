/*
 * Draws a weighted prize, has the wheel turn to its slot and pays it when the player takes it or
 * the panel closes. Free, advert and bought spins all go through OnFree, which stores the prize in
 * _item and sets _pending before the wheel starts. The wheel's OnEnd event then brings up the
 * reward button, and OnGetReward or Hide clears _pending and calls GetReward. Show has to run
 * before a spin, because it clears isClosing and works out the coin prizes from the current
 * income.
 */
#include "meta/HPWheelOfFortune.h"

#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "kit/SaturatingInt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/PriceUtils.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/HelperFramework.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <any>
#include <memory>

void ItemFortune::Set(const ItemFortuneData& prize) {
    if (auto* icon = GetComponent<Engine::Image>()) icon->SetSprite(prize.Icon());
    for (const auto& child : transform().Children()) {
        if (auto* text = child->GetComponent<Engine::TextLabel>()) text->SetText(prize.ValueUi());
        // Stops after the first child whether or not it has a label, so labels on later children
        // are left alone.
        break;
    }
}

void HPWheelOfFortune::Awake() {
    Widget::Awake();
    // Resolve has to come first: the two controller pointers used for spending and paying are
    // copied from what it fills in.
    _wallets.Resolve();
    _coinsController = _wallets.coins;
    _gemsController = _wallets.gems;
    // ShowButton switches just these four on and off. _btnClose is left out so that choosing an
    // offer does not hide it; SetCloseShown controls it instead.
    _buttons = {_btnAds, _btnBuy, _btnFree, _btnGetReward};
    if (Engine::Button* b = _btnClose.Get()) b->onClick += Engine::Delegate<>(this, &HPWheelOfFortune::Hide);
    if (Engine::Button* b = _btnAds.Get()) b->onClick += Engine::Delegate<>(this, &HPWheelOfFortune::OnAds);
    if (Engine::Button* b = _btnBuy.Get()) b->onClick += Engine::Delegate<>(this, &HPWheelOfFortune::OnBuy);
    if (Engine::Button* b = _btnFree.Get()) b->onClick += Engine::Delegate<>(this, &HPWheelOfFortune::OnFree);
    if (Engine::Button* b = _btnGetReward.Get()) b->onClick += Engine::Delegate<>(this, &HPWheelOfFortune::OnGetReward);
    if (RouletteControl* wheel = _rouletteControll.Get())
        wheel->OnEnd += Engine::Delegate<int>(this, &HPWheelOfFortune::OnEnd);
    if (PlayReward* reward = _playReward.Get()) {
        // A placement name that is already set is kept; the default fills in only an empty one.
        if (reward->nameRewardVideo.empty()) reward->nameRewardVideo = kPlacement;
        // An advert spin starts from this event and not from the button press, and passes the same
        // isClosing and _pending checks as a free spin.
        reward->PlayedEvent += Engine::Delegate<>(this, &HPWheelOfFortune::OnFree);
    }
}

void HPWheelOfFortune::OnDestroy() {
    if (RouletteControl* wheel = _rouletteControll.Get())
        wheel->OnEnd -= Engine::Delegate<int>(this, &HPWheelOfFortune::OnEnd);
}

void HPWheelOfFortune::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
    // absent, empty or wrongly typed argument ends in the same logged error, with the buttons and
    // the board left as they were.
    const WheelData* data = param && !param->empty() ? std::any_cast<WheelData>(&(*param)[0]) : nullptr;
    if (!data) {
        Engine::Log::Error("HPWheelOfFortune.Init needs a WheelData", Name());
        return;
    }
    ShowButton(data->button);
    BoardTextUpdate(data->description, data->label);
}

// Matches by substring of the object name, so more than one button can be shown if their names
// share the text. OnFree passes "None" to hide all four, which works as long as no button has that
// text in its name.
void HPWheelOfFortune::ShowButton(const std::string& name) {
    for (const Engine::Ref<Engine::Button>& ref : _buttons)
        if (Engine::Button* b = ref.Get())
            b->gameObject().SetActive(b->gameObject().Name().find(name) != std::string::npos);
}

void HPWheelOfFortune::BoardTextUpdate(const std::string& description, const std::string& label) {
    if (Engine::TextLabel* d = _description.Get()) {
        // The board is the description's parent. OnEnd switches it off after a spin, so it has to
        // be switched on again for the next offer.
        if (Engine::Transform* board = d->transform().parent()) board->gameObject().SetActive(true);
        d->SetText(description);
    }
    if (Engine::TextLabel* l = _labelInfo.Get()) {
        l->SetText(label);
        l->gameObject().SetActive(!label.empty());
    }
}

void HPWheelOfFortune::Show() {
    // OnFree, OnBuy, OnGetReward and Hide return at once while this is true, which is also its
    // initial value.
    isClosing = false;
    transform().SetAsLastSibling();  // over the HUD built after the panel
    Widget::HideHUD();
    if (Engine::GameObject* content = _content.Get()) content->SetActive(true);
    SetCloseShown(true);
    Widget::Show();
    const CastleView* castle = CastleView::instance();
    const int generate = castle ? castle->GenerateCoins() : 0;
    int k = 1;
    for (size_t i = 0; i < _fortuneData._itemsFortune.size(); ++i) {
        ItemFortuneData& prize = _fortuneData._itemsFortune[i];
        if (prize.GetRouletteRewardType() == RouletteRewardType::soft) {
            // k counts the coin prizes only, so each one is worth a step more than the last: with
            // an income of 50 they become 200, 400, 600 and so on. The product is taken in 64 bits
            // and clamped to 0 to 2,000,000,000, so it fits an int however high the income is.
            const int64_t wide = int64_t{4} * k * generate;
            const int v = static_cast<int>(std::clamp<int64_t>(wide, 0, 2'000'000'000));
            prize.SetValue(v, PriceUtils::ConvrsionMoneyText(v));
            ++k;
        }
        // Prizes and views are paired by index. A prize without a view still gets its value, since
        // RewardId can draw it all the same.
        if (i < _items.size())
            if (ItemFortune* view = _items[i].Get()) view->Set(prize);
    }
    if (RouletteControl* wheel = _rouletteControll.Get()) wheel->LayoutRim();
}

void HPWheelOfFortune::OnFree() {
    // Refuses a new spin while a drawn prize is still owed; otherwise the next draw would
    // overwrite _item and the first prize would be lost.
    if (isClosing || _pending) return;
    ShowButton("None");
    SetCloseShown(false);
    if (Engine::Animator* a = Animator(); a && a->HasController()) a->Play("Activated");
    // The draw comes before _pending is set, so whichever path sees the flag finds the prize
    // already in _item.
    const int slot = RewardId();
    _pending = true;
    if (RouletteControl* wheel = _rouletteControll.Get()) wheel->Run(slot);
}

// Returns the drawn prize's index, which serves as the wheel slot, and leaves a copy of the prize
// in _item. Because it is a copy, a later change to the prize list does not alter what is owed.
int HPWheelOfFortune::RewardId() {
    const std::vector<ItemFortuneData>& prizes = _fortuneData._itemsFortune;
    if (prizes.empty()) {
        Engine::Log::Error("The wheel of fortune has no prizes", Name());
        _item = ItemFortuneData{};
        return 0;
    }
    std::vector<float> weights;
    // One weight per prize in the same order, so the picked index can be used on the prize list
    // directly.
    for (const ItemFortuneData& p : prizes) weights.push_back(static_cast<float>(p.Chance()));
    const int index = HelperFramework::PickIndex(weights, HelperFramework::NextDouble());
    _item = prizes[static_cast<size_t>(index)];
    return index;
}

void HPWheelOfFortune::OnAds() {
    // Only starts the video; the spin follows when PlayedEvent calls OnFree.
    if (PlayReward* reward = _playReward.Get()) reward->Play();
}

void HPWheelOfFortune::OnBuy() {
    // The same test as in OnFree, made before Spend so that gems are not taken for a spin OnFree
    // would refuse.
    if (isClosing || _pending) return;
    if (!_gemsController->Spend(kSpinPrice)) {
        // The leading :: names the type, because plain UIHandler in this scope is the function
        // that returns the host.
        if (::UIHandler* host = UIHandler())
            if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
        return;
    }
    OnFree();
    const Saver* saver = Game::Data::saver;
    AnalyticsMediatorManager::SpendHard("Spin", kSpinPrice, CurrencyType::hard, kPlacement,
                                        saver ? saver->hard : _gemsController->Value());
    // The gems are gone: written at once, as the prize is when it is taken.
    Game::Data::Save();
}

void HPWheelOfFortune::OnEnd(int /*slot*/) {
    // Hide may have paid the prize while the wheel was still turning; a late end event must not
    // bring the reward button back.
    if (!_pending) return;
    ShowButton("GetReward");
    if (Engine::Animator* a = Animator(); a && a->HasController()) a->Play("Alive");
    if (Engine::TextLabel* d = _description.Get())
        if (Engine::Transform* board = d->transform().parent()) board->gameObject().SetActive(false);
}

void HPWheelOfFortune::OnGetReward() {
    if (isClosing || !_pending) return;
    // Cleared before Hide, which pays _item itself when the flag is still set; in the other order
    // the prize would be paid twice.
    _pending = false;
    GetReward(_item);
    Hide();
    OpenFeedback();
}

void HPWheelOfFortune::GetReward(const ItemFortuneData& prize) {
    Saver* saver = Game::Data::saver;
    switch (prize.GetRouletteRewardType()) {
        case RouletteRewardType::soft:
            _coinsController->Add(prize.Value());
            AnalyticsMediatorManager::CurrencyGet(kPlacement, prize.Value(), CurrencyType::other,
                                                  saver ? saver->soft : _coinsController->Value(), "main");
            break;
        case RouletteRewardType::hard:
            _gemsController->Add(prize.Value());
            AnalyticsMediatorManager::CurrencyGet(kPlacement, prize.Value(), CurrencyType::hard,
                                                  saver ? saver->hard : _gemsController->Value(), "main");
            break;
        case RouletteRewardType::chest: {
            const Chest* chest = _chestStore.Get(ChestType::Common);
            // Leaves the switch, not the method, so the save below still runs.
            if (!chest || chest->Items().empty()) break;
            const ItemRewardInChest entry = HelperFramework::RandomByChance(chest->Items());
            // The same object goes to the inventory and to the window, so the player sees exactly
            // the item that was stored.
            const ItemReward shown(entry.item, entry.durability);
            if (saver) saver->inventoryAdd(shown.ItemString());
            if (::UIHandler* host = UIHandler())
                host->CreateWindowNamed("HWChestReward",
                                        std::make_shared<ObjectArray>(ObjectArray{ChestType::Common, shown}));
            break;
        }
        case RouletteRewardType::hero:
            if (saver) saver->bonusHeroes = WickerTools::SaturatingAdd(saver->bonusHeroes, 1);
            if (CastleView* castle = CastleView::instance()) castle->UpdateBonuses();
            break;
        default:
            break;
    }
    Game::Data::Save();
}

// Opens a popup for gem and coin prizes only; a chest prize has its own window, opened in
// GetReward. It reads _item, so it has to run before another draw.
void HPWheelOfFortune::OpenFeedback() {
    ::UIHandler* host = UIHandler();
    if (!host) return;
    const RouletteRewardType type = _item.GetRouletteRewardType();
    if (type == RouletteRewardType::hard)
        host->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(ObjectArray{
                                                  FeedbackType::CURRENCY_HARD_MEDIUM,
                                                  "<sprite=\"icons_currency\" index=6> " + _item.ValueUi() + " Gems"}));
    else if (type == RouletteRewardType::soft)
        host->CreateWindowNamed("HWFeedback",
                                std::make_shared<ObjectArray>(
                                    ObjectArray{FeedbackType::CURRENCY_SOFT_MEDIUM,
                                                "<sprite=\"icons_currency\" index=4> " + _item.ValueUi() + " Coins"}));
}

void HPWheelOfFortune::Hide() {
    // Lets the closing steps, and so the coroutine below, run once per opening.
    if (isClosing) return;
    isClosing = true;
    // A prize drawn is the player's even when the panel closes before it is taken.
    if (_pending) {
        _pending = false;
        GetReward(_item);
        OpenFeedback();
    }
    Widget::Hide();
    // Waits for the current animator state less kCloseLead: a 2 second state gives 1.15 seconds,
    // while one shorter than 0.85 gives 0 and not a negative wait.
    const float length = Animator() ? Animator()->CurrentStateLength(0) : 0.f;
    StartCoroutine(AfterClose(std::max(0.f, length - kCloseLead)));
}

Engine::Routine HPWheelOfFortune::AfterClose(float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    // Done after the wait so that the content stays visible while the panel closes. The next Show
    // switches it on again.
    if (Engine::GameObject* content = _content.Get()) content->SetActive(false);
    Dispatcher::Send(HEvent::UI_HUD_OTHER_GROUP_HIDE, std::any(true));
    Dispatcher::Send(HEvent::UI_PANEL_WHEEL_OF_FORTUNE_CLOSE);
    for (HEvent e : {HEvent::UI_RIGHT_PANEL_SHOW_HIDE, HEvent::UI_OFFERS_PANEL_SHOW_HIDE,
                     HEvent::UI_LEFT_PANEL_SHOW_HIDE, HEvent::UI_BOTTOM_PANEL_SHOW_HIDE})
        Dispatcher::Send(e, std::any(true));
}

void HPWheelOfFortune::ShowHidePlayerHud(bool show) {
    if (::UIHandler* host = UIHandler())
        if (Widget* top = host->GetPanelNamed("HPLevelInfo")) {
            if (show)
                top->Show();
            else
                top->Hide();
        }
}

// Only OnFree passes false and only Show passes true, so after a spin the close button stays
// hidden until the next opening.
void HPWheelOfFortune::SetCloseShown(bool on) {
    if (Engine::Button* b = _btnClose.Get()) b->gameObject().SetActive(on);
}
