#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// The persistent data folder: saves, preferences and settings files live here.
// Default $XDG_DATA_HOME/wicker, else ~/.local/share/wicker; Set() overrides it
// (tests, a portable install). The folder is created when first asked for.
class DataPath {
public:
    static std::filesystem::path Get();
    // Get() as text without a trailing separator, for names that begin with "/".
    static std::string Text();
    // An empty path returns to the default.
    static void Set(std::filesystem::path directory);
    static std::filesystem::path Default();
};

}  // namespace Engine
