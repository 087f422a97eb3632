#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace Engine {

class TextLabel;

// A pick-one-of-many control. A click opens the list of options below it,
// on top of everything in its canvas, with a blocker behind it that closes
// the list when tapped; picking an option sets the value (onValueChanged when
// it changes), closes the list and selects the dropdown again. Subclasses
// override the click and the selection notice to add their own behaviour.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };
    std::vector<OptionData> options;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    Event<int> onValueChanged;

    TextLabel* captionText() const { return caption_.Get(); }
    void SetCaptionText(TextLabel* t);
    void RefreshShownValue();

    // Look of the list.
    Sprite listSprite = "panel";
    Sprite itemSprite = "white";
    float itemHeight = 96;
    float itemFontSize = 40;

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.IsValid(); }
    GameObject* ListObject() const { return list_.Get(); }
    // What a tap on the option's row does.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDisable() override;

private:
    // Takes the open list and its blocker down.
    void DestroyList();

    int value_ = 0;
    Ref<TextLabel> caption_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace Engine
