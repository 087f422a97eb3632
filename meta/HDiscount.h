#pragma once

#include "meta/ShopData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <string>

// The discount badge of a shop card: hidden for 0 % or less, else the
// percentage, behind an optional prefix in the badge's style.
class HDiscount : public Engine::Component {
public:
    DiscountType _type = DiscountType::TOP;
    std::string _prefix;
    Engine::Ref<Engine::TextLabel> _sale;

    void Set(int discount);
};
