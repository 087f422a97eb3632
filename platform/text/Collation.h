#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Culture-aware text order (the root collation: case and accents weigh less
// than letters, punctuation less than letters), as the game's sorted lists
// use. UTF-8 in; ill-formed input compares after well-formed by bytes.
class Collation {
public:
    // <0, 0 or >0, like strcmp.
    static int Compare(std::string_view a, std::string_view b);
    static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
    static void Sort(std::vector<std::string>& items);
};

}  // namespace Engine
