/*
 * Turns key names into edits of a one-line text and keeps the label and placeholder in step with
 * it. Typed keys and SetText share Set, which filters the characters, stores the result, refreshes
 * the display and then raises onValueChanged. Focus gates the keys: a click sets it, and Return or
 * losing the selection clears it and raises onEndEdit once.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Input.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <cctype>

namespace Engine {

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
    std::string clean;
    for (char c : text)
        if (Accepts(c) && (characterLimit <= 0 || static_cast<int>(clean.size()) < characterLimit)) clean += c;
    // Rejected characters are dropped one by one, so "1a2" becomes "12" for an integer field; if
    // nothing changed in the end, no event is raised.
    if (clean == text_) return;
    text_ = std::move(clean);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char c) const {
    const auto u = static_cast<unsigned char>(c);
    switch (contentType) {
        case ContentType::IntegerNumber:
            return std::isdigit(u) || c == '-';
        case ContentType::DecimalNumber:
            return std::isdigit(u) || c == '-' || c == '.';
        case ContentType::Alphanumeric:
            return std::isalnum(u) != 0;
        default:
            return c != '\n' && c != '\r';
    }
}

void InputField::SetTextComponent(TextLabel* t) {
    textComponent_ = t;
    Show();
}
void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Show();
}

void InputField::Show() {
    if (auto* t = textComponent_.Get()) t->SetText(text_);
    if (auto* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls this again returns at once and onEndEdit
    // is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::ProcessKey(std::string_view key) {
    if (!focused_ || !IsInteractable()) return;
    if (key == "Backspace") {
        if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
    } else if (key == "Return" || key == "Enter") {
        DeactivateInputField();
    } else if (key == "Space") {
        SetText(text_ + ' ');
    } else if (key.size() == 1) {
        char c = key[0];
        // Keys are named by upper-case letters; they are typed as lower case.
        if (std::isalpha(static_cast<unsigned char>(c)))
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SetText(text_ + c);
    }
}

void InputField::OnPointerClick(PointerEventData& /*e*/) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    static const std::array<std::string, 3> kNamed{"Backspace", "Return", "Space"};
    // Return is handled before the letters and clears the focus, so ProcessKey ignores letters
    // pressed in the same frame.
    for (const auto& k : kNamed)
        if (Input::GetKeyDown(k)) ProcessKey(k);
    for (char c = 'A'; c <= 'Z'; ++c)
        if (Input::GetKeyDown(std::string(1, c))) ProcessKey(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c)
        if (Input::GetKeyDown(std::string(1, c))) ProcessKey(std::string(1, c));
}

}  // namespace Engine
