#pragma once

#include "platform/ui/Image.h"

#include <string>
#include <vector>

// The skins of the castle-screen buildings (authored): per building id, three
// looks whose index is the saved slot's `selected`; index 0 is the basic look.
class BuildingSkinsData {
public:
    struct BuildingSkin {
        int level = 0;  // not read
        std::string description;
        Engine::Sprite sprite;
        int price = 0;  // gems
    };
    struct Building {
        std::string id;
        std::vector<BuildingSkin> skins;
    };

    const std::vector<Building>& Buildings() const { return _buildings; }
    std::vector<Building> _buildings;
};
