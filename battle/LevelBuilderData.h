#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameDataBase;
}

// The art set a level is laid out with: sprite names of the ground, road,
// footprint and border tiles, the road gates, the boss backdrop, the huts'
// intact and destroyed looks and the prop tiles by cell text. An empty name
// is a tile or sprite that is not set.
struct LevelBuilderData {
    struct GroundTile {
        std::string _light, _dark;
    };
    struct RoadTile {
        std::string _horizontal, _vertical, _intersectionLeft, _deadlockLeft;
    };
    struct RoadFencing {
        std::string _left, _right, _up;
    };
    struct PropsData {
        std::string _props, _tile;
    };

    GroundTile _groundTile;
    std::string _woodTile;
    std::string _bordersPrefab;
    float _anchorBordersY = 0;
    RoadTile _roadTile;
    std::string _enemyBuildingTile;
    RoadFencing _roadFencing;
    std::string _artBoss;
    std::string _backgroundBossPrefab;
    std::string _hut, _hutD, _tower, _towerD;
    std::vector<PropsData> _propsData;

    // The tile of the first prop entry whose text is the whole argument; "" when none.
    const std::string& GetProps(std::string_view text) const;

    // The art set named `name` from the tables "LevelArt" (one row per set)
    // and "LevelProps" (prop tiles by set). False (logged) when the set has no row.
    static bool FromTables(Engine::GameDataBase& tables, std::string_view name, LevelBuilderData& out);
};
