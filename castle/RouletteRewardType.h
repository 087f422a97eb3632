#pragma once

#include <cstdint>

// The kind of a reward. The reward display pays rewards of these kinds, so the
// kinds live with it; the quests, the wheel and the daily prizes name them too.
enum class RouletteRewardType : int32_t { soft = 0, hard = 1, chest = 2, hero = 3, item = 4, mana = 5 };
