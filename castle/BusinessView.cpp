/*
 * Pays out a stored castle income once, plain, doubled or tripled, and then hides its panel. Awake
 * finds the wallets, the window host and the business manager; Open keeps the amount that the
 * claim methods multiply. The claims meet in Pay, which credits the coins, reports them, restarts
 * the passive income, saves and shows the gain. Open must come before a claim, since the claims
 * read the amount it stored.
 */
#include "castle/BusinessView.h"

#include "castle/BusinessManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/SceneContext.h"
#include "platform/text/CompositeFormat.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"

void BusinessView::Awake() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    _uiHandler = runtime.FindObjectOfType<::UIHandler>();
    if (auto* context = runtime.FindObjectOfType<Engine::SceneContext>()) {
        if (!_coinsController) _coinsController = context->Container().TryResolve<CoinsController>();
        if (!_gemsController) _gemsController = context->Container().TryResolve<GemsController>();
    }
    // A wallet that was set beforehand or found in the container is kept. Otherwise the view owns
    // a new one, and the raw pointer stays valid as long as the view does.
    if (!_coinsController) _coinsController = (_ownCoins = std::make_unique<CoinsController>()).get();
    if (!_gemsController) _gemsController = (_ownGems = std::make_unique<GemsController>()).get();
    if (!businessManager) businessManager = runtime.FindObjectOfType<BusinessManager>();
}

void BusinessView::Open(int coins, bool isLongAgo) {
    gameObject().SetActive(true);
    if (Engine::TextLabel* text = BusinessText.Get())
        text->SetText(Engine::CompositeFormat::Format("Your castle has earned <#ffd400>{0}</color><sprite=0>", coins));
    _coins = coins;
    _isLongAgo = isLongAgo;
}

void BusinessView::Pay(int coins) {
    _coinsController->Add(coins);
    const Saver* saver = Game::Data::saver;
    // Reported after the coins are added, so the total already includes this payment.
    AnalyticsMediatorManager::CurrencyGet("WelcomeBack", coins, CurrencyType::other,
                                          saver ? saver->soft : _coinsController->Value(), "main");
    if (BusinessManager* business = businessManager.Get()) business->ResretTimerPassiveProfit(true);
    Game::Data::Save();
    Close();
    ShowCoins(coins);
}

void BusinessView::Claim() { Pay(_coins); }

void BusinessView::ClaimX2() { Pay(2 * _coins); }

void BusinessView::ClaimX3() {
    // When the gems do not cover the price, the shop is shown instead. Nothing is paid, and the
    // panel stays open with its amount kept for another claim.
    if (!_gemsController->Spend(kX3Price)) {
        if (::UIHandler* host = _uiHandler.Get())
            if (Widget* shop = host->GetPanelNamed("HPShop")) shop->Show();
        return;
    }
    const Saver* saver = Game::Data::saver;
    AnalyticsMediatorManager::SpendHard("X3", kX3Price, CurrencyType::hard, "WelcomeBack",
                                        saver ? saver->hard : _gemsController->Value());
    // With 200 coins offered, this pays 600, where Claim pays 200 and ClaimX2 pays 400.
    Pay(3 * _coins);
}

void BusinessView::ShowCoins(int count) {
    if (::UIHandler* host = _uiHandler.Get())
        host->CreateWindowNamed(
            "HWFeedback",
            std::make_shared<ObjectArray>(
                ObjectArray{FeedbackType::CURRENCY_SOFT_MEDIUM,
                            Engine::CompositeFormat::Format("<sprite=\"icons_currency\" index=4> {0} Coins", count)}));
}

void BusinessView::Close() { gameObject().SetActive(false); }
