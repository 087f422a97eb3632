#pragma once

#include "items/Item.h"

#include <string>
#include <vector>

namespace Stowline {

// Columns (x) and rows (y) of a crafting grid or pattern.
struct GridSize {
    int x = 0, y = 0;
};

// Factors in any arrangement of the grid give the products.
struct Recipe {
    int numberOfFactors = 0;
    std::vector<Item*> factors;
    std::vector<int> amountFactors;
    int numberOfProducts = 0;  // not read: the product arrays count
    std::vector<Item*> products;
    std::vector<int> amountProducts;
    int id = 0;
    std::string key;
};

// Items cell by cell in a block (gridSize x columns, y rows) that may sit
// anywhere in a larger grid; nullptr cells need an empty grid cell.
struct PatternRecipe {
    int numberOfFactors = 0;
    std::vector<Item*> factors;
    int numberOfProducts = 0;
    std::vector<Item*> products;
    std::vector<int> amountProducts;
    GridSize gridSize;
    std::vector<Item*> pattern;
    std::vector<int> amountPattern;
    int id = 0;
    std::string key;
};

}  // namespace Stowline
