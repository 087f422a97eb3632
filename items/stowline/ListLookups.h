#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace Stowline::Lookups {

// Shared lookups over authored lists of pointers; nullptr when nothing matches.
template <class T>
T* At(const std::vector<T*>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}
template <class T, class Field>
T* First(const std::vector<T*>& list, Field T::*field, const auto& value) {
    for (T* e : list)
        if (e && e->*field == value) return e;
    return nullptr;
}
// Insertion sort by id: whole entries move, equal ids keep their order.
template <class T>
std::vector<T*>& SortById(std::vector<T*>& list) {
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && list[j] && list[j - 1] && list[j]->id < list[j - 1]->id; --j)
            std::swap(list[j], list[j - 1]);
    return list;
}

}  // namespace Stowline::Lookups
