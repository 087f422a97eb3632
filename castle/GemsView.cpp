#include "castle/GemsView.h"

#include "shell/PriceUtils.h"

void GemsView::Start() {
    if (!_gemsTxt) _gemsTxt = GetComponent<Engine::TextLabel>();
}

void GemsView::Set(int scorePoints) {
    Points = scorePoints;
    if (!_gemsTxt) _gemsTxt = GetComponent<Engine::TextLabel>();  // a wallet may write before the view starts
    if (_gemsTxt) _gemsTxt->SetText(PriceUtils::ConvrsionMoneyText(scorePoints));
}
