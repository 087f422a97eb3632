#pragma once

#include "platform/core/Component.h"

struct LevelBuilderData;

enum class HutType { HUT = 0, TOWER = 1, NONE = 2 };

// The look of a hut template by kind: the art set gives huts and towers their
// intact sprite and the ruin sprite shown once emptied.
class HutStyle : public Engine::Component {
public:
    HutType _type = HutType::HUT;

    void Set(const LevelBuilderData& builderData);
};
