#pragma once

class UIHandler;
namespace Engine {
class Runtime;
}

// The item windows' templates: "HWInventory" (with the forge page),
// "HWItemInfo", and the grid cells "ItemCell" and "ItemEmpty".
void RegisterItemTemplates(Engine::Runtime& runtime);
// Lists the item windows among a window host's templates.
void AddItemWindows(UIHandler& host);
// The item objects of a level scene: the grade backgrounds and the equip
// hints' rules.
void AddItemSceneObjects();
