#pragma once

#include <cstdint>

// The payload of UI_VFX_CURRENCY: which counter of the top panel plays its
// fly effect.
enum class VfxCurrencyType : int32_t { SOFT = 0, HARD = 1 };
