#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace Engine {

class TextLabel;

// A one-line text entry. A click focuses it; while focused it takes typed
// keys from the engine input (letters, digits, Space, Backspace, Return ends
// the edit). The text shows in the text label, the placeholder while empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    int characterLimit = 0;  // 0: none
    ContentType contentType = ContentType::Standard;

    TextLabel* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(TextLabel* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField() { focused_ = true; }
    void DeactivateInputField();
    // Types one key by its engine name ("A", "7", "Space", "Backspace", "Return").
    void ProcessKey(std::string_view key);

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void Update() override;

private:
    bool Accepts(char c) const;
    void Set(std::string text, bool notify);
    void Show();
    std::string text_;
    Ref<TextLabel> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace Engine
