#pragma once

#include "items/stowline/Recipe.h"

#include <string_view>
#include <vector>

namespace Stowline {

// An authored list of recipes and pattern recipes. Lookups answer nullptr
// when nothing matches or an index lies outside the list.
class RecipeGroup {
public:
    std::vector<Recipe*> recipesList;
    std::vector<PatternRecipe*> receipePatternsList;
    std::string strId;
    int id = 0;

    Recipe* GetRecipeAtIndex(int index) const;
    Recipe* GetRecipeWithName(std::string_view key) const;
    Recipe* GetRecipeWithID(int recipeId) const;
    std::vector<Recipe*>& OrderRecipeById() { return RecipeInsertionSort(recipesList); }
    static std::vector<Recipe*>& RecipeInsertionSort(std::vector<Recipe*>& inputArray);

    PatternRecipe* GetRecipePatternAtIndex(int index) const;
    PatternRecipe* GetRecipePatternWithKey(std::string_view key) const;
    PatternRecipe* GetRecipePatternWithID(int recipeId) const;
    std::vector<PatternRecipe*>& OrderRecipePatternById() { return RecipePatternInsertionSort(receipePatternsList); }
    static std::vector<PatternRecipe*>& RecipePatternInsertionSort(std::vector<PatternRecipe*>& inputArray);
};

}  // namespace Stowline
