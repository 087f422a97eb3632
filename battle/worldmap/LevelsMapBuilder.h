#pragma once

#include <string_view>

namespace Engine {
class GameObject;
}

// The world map window's template "HWLevelsMap": zones, points, paths and
// dotted lines read from the authored map table (default "map/LevelsMap").
// Rows: "zone" (index in order, reward-popup kind, bottom y, height), "point"
// (zone, x, y) in level order, "via" (x, y: a bend of the path from the
// point before to the point after). Map units are canvas units, x from the
// map's centre line, y from its bottom.
namespace LevelsMapBuilder {

void Build(Engine::GameObject& root, std::string_view table = "map/LevelsMap");

}  // namespace LevelsMapBuilder
