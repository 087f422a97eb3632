#pragma once

#include "kit_extras/BigNum.h"
#include "platform/core/Event.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace WickerTools {

// Unbounded amounts keyed by id; every change is reported with the stored
// number and the change.
class BigNumStore {
public:
    using OnBigNumChange = Engine::Event<const BigNum&, const BigNum&>;

    OnBigNumChange e_onBigNumChange;

    // The stored number, or a new one of that id with amount 0 (not stored).
    BigNum Get(std::string_view id) const;
    bool Add(const BigNum* addMe);
    // The amount may become negative.
    bool Remove(const BigNum* removeMe);
    bool Has(const BigNum& num) const;

private:
    std::unique_ptr<std::map<std::string, BigNum, std::less<>>> m_data;
};

}  // namespace WickerTools
