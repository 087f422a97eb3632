#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameDataTable;

struct FontFace {
    std::string name;
    std::string file;   // full path of the TTF; empty when it was not found
    bool bold = false;  // embolden the face when drawing
};

// Font names the game uses ("Grobold SDF", "LiberationSans SDF", ...) to TTF
// files, from CSV files with the columns name,file,bold. Relative files are
// looked up in the search folders in order. The row named "default" is the
// fallback: Resolve() answers an unknown name (or one whose file is missing)
// with it and logs once per name; an empty name is the default, silently.
class FontCatalogue {
public:
    static constexpr std::string_view kDefaultName = "default";

    explicit FontCatalogue(std::vector<std::string> searchDirs = {});

    // False (logged) when the file cannot be read.
    bool LoadFile(const std::string& path);
    void LoadText(std::string_view csv, std::string_view sourceName);

    void Add(FontFace face);
    const FontFace* Find(std::string_view name) const;
    const FontFace& Resolve(std::string_view name) const;
    // Full path of `file` (absolute, or found in a search folder); "" if none.
    std::string Locate(const std::string& file) const;

private:
    void LoadRows(const GameDataTable& table);

    std::vector<std::string> searchDirs_;
    std::map<std::string, FontFace, std::less<>> faces_;
    mutable std::map<std::string, bool, std::less<>> reported_;
};

}  // namespace Engine
