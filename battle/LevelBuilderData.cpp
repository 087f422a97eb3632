/*
 * Copies one art set out of two tables into a plain struct and answers prop lookups on it.
 * FromTables takes the single values from the first "LevelArt" row of the set, then gathers the
 * set's "LevelProps" rows in table order, and GetProps searches that list front to back, so an
 * earlier duplicate wins.
 */
#include "battle/LevelBuilderData.h"

#include "platform/core/Log.h"
#include "platform/storage/GameDataBase.h"

const std::string& LevelBuilderData::GetProps(std::string_view text) const {
    // Static because the function returns a reference, which must stay valid after a miss.
    static const std::string none;
    for (const PropsData& p : _propsData)
        if (p._props == text) return p._tile;
    return none;
}

bool LevelBuilderData::FromTables(Engine::GameDataBase& tables, std::string_view name, LevelBuilderData& out) {
    const Engine::GameDataTable& art = tables.Table("LevelArt");
    int row = -1;
    for (int r = 0; r < art.RowCount() && row < 0; ++r)
        if (art.GetString(r, "ArtSet") == name) row = r;
    if (row < 0) {
        Engine::Log::Error("Level art set not found: " + std::string(name));
        return false;
    }
    auto text = [&](std::string_view field) { return art.GetOptionalString(row, field); };
    // Emptied only once the row is found: a missing set leaves the caller's data as it was, and a
    // reused struct does not keep old props, which are appended below.
    out = {};
    out._groundTile = {text("GroundLight"), text("GroundDark")};
    out._woodTile = text("Wood");
    out._bordersPrefab = text("Borders");
    out._anchorBordersY = art.HasField("AnchorBordersY") ? art.GetFloat(row, "AnchorBordersY") : 0.f;
    out._roadTile = {text("RoadHorizontal"), text("RoadVertical"), text("RoadIntersectionLeft"),
                     text("RoadDeadlockLeft")};
    out._enemyBuildingTile = text("EnemyBuilding");
    out._roadFencing = {text("FenceLeft"), text("FenceRight"), text("FenceUp")};
    out._artBoss = text("ArtBoss");
    out._backgroundBossPrefab = text("BackgroundBoss");
    out._hut = text("Hut");
    out._hutD = text("HutD");
    out._tower = text("Tower");
    out._towerD = text("TowerD");
    const Engine::GameDataTable& props = tables.Table("LevelProps");
    for (int r = 0; r < props.RowCount(); ++r)
        if (props.GetString(r, "ArtSet") == name)
            out._propsData.push_back({props.GetString(r, "Props"), props.GetString(r, "Tile")});
    return true;
}
