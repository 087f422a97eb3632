#pragma once

#include "platform/render/FontCatalogue.h"
#include "platform/render/SpriteCatalogue.h"

#include <string>
#include <vector>

namespace Engine {

// What a renderer is built with: its logical size, the window title, and
// where its catalogues come from (dataDir/sprites/sprites.csv, then the
// other .csv files of dataDir/sprites in name order, and
// dataDir/fonts/fonts.csv; relative font files are looked up in
// dataDir/fonts, then in fontDirs).
struct RenderConfig {
    int width = 540;
    int height = 960;
    std::string title = "Wicker";
    std::string dataDir = DefaultDataDir();
    std::vector<std::string> fontDirs = {"/usr/share/fonts/truetype/dejavu"};

    // The source tree's data folder.
    static std::string DefaultDataDir();

    // Catalogues as configured; a missing file is logged and leaves them empty.
    SpriteCatalogue LoadSprites() const;
    FontCatalogue LoadFonts() const;
};

}  // namespace Engine
