#include "castle/CoinsView.h"

#include "shell/PriceUtils.h"

void CoinsView::Start() {
    if (!_coinsTxt) _coinsTxt = GetComponent<Engine::TextLabel>();
}

void CoinsView::Set(int scorePoints) {
    Points = scorePoints;
    if (!_coinsTxt) _coinsTxt = GetComponent<Engine::TextLabel>();  // a wallet may write before the view starts
    if (_coinsTxt) _coinsTxt->SetText(PriceUtils::ConvrsionMoneyText(scorePoints));
}
