#pragma once

#include <cstdint>
#include <string>

namespace WickerTools::Wicker {

// The library's typed amount: a (type, id) pair with an amount and an
// optional maximum (0 or less: none). The currency of loot-box, quest,
// trophy-road and achievement rewards.
struct Item {
    std::string type;
    std::string id;
    std::int32_t amount = 0;
    std::int32_t max = 0;

    Item() = default;
    Item(std::string a_type, std::string a_id, std::int32_t a_amount, std::int32_t a_max)
        : type(std::move(a_type)), id(std::move(a_id)), amount(a_amount), max(a_max) {}
    // Copy of the given item; all defaults for none.
    static Item CopyOf(const Item* other) { return other ? *other : Item{}; }

    std::string TypeIDPair() const { return type + "_" + id; }
    std::string ToString() const;

    // a's type and id; amounts and maxima added or subtracted.
    Item operator+(const Item& b) const { return {type, id, amount + b.amount, max + b.max}; }
    Item operator-(const Item& b) const { return {type, id, amount - b.amount, max - b.max}; }
    bool operator==(const Item&) const = default;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("id", id);
        v("amount", amount);
        v("max", max);
    }
};

}  // namespace WickerTools::Wicker
