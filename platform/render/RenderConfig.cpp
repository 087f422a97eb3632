#include "platform/render/RenderConfig.h"

#include "platform/storage/Resources.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

// The same data root as every other reader of authored content, so an
// installed or moved game finds its pictures where it finds its tables.
std::string RenderConfig::DefaultDataDir() { return Resources::Root().string(); }

SpriteCatalogue RenderConfig::LoadSprites() const {
    SpriteCatalogue sprites;
    sprites.LoadFile(dataDir + "/sprites/sprites.csv");
    // Further sheets (world.csv, ...) in name order; a later row replaces an earlier one.
    std::vector<std::string> more;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/sprites", ec))
        if (entry.path().extension() == ".csv" && entry.path().filename() != "sprites.csv")
            more.push_back(entry.path().string());
    std::sort(more.begin(), more.end());
    for (const std::string& file : more) sprites.LoadFile(file);
    return sprites;
}

FontCatalogue RenderConfig::LoadFonts() const {
    std::vector<std::string> dirs{dataDir + "/fonts"};
    dirs.insert(dirs.end(), fontDirs.begin(), fontDirs.end());
    FontCatalogue fonts(std::move(dirs));
    fonts.LoadFile(dataDir + "/fonts/fonts.csv");
    return fonts;
}

}  // namespace Engine
