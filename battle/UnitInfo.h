#pragma once

#include "platform/core/Component.h"

#include <string>

// The name plate of a tappable map object (hut, building, chest): what it is
// and the argument its window opens with.
class UnitInfo : public Engine::Component {
public:
    std::string unitName;
    std::string primaryText;
};
