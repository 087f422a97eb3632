/*
 * Reads the authored table into plain rows, then builds the window's object tree from them. Read
 * checks the rows and works out the map's height, so Build can index zones without checks of its
 * own. Build converts authored positions to ones around the map's centre, makes the zones first,
 * and then gives each point its path, dashes and picture. The references that HWLevelsMap,
 * LevelsMap and HeroMarker use at run time are filled in on the way, so they must be set here
 * before Init runs.
 */
#include "battle/worldmap/LevelsMapBuilder.h"

#include "battle/worldmap/HWLevelsMap.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/GameDataTable.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIArmature.h"
#include "shell/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace LevelsMapBuilder {

namespace {

constexpr float kMapWidth = 1080;
// Space added above the highest zone or point.
constexpr float kTopMargin = 300;
constexpr Engine::Vector2 kPointSize{150, 150};
constexpr float kNumberSize = 64;
constexpr Engine::Vector2 kDashSize{22, 22};
constexpr float kDashSpacing = 40;
constexpr float kDashClearance = 85;  // no dashes under the point pictures
constexpr Engine::Vector2 kBannerSize{520, 130};
constexpr float kBannerY = 75;
constexpr float kMarkerScale = 120;
constexpr float kMarkerSpeed = 130;
constexpr const char* kMarkerArmature = "Hero_1H_1B_1S";
constexpr const char* kMarkerDataSet = "Adventurer";
// These two bound the enum values accepted as a zone's popup kind.
constexpr int kFirstZoneKind = static_cast<int>(FeedbackType::ZONE_START_END);
constexpr int kLastZoneKind = static_cast<int>(FeedbackType::ZONE_QUICKSAND);
const Engine::Color kOpenTint = Engine::Color::White();
const Engine::Color kLockedTint = Engine::Color::FromRgba8(0x9A, 0x9A, 0x9A);

struct ZoneRow {
    int kind = kFirstZoneKind;
    float bottom = 0, height = 0;
};
struct PointRow {
    int zone = 0;
    Engine::Vector2 at;
    std::vector<Engine::Vector2> bends;  // towards the next point
};
struct MapRows {
    std::vector<ZoneRow> zones;
    std::vector<PointRow> points;
    // Top of the highest zone or point, plus the margin once Read is done.
    float height = 0;
};

MapRows Read(std::string_view tableName) {
    MapRows rows;
    const std::optional<std::string> text = Engine::Resources::LoadText(tableName);
    if (!text) {
        Engine::Log::Error("World map table " + std::string(tableName) + " is missing", "LevelsMap");
        // Empty rows still build a window. Its animation limit is then 0, so HWLevelsMap goes
        // straight to the next level.
        return rows;
    }
    const auto table = Engine::GameDataTable::Parse(*text, "LevelsMap", std::string(tableName));
    const auto where = [&](int row) { return std::string(tableName) + ":" + std::to_string(table.RowLine(row)); };
    for (int r = 0; r < table.RowCount(); ++r) {
        const std::string& kind = table.GetString(r, "kind");
        const Engine::Vector2 at{table.GetFloat(r, "x"), table.GetFloat(r, "y")};
        if (kind == "zone") {
            ZoneRow zone{table.GetInt(r, "feedback"), table.GetFloat(r, "y"), table.GetFloat(r, "height")};
            // This only warns: the zone is still added, and its place in the list is the index
            // that points refer to.
            if (table.GetInt(r, "zone") != static_cast<int>(rows.zones.size()))
                Engine::Log::Warning(where(r) + ": zones must be listed in order", "LevelsMap");
            if (zone.kind < kFirstZoneKind || zone.kind > kLastZoneKind) {
                Engine::Log::Warning(where(r) + ": not a zone popup kind", "LevelsMap");
                // The number is later cast to FeedbackType, so a value outside the range is
                // replaced here.
                zone.kind = kFirstZoneKind;
            }
            rows.zones.push_back(zone);
            rows.height = std::max(rows.height, zone.bottom + zone.height);
        } else if (kind == "point") {
            const int zone = table.GetInt(r, "zone");
            // Build uses this number as an index into its zones without a check. A zone row
            // therefore has to stand above the points that name it.
            if (zone < 0 || zone >= static_cast<int>(rows.zones.size())) {
                Engine::Log::Warning(where(r) + ": point of an unknown zone skipped", "LevelsMap");
                continue;
            }
            rows.points.push_back({zone, at, {}});
            rows.height = std::max(rows.height, at.y);
        } else if (kind == "via" && !rows.points.empty()) {
            // A bend belongs to the latest point read; a "via" above the first point ends up in
            // the warning below.
            rows.points.back().bends.push_back(at);
        } else {
            Engine::Log::Warning(where(r) + ": unknown row kind \"" + kind + "\"", "LevelsMap");
        }
    }
    rows.height += kTopMargin;
    return rows;
}

Engine::GameObject* Centred(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos,
                            Engine::Vector2 size = {1, 1}) {
    return UiBuilder::Node(parent, name, {0.5f, 0.5f}, pos, size);
}

// Dashes every kDashSpacing along the polyline, clear of both end points.
void AddDashes(Engine::GameObject& line, const std::vector<Engine::Vector2>& way) {
    float length = 0;
    // The whole length is needed first, because the clearance at the far end is measured back from
    // it.
    for (size_t i = 1; i < way.size(); ++i) length += std::hypot(way[i].x - way[i - 1].x, way[i].y - way[i - 1].y);
    int n = 0;
    float walked = 0;
    // Distance from the start of the way to the next dash. It carries over from one segment to the
    // next, so the spacing holds round a bend.
    float next = kDashClearance;
    for (size_t i = 1; i < way.size(); ++i) {
        const Engine::Vector2 a = way[i - 1], b = way[i];
        const float segment = std::hypot(b.x - a.x, b.y - a.y);
        // A way of 300 units gets dashes at 85, 125, 165 and 205, as the limit is 215; a way
        // shorter than 170 gets none. The test for a positive segment avoids dividing by zero when
        // two positions coincide.
        while (segment > 0 && next <= walked + segment && next <= length - kDashClearance) {
            // If the first segment is 100 long and the second 200, the dash at 125 lies (125 -
            // 100) / 200 = 0.125 along the second.
            const float f = (next - walked) / segment;
            // Dashes are created from start to end because DashLine shows its children in that
            // order.
            auto* dash = UiBuilder::Picture(line, "Dash" + std::to_string(n++), "map_dash", {0.5f, 0.5f},
                                            {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, kDashSize);
            dash->raycastTarget = false;
            next += kDashSpacing;
        }
        walked += segment;
    }
}

}  // namespace

void Build(Engine::GameObject& root, std::string_view tableName) {
    using namespace UiBuilder;
    const MapRows rows = Read(tableName);
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    auto* window = root.AddComponent<HWLevelsMap>();
    // The limit follows the table, replacing the default in the header, so added points are
    // animated without a code change.
    window->_numberLastLevelHasMap = static_cast<int>(rows.points.size());

    Engine::GameObject* view = Fill(root, "Scroll");
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    // Vertical scrolling is decided later, by the second parameter of HWLevelsMap::Init.
    scroll->horizontal = false;
    view->AddComponent<Engine::RectMask2D>();
    view->AddComponent<Engine::Image>()->SetSprite("scroll_background");
    Engine::GameObject* content = Node(*view, "Map", {0.5f, 1}, {0, 0}, {kMapWidth, rows.height});
    scroll->SetContent(&Engine::RectTransform::Of(*content));
    window->_scrollRect = scroll;
    auto* map = content->AddComponent<LevelsMap>();
    window->_levelsMap = map;

    // Authored y runs from the map's bottom; children sit on its centre.
    const float half = rows.height / 2;
    // In a map 4000 high, an authored y of 500 becomes -1500.
    const auto place = [half](Engine::Vector2 p) { return Engine::Vector2{p.x, p.y - half}; };

    std::vector<LocationZone*> zones;
    for (size_t z = 0; z < rows.zones.size(); ++z) {
        const ZoneRow& row = rows.zones[z];
        // The node is placed by its centre: a zone from 0 to 1000 in a map 4000 high sits at 500 -
        // 2000 = -1500.
        Engine::GameObject* node = Centred(*content, "Zone" + std::to_string(z),
                                           {0, row.bottom + row.height / 2 - half}, {kMapWidth, row.height});
        auto* art = node->AddComponent<Engine::Image>();
        art->SetSprite("map_zone_" + std::to_string(z));
        art->raycastTarget = false;
        auto* zone = node->AddComponent<LocationZone>();
        zone->_feedbackType = static_cast<FeedbackType>(row.kind);
        zone->_art = art;
        zone->_colorW = kOpenTint;
        zone->_colorG = kLockedTint;
        Engine::GameObject* banner = Centred(*node, "Banner", {0, kBannerY}, kBannerSize);
        banner->AddComponent<Engine::CanvasGroup>();
        banner->AddComponent<Engine::Image>()->SetSprite("map_banner");
        Label(*banner, "Caption", "Locked", 56, {0.5f, 0.5f}, {0, 0}, kBannerSize);
        zone->_banner = banner;
        map->_locationZones.emplace_back(zone);
        zones.push_back(zone);
    }

    Engine::GameObject* lines = Fill(*content, "Lines");
    Engine::GameObject* points = Fill(*content, "Points");
    for (size_t i = 0; i < rows.points.size(); ++i) {
        const PointRow& row = rows.points[i];
        const std::string number = std::to_string(i + 1);
        std::vector<Engine::Vector2> way{place(row.at)};
        // The last point has nowhere to go: its way is its own position, which gives one waypoint
        // and no dashes.
        if (i + 1 < rows.points.size()) {
            for (Engine::Vector2 bend : row.bends) way.push_back(place(bend));
            way.push_back(place(rows.points[i + 1].at));
        }
        Engine::GameObject* pathNode = Centred(*lines, "Path" + number, {0, 0});
        // The waypoints become the path's children in walking order, the first one on the point
        // itself.
        for (size_t w = 0; w < way.size(); ++w) Centred(*pathNode, "Waypoint" + std::to_string(w), way[w]);
        Engine::GameObject* lineNode = Centred(*lines, "DashLine" + number, {0, 0});
        AddDashes(*lineNode, way);

        Engine::GameObject* node = Centred(*points, "LevelPoint" + number, place(row.at), kPointSize);
        auto* point = node->AddComponent<LevelPoint>();
        point->_group = node->AddComponent<Engine::CanvasGroup>();
        point->_picture = node->AddComponent<Engine::Image>();
        point->_animator = node->AddComponent<Engine::Animator>("LevelPoint");
        // LevelsMap::Init numbers the points again, zone by zone. Point rows have to run in zone
        // order for the two numberings to agree: with zones 0, 1, 0 the third row is built as 3
        // but renumbered 2.
        point->_levelNumber = Label(*node, "Number", number, kNumberSize, {0.5f, 0.5f}, {0, 0}, kPointSize);
        point->_path = pathNode->AddComponent<Path2D>();
        point->_dashLine = lineNode->AddComponent<DashLine>();
        zones[static_cast<size_t>(row.zone)]->_levelPoints.emplace_back(point);
    }

    Engine::GameObject* markerNode = Centred(*content, "HeroMarker", {0, 0});
    auto* marker = markerNode->AddComponent<HeroMarker>();
    marker->_speed = kMarkerSpeed;
    map->_heroMarker = marker;
    Engine::GameObject* figure = Centred(*markerNode, "Figure", {0, 0});
    // The size is set on the child because the path sets the marker's own x scale to 1 or -1 to
    // face it along the way.
    figure->transform().SetLocalScale({kMarkerScale, kMarkerScale, 1});
    // The data set is shared, so it is loaded only when absent, and before the figure is built
    // from it.
    if (!Engine::ArmatureFactory::Shared().HasDataSet(kMarkerDataSet))
        Engine::ArmatureFactory::Shared().LoadDataSet(kMarkerDataSet);
    marker->_armature = Engine::UIArmature::Build(kMarkerArmature, kMarkerDataSet, *figure);
    // The zone of the last row holds at least that row's point, so back() is valid.
    if (!rows.points.empty())
        if (auto* last = zones[static_cast<size_t>(rows.points.back().zone)]->_levelPoints.back().Get())
            marker->_levelPointHasMapMax = last;
}

}  // namespace LevelsMapBuilder
