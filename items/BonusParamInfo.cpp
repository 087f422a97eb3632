/*
 * Fills whichever of its parts are set with a stat value and its arrow; equal and lower values
 * share the _backSame picture.
 */
#include "items/BonusParamInfo.h"

#include <string>

void BonusParamInfo::Init(int value, int arrow) {
    if (auto* v = _value.Get()) v->SetText(value == 0 ? std::string("--") : std::to_string(value));
    if (auto* u = _up.Get()) u->SetActive(arrow > 0);
    if (auto* d = _down.Get()) d->SetActive(arrow < 0);
    if (auto* img = GetComponent<Engine::Image>()) img->SetSprite(arrow > 0 ? _backUp : _backSame);
}
