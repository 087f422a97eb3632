/*
 * Copies the castle model's coin cycle onto a set of widgets every frame and passes a tap on to
 * the model. It keeps no state of its own, and each widget is optional.
 */
#include "castle/CastleCoinsView.h"

#include "castle/CastleHooks.h"
#include "castle/CastleView.h"

#include <string>

void CastleCoinsView::Update() {
    const CastleView* castle = CastleView::instance();
    // Without a castle the widgets keep what they last showed.
    if (!castle) return;
    if (_timer) _timer->SetActive(castle->timer);
    if (_coin) _coin->SetActive(castle->coin);
    if (_coinGenerator) {
        _coinGenerator->SetFillAmount(castle->coinGenerator);
        _coinGenerator->SetSprite(castle->IsReduced() ? _spriteFillMult : _spriteFillNormal);
    }
    if (_fireFillMult) _fireFillMult->SetActive(castle->IsReduced());
    // Nothing until the first cycle has stored coins.
    if (_coinAccumulated)
        _coinAccumulated->SetText(castle->coinAccumulated > 0 ? std::to_string(castle->coinAccumulated) : "");
}

void CastleCoinsView::GetCoin() {
    if (CastleView* castle = CastleView::instance()) castle->GetCoin();
    // The tutorial hook runs after the collection and even when there is no castle.
    if (CastleHooks::Get().tutorGetCoins) CastleHooks::Get().tutorGetCoins();
    if (_coinHand) _coinHand->SetActive(false);
}
