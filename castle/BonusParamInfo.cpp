/*
 * Fills a stat cell: a positive arrow shows up and the raised background, a negative one down,
 * zero neither.
 */
#include "castle/BonusParamInfo.h"

#include <string>

void BonusParamInfo::Init(int value, int arrow) {
    if (_value) _value->SetText(value == 0 ? "--" : std::to_string(value));
    if (_up) _up->SetActive(arrow > 0);
    if (_down) _down->SetActive(arrow < 0);
    if (auto* picture = GetComponent<Engine::Image>()) picture->SetSprite(arrow > 0 ? _backUp : _backSame);
}
