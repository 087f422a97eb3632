#pragma once

#include "kit_extras/VectorInt.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace WickerTools {

// An object placed on a grid: the cells it covers from its lowest cell.
class GridObject : public Engine::Component {
public:
    Vector2Int sizeInCells{1, 1};
    Vector2Int gridPosition;
    Engine::Vector3 worldPosition;
    bool isStatic = false;

    void SetPos(Engine::Vector3 a_newWorldPosition, Vector2Int a_newGridPosition);
    void ResetPos();
};

// A Width x Height grid of square cells centred on the world origin. Objects
// may cover several cells; placing checks every covered cell first and
// writes nothing when one lies outside.
class Grid2D {
public:
    static constexpr Vector2Int NON_VALID_GRID_POS{-99999, -99999};

    Grid2D(int width, int height, float mCellSize);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    bool IsValidGridPos(int a_x, int a_y) const;
    bool IsValidGridPos(Vector2Int cell) const { return IsValidGridPos(cell.x, cell.y); }
    Engine::Vector2 GetWorldPosition(int a_x, int a_y, bool& o_validFlag) const;
    Engine::Vector2 GetWorldPosition(Vector2Int cell, bool& o_validFlag) const {
        return GetWorldPosition(cell.x, cell.y, o_validFlag);
    }
    // The nearest cell, halves to even; NON_VALID_GRID_POS outside the grid.
    Vector2Int GetGridPosition(Engine::Vector2 a_worldPosition, bool& o_validFlag) const;
    bool SetGridObject(GridObject* a_placeObject);
    GridObject* GetGridObject(int a_x, int a_y) const;
    GridObject* GetGridObject(Vector2Int cell) const { return GetGridObject(cell.x, cell.y); }
    bool IsCellFree(Vector2Int cell) const;
    bool AreCellsFree(Vector2Int a_gridPosition, Vector2Int a_size) const;
    // Clears every cell of the object in that cell; static objects stay.
    GridObject* RemoveObjectFromGrid(Vector2Int cell);
    Vector2Int GetRndPos() const;
    Vector2Int GetNearestFreeCell(Engine::Vector2 a_worldPosition, bool a_includeDiagonalCells,
                                  int a_searchDepth) const;
    Vector2Int GetNearestFromList(Engine::Vector2 a_worldPosition,
                                  const std::vector<Vector2Int>* a_gridPositions) const;
    std::vector<Vector2Int> GetObjectOccupiedCells(Vector2Int a_position) const;
    std::vector<Engine::Vector3> GetObjectOccupiedCellsWorldPos(Engine::Vector3 a_position) const;

    // The cell borders as debug lines: each cell's left edge when the cell
    // above it is valid, its lower edge when the cell to its right is valid,
    // then the grid's top and right borders. The engine has no debug-line
    // pass, so the lines are handed to whatever draws them.
    struct DebugLine {
        Engine::Vector2 from, to;
    };
    std::vector<DebugLine> DrawDebugGrid() const;

private:
    Engine::Vector2 CalculateOriginOffset() const;
    Engine::Ref<GridObject>& Cell(int x, int y) { return m_cells[static_cast<size_t>(x * m_height + y)]; }
    const Engine::Ref<GridObject>& Cell(int x, int y) const { return m_cells[static_cast<size_t>(x * m_height + y)]; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Engine::Ref<GridObject>> m_cells;
    float m_cellSize = 1;
    Engine::Vector2 m_originOffset;
    float m_limits[4] = {-999, 999, -999, 999};
};

}  // namespace WickerTools
