#pragma once

#include <cstdint>

namespace WickerTools {

// Integer vectors of the extras' records (grid cells, ranges, progress triples).
struct Vector2Int {
    std::int32_t x = 0, y = 0;
    bool operator==(const Vector2Int&) const = default;
    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct Vector3Int {
    std::int32_t x = 0, y = 0, z = 0;
    bool operator==(const Vector3Int&) const = default;
    template <class V>
    void Visit(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

}  // namespace WickerTools
