#pragma once

#include "castle/BuildingSkinsData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "shell/Saver.h"
#include "shell/ui/Widget.h"

#include <string>

// The skins window of one castle-screen building, opened with [building id,
// its skin entry]: three rows (the basic look owned from the start, two bought
// once with gems); buying or choosing one stores it as the slot's `selected`
// and has the castle screen redraw the building and close the windows.
class HWBuildingSkins : public Widget {
public:
    Engine::Ref<Engine::Button> _btnClose;
    std::string _item;  // row template
    Engine::Ref<Engine::GameObject> _parent;

    const SavedSlot* Slot() const { return _slot; }
    bool IsClosing() const { return _closing; }

    using Widget::Show;
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;

    void UpdateUI();
    void Buy(int index);
    void Select(int index);

private:
    SavedSlot* _slot = nullptr;
    const BuildingSkinsData::Building* _building = nullptr;
    std::string _slotName;
    bool _closing = false;
};
