#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <string>

// One cell of an item grid (inventory, forge, hero card): the grade
// background, the item picture and the stack's count; a tap runs the
// callback given to Init.
class ItemCell : public Engine::Component {
public:
    std::function<void()> onClick;
    Engine::Ref<Engine::Button> _click;
    Engine::Ref<Engine::Image> _back;
    Engine::Ref<Engine::Image> _item;
    Engine::Ref<Engine::TextLabel> _count;
    Engine::Ref<Engine::GameObject> _selected;
    Engine::Color _grey = Engine::Color::FromRgba8(0x80, 0x80, 0x80);

    void Init(const Engine::Sprite& back, const Engine::Sprite& item, int count, std::function<void()> click);
    // Shows the pictures and the text; the cell's own click action is cleared.
    void Init(const Engine::Sprite& back, const Engine::Sprite& item, const std::string& count);
    void GreyScale();
    void Selected(bool selected);

    void OnDestroy() override;

private:
    void Click();
    void Show(const Engine::Sprite& back, const Engine::Sprite& item, const std::string& count);
    bool _listening = false;
};
