#pragma once

#include "platform/core/GameObject.h"

#include <string>

class ItemCell;

// The cell plumbing the inventory and the forge grids share: clearing a
// grid and adding cells from the cell templates.
namespace ItemGrid {

// At least this many places show, padded with empty cells.
inline constexpr int kMinPlaces = 30;

// Hides every cell at once and destroys it at the end of the frame, last first.
void Clear(Engine::GameObject* parent);
// A copy of the filled-cell template under parent; nullptr (logged) without an ItemCell.
ItemCell* AddCell(Engine::GameObject* parent, const std::string& cellTemplate);
Engine::GameObject* AddEmpty(Engine::GameObject* parent, const std::string& emptyTemplate);

}  // namespace ItemGrid
