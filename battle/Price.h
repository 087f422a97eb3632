#pragma once

#include "platform/core/Component.h"

// The price of a tower of the older tower-defence flow; nothing reads it.
class Price : public Engine::Component {
public:
    int price = 0;
};
