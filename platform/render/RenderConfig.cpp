#include "platform/render/RenderConfig.h"

namespace Engine {

std::string RenderConfig::DefaultDataDir() {
#ifdef WICKER_SOURCE_DIR
    return std::string(WICKER_SOURCE_DIR) + "/data";
#else
    return "data";
#endif
}

SpriteCatalogue RenderConfig::LoadSprites() const {
    SpriteCatalogue sprites;
    sprites.LoadFile(dataDir + "/sprites/sprites.csv");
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
