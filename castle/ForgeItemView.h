#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// The item forge's display: mirrors the forge's six-hour fill every frame
// (the running mark while it fills, the collect mark once an item is ready;
// both hidden while nothing fills), and a tap takes the item.
class ForgeItemView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _coinGenerator;
    Engine::Ref<Engine::GameObject> _timer, _coin;

    void Update() override;
    void Get();
};
