#pragma once

#include <cstdint>

// The kinds of boost the shop sells and the HUD's boost tickets use; the
// hero plays each kind's effect. It lives with the hero, the lowest folder
// that reads it.
enum class BoostType : int32_t { MEDICAL = 0, ATTACK_POTION = 1, HP_POTION = 2 };
