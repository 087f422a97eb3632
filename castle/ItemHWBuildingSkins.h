#pragma once

#include "castle/BuildingSkinsData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/HButton.h"

#include <functional>
#include <memory>
#include <vector>

enum class ItemBSState { LOCK = 0, UNLOCK = 1, SELECT = 2 };

// One row of the skins window: the skin's picture and description, and by
// its state a buy button with the gem price (locked), a select button
// (owned), or the check mark (in use).
class ItemHWBuildingSkins : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _icon;
    std::vector<Engine::Color> _colorsIcon;  // 0: locked, 1: otherwise
    std::vector<std::shared_ptr<Engine::Material>> _materialIcon;
    Engine::Ref<Engine::TextLabel> _description;
    Engine::Ref<Engine::Image> _cell;
    Engine::Sprite _cellDark, _cellLight;
    Engine::Ref<Engine::Image> _frame;
    Engine::Sprite _frameDark, _frameLight;
    Engine::Ref<HButton> _btnBuy;
    Engine::Ref<Engine::Button> _btnSelect;
    Engine::Ref<Engine::GameObject> _lock, _selectCheck;

    ItemBSState State() const { return _state; }

    void Init(const BuildingSkinsData::BuildingSkin& skin, ItemBSState itemBSState, std::function<void()> OnBuy,
              std::function<void()> OnSelect);
    void ChangeState(ItemBSState state);

private:
    ItemBSState _state = ItemBSState::LOCK;
};
