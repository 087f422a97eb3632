/*
 * Answers recipe and pattern lookups by index, key or id and sorts either list by id, handing all
 * the work to the shared Lookups templates.
 */
#include "items/stowline/RecipeGroup.h"

#include "items/stowline/ListLookups.h"

namespace Stowline {

using Lookups::At;
using Lookups::SortById;

Recipe* RecipeGroup::GetRecipeAtIndex(int index) const { return At(recipesList, index); }
// Scans from the front and skips null entries; with duplicate keys the earliest recipe wins.
Recipe* RecipeGroup::GetRecipeWithName(std::string_view key) const {
    return Lookups::First(recipesList, &Recipe::key, key);
}
Recipe* RecipeGroup::GetRecipeWithID(int recipeId) const { return Lookups::First(recipesList, &Recipe::id, recipeId); }
// Sorts in place and returns the same vector. A null entry stays put and nothing moves past it:
// ids 5, null, 2 keep that order.
std::vector<Recipe*>& RecipeGroup::RecipeInsertionSort(std::vector<Recipe*>& inputArray) {
    return SortById(inputArray);
}
PatternRecipe* RecipeGroup::GetRecipePatternAtIndex(int index) const { return At(receipePatternsList, index); }
PatternRecipe* RecipeGroup::GetRecipePatternWithKey(std::string_view key) const {
    return Lookups::First(receipePatternsList, &PatternRecipe::key, key);
}
PatternRecipe* RecipeGroup::GetRecipePatternWithID(int recipeId) const {
    return Lookups::First(receipePatternsList, &PatternRecipe::id, recipeId);
}
std::vector<PatternRecipe*>& RecipeGroup::RecipePatternInsertionSort(std::vector<PatternRecipe*>& inputArray) {
    return SortById(inputArray);
}

}  // namespace Stowline
