#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Authored resources by path below the data folder. The root is, in order:
// $WICKER_DATA_DIR, <exe dir>/../share/wicker/data, <exe dir>/../../data,
// <exe dir>/../data, then the source tree's data/. A path is relative, uses "/",
// and cannot leave the root (absolute paths, "..", backslashes and links that
// point outside are refused with a warning). Like the engine's resource names,
// a path may leave out the extension: "Locale_EN" finds Locale_EN.json.
class Resources {
public:
    static const std::filesystem::path& Root();
    // An empty path resolves the root again from the rules above.
    static void SetRoot(std::filesystem::path directory);

    // Text with a leading UTF-8 byte-order mark removed; nothing when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // The file a path names, when it exists inside the root.
    static std::optional<std::filesystem::path> Find(std::string_view path);

    // Extensions tried, in order, when the path as given names no file.
    static constexpr std::string_view kExtensions[] = {".json", ".txt", ".bytes", ".csv"};
};

}  // namespace Engine
