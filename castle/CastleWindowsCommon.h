#pragma once

#include "shell/Dispatcher.h"
#include "shell/Saver.h"

#include <string>
#include <string_view>

class CoinsController;
class IBuildingValues;
class UIHandler;

// What the building windows share: the save's slots and coins, the scene's
// coin wallet and the building formatters, and the price text of a buy button.
namespace CastleWindowsCommon {

// The saved slot of that name; nullptr when there is none (or no save).
SavedSlot* Slot(std::string_view name);
// The saved coins (0 without a save).
int SavedCoins();
// The saved level of the slot "Castle", 0 when there is none.
int CastleLevel();
// The coin wallet of the scene's container; nullptr outside a level scene.
CoinsController* SceneCoins();
// The formatter CastleView registered for the building; nullptr when none.
const IBuildingValues* Formatter(std::string_view building);
// "1.5K <sprite=0>" when affordable, "1.5K <sprite=4>" when not.
std::string PriceText(int price, bool affordable);
// The argument at index i when it is a T; nullptr otherwise.
template <class T>
const T* Arg(const ObjectArrayPtr& param, size_t i) {
    if (!param || i >= param->size()) return nullptr;
    return std::any_cast<T>(&(*param)[i]);
}
// Shows the scene's gem shop panel, at its top or at a category; nothing when
// the scene has none.
void ShowShop(UIHandler* host, const ObjectArrayPtr& category = nullptr);
// Opens the inventory over all items on its forge page.
void OpenForge(UIHandler* host);
// Opens the hero training window on a class ("Warrior", "Archer").
void OpenTraining(UIHandler* host, const std::string& className);

}  // namespace CastleWindowsCommon
