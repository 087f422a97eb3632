/*
 * Empties and fills the item grids. Clear can be followed by AddCell in the same frame, because
 * old cells are hidden before they are destroyed.
 */
#include "items/ItemGrid.h"

#include "items/ItemCell.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ItemGrid {

void Clear(Engine::GameObject* parent) {
    if (!parent) return;
    Engine::Transform& t = parent->transform();
    // Going backwards keeps the remaining indexes valid even if a child leaves the list.
    for (int i = t.childCount(); i-- > 0;) {
        Engine::GameObject& cell = t.GetChild(i)->gameObject();
        cell.SetActive(false);
        Engine::Object::Destroy(&cell);
    }
}

ItemCell* AddCell(Engine::GameObject* parent, const std::string& cellTemplate) {
    if (!parent) return nullptr;
    Engine::GameObject* go = Engine::Runtime::Current().Instantiate(cellTemplate, &parent->transform());
    ItemCell* cell = go ? go->GetComponent<ItemCell>() : nullptr;
    // Also reached when the template gave no object at all.
    if (!cell) Engine::Log::Error("Item cell template " + cellTemplate + " has no ItemCell");
    return cell;
}

Engine::GameObject* AddEmpty(Engine::GameObject* parent, const std::string& emptyTemplate) {
    return parent ? Engine::Runtime::Current().Instantiate(emptyTemplate, &parent->transform()) : nullptr;
}

}  // namespace ItemGrid
