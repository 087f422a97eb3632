#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The world's sorting layers in drawing order (the first is drawn first).
// Read on first use from data/render/sorting_layers.csv (one field, `name`,
// one layer a row). "Default" is always a layer; a missing file leaves only
// it. An unknown name sorts as "Default" and is logged once.
class SortingLayers {
public:
    static int IndexOf(std::string_view name);
    static int DefaultIndex();
    static const std::vector<std::string>& Names();

    // Replaces the layers (authored loading, tests); "Default" is added at the
    // end when missing. Bumps Version().
    static void Set(std::vector<std::string> names);
    // False (logged) when the file cannot be read; the layers then stay.
    static bool LoadFile(const std::string& path);
    // Changes whenever the layers are replaced, so cached indices can tell.
    static int Version();
};

}  // namespace Engine
