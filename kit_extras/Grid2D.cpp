/*
 * Converts between cells and world points and records in each covered cell which object lies
 * there. Cells are stored column by column, and Cell does no bounds check, so IsValidGridPos has
 * to pass before it is used. Placing and removing read the object's own gridPosition and
 * sizeInCells, which must therefore be set before SetGridObject and stay unchanged until removal.
 * The searches build on the same cell lookups and skip cells that are taken or outside.
 */
#include "kit_extras/Grid2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/text/Rounding.h"

#include <algorithm>

namespace WickerTools {

// Moves the object and remembers the place, but enters it in no grid; that takes SetGridObject.
void GridObject::SetPos(Engine::Vector3 a_newWorldPosition, Vector2Int a_newGridPosition) {
    worldPosition = a_newWorldPosition;
    gridPosition = a_newGridPosition;
    transform().SetPosition(worldPosition);
}

// Returns the transform to the last stored position after it was moved by other means.
void GridObject::ResetPos() { transform().SetPosition(worldPosition); }

// Negative sizes become zero, which gives a grid without cells. The offset is computed in the
// body, once the sizes and the cell size are set.
Grid2D::Grid2D(int width, int height, float mCellSize)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_cellSize(mCellSize) {
    m_originOffset = CalculateOriginOffset();
    m_cells.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
}

// The offset is the centre of cell (0, 0). Four cells of size 2 give 2 * 0.5 * (1 - 4) = -3, so
// the centres lie at -3, -1, 1 and 3, evenly around the origin.
Engine::Vector2 Grid2D::CalculateOriginOffset() const {
    return {m_cellSize * 0.5f * static_cast<float>(1 - m_width), m_cellSize * 0.5f * static_cast<float>(1 - m_height)};
}

bool Grid2D::IsValidGridPos(int a_x, int a_y) const {
    const auto x = static_cast<float>(a_x), y = static_cast<float>(a_y);
    // The limits apply besides the grid's size: in a grid wider than 1000 cells, columns from 1000
    // on are not valid.
    return x >= m_limits[0] && x <= m_limits[1] && y >= m_limits[2] && y <= m_limits[3] && a_x >= 0 && a_y >= 0 &&
           a_x < m_width && a_y < m_height;
}

Engine::Vector2 Grid2D::GetWorldPosition(int a_x, int a_y, bool& o_validFlag) const {
    // The position is computed for invalid cells too. DrawDebugGrid needs this for corners one
    // past the last cell.
    o_validFlag = IsValidGridPos(a_x, a_y);
    return {m_cellSize * static_cast<float>(a_x) + m_originOffset.x,
            m_cellSize * static_cast<float>(a_y) + m_originOffset.y};
}

Vector2Int Grid2D::GetGridPosition(Engine::Vector2 p, bool& o_validFlag) const {
    const auto x =
        static_cast<int>(Engine::RoundHalfToEven(static_cast<double>((p.x - m_originOffset.x) / m_cellSize)));
    const auto y =
        static_cast<int>(Engine::RoundHalfToEven(static_cast<double>((p.y - m_originOffset.y) / m_cellSize)));
    o_validFlag = IsValidGridPos(x, y);
    return o_validFlag ? Vector2Int{x, y} : NON_VALID_GRID_POS;
}

// Cells already taken are overwritten without notice, so callers that care ask AreCellsFree first.
bool Grid2D::SetGridObject(GridObject* o) {
    if (!o || !IsValidGridPos(o->gridPosition)) return false;
    // An object without width covers nothing and counts as placed.
    if (o->sizeInCells.x <= 0) return true;
    for (int i = 0; i < o->sizeInCells.x; ++i)
        for (int j = 0; j < o->sizeInCells.y; ++j)
            if (!IsValidGridPos(o->gridPosition.x + i, o->gridPosition.y + j)) return false;
    for (int i = 0; i < o->sizeInCells.x; ++i)
        for (int j = 0; j < o->sizeInCells.y; ++j) Cell(o->gridPosition.x + i, o->gridPosition.y + j).Reset(o);
    return true;
}

GridObject* Grid2D::GetGridObject(int a_x, int a_y) const {
    return IsValidGridPos(a_x, a_y) ? Cell(a_x, a_y).Get() : nullptr;
}

bool Grid2D::IsCellFree(Vector2Int cell) const { return IsValidGridPos(cell) && !Cell(cell.x, cell.y).Get(); }

// An area outside the grid is not free; one of zero size is.
bool Grid2D::AreCellsFree(Vector2Int pos, Vector2Int size) const {
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j)
            if (!IsCellFree({pos.x + i, pos.y + j})) return false;
    return true;
}

// Any covered cell will do, not just the lowest. The cells to clear come from the object's current
// position and size, so giving it a new grid position through SetPos before removal would leave
// the old cells filled.
GridObject* Grid2D::RemoveObjectFromGrid(Vector2Int cell) {
    GridObject* o = GetGridObject(cell);
    if (!o || o->isStatic) return nullptr;
    for (int i = 0; i < o->sizeInCells.x; ++i)
        for (int j = 0; j < o->sizeInCells.y; ++j)
            if (IsValidGridPos(o->gridPosition.x + i, o->gridPosition.y + j))
                Cell(o->gridPosition.x + i, o->gridPosition.y + j).Reset();
    return o;
}

// The cell may be taken.
Vector2Int Grid2D::GetRndPos() const { return {Engine::Random::Range(0, m_width), Engine::Random::Range(0, m_height)}; }

Vector2Int Grid2D::GetNearestFreeCell(Engine::Vector2 p, bool diagonal, int depth) const {
    bool valid = false;
    const Vector2Int c = GetGridPosition(p, valid);
    if (!valid) return NON_VALID_GRID_POS;
    std::vector<Vector2Int> candidates;
    for (int i = 0; i <= depth; ++i)
        for (int j = 0; j <= depth; ++j) {
            // For i = j = 0 this is the start cell itself. Depth 1 with diagonals covers the 3 x 3
            // block around it. Repeats and cells outside the grid do no harm, as
            // GetNearestFromList skips the latter and keeps the first of equals.
            candidates.insert(candidates.end(), {{c.x - i, c.y}, {c.x + i, c.y}, {c.x, c.y + j}, {c.x, c.y - j}});
            if (diagonal)
                candidates.insert(candidates.end(),
                                  {{c.x - i, c.y + j}, {c.x + i, c.y + j}, {c.x - i, c.y - j}, {c.x + i, c.y - j}});
        }
    return GetNearestFromList(p, &candidates);
}

Vector2Int Grid2D::GetNearestFromList(Engine::Vector2 p, const std::vector<Vector2Int>* cells) const {
    if (!cells || cells->empty()) return NON_VALID_GRID_POS;
    Vector2Int best = NON_VALID_GRID_POS;
    float bestDist = 999999.f;
    for (const Vector2Int& cell : *cells) {
        if (!IsCellFree(cell)) continue;
        bool valid = false;
        const Engine::Vector2 w = GetWorldPosition(cell, valid);
        // Squared distances are enough for comparing. The starting bound of 999999 is squared as
        // well, so cells about 1000 units away or more are not found.
        const float d = (w.x - p.x) * (w.x - p.x) + (w.y - p.y) * (w.y - p.y);
        // The strict comparison lets the first of equally near cells win. From the centre of a
        // taken cell, GetNearestFreeCell thus prefers the cell above to those below, left and
        // right.
        if (d < bestDist) {
            best = cell;
            bestDist = d;
        }
    }
    return best;
}

std::vector<Vector2Int> Grid2D::GetObjectOccupiedCells(Vector2Int a_position) const {
    std::vector<Vector2Int> out;
    const GridObject* o = GetGridObject(a_position);
    if (!o) return out;
    for (int i = 0; i < o->sizeInCells.x; ++i)
        for (int j = 0; j < o->sizeInCells.y; ++j) out.push_back({o->gridPosition.x + i, o->gridPosition.y + j});
    return out;
}

std::vector<Engine::Vector3> Grid2D::GetObjectOccupiedCellsWorldPos(Engine::Vector3 a_position) const {
    std::vector<Engine::Vector3> out;
    bool valid = false;
    // A point outside gives NON_VALID_GRID_POS, for which the lookup below returns no cells. z
    // plays no part.
    const Vector2Int cell = GetGridPosition({a_position.x, a_position.y}, valid);
    for (const Vector2Int& c : GetObjectOccupiedCells(cell)) {
        bool v = false;
        out.emplace_back(GetWorldPosition(c, v));
    }
    return out;
}

std::vector<Grid2D::DebugLine> Grid2D::DrawDebugGrid() const {
    std::vector<DebugLine> lines;
    const Engine::Vector2 half{m_cellSize * 0.5f, m_cellSize * 0.5f};
    // Shifts a cell's centre to its lower left corner. With x or y one past the end, this gives
    // the grid's outer border.
    auto corner = [&](int x, int y) {
        bool valid = false;
        return GetWorldPosition(x, y, valid) - half;
    };
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y) {
            if (IsValidGridPos(x, y + 1)) lines.push_back({corner(x, y), corner(x, y + 1)});
            if (IsValidGridPos(x + 1, y)) lines.push_back({corner(x, y), corner(x + 1, y)});
        }
    lines.push_back({corner(0, m_height), corner(m_width, m_height)});
    lines.push_back({corner(m_width, 0), corner(m_width, m_height)});
    return lines;
}

}  // namespace WickerTools
