/*
 * Shows text on a label found through a cached reference. The id is kept apart from the shown
 * text, so UpdateText can look it up again in whichever locale it is given. SetSid and SetText
 * mark the component initialised, which stops a later Start from taking the label's text as the
 * id.
 */
#include "kit/LocaleText.h"

#include "kit/Locale.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"

namespace WickerTools {

Engine::TextLabel* LocaleText::Label() {
    if (!m_label.IsValid()) m_label.Reset(gameObject().GetComponent<Engine::TextLabel>());
    return m_label.Get();
}

void LocaleText::Start() {
    if (m_initialized) return;
    // Without a label nothing is marked, so another call of Start can still pick up the id.
    if (Engine::TextLabel* label = Label()) {
        m_sid = label->text();
        m_initialized = true;
        Show(Locale::GetText(m_sid));
    }
}

void LocaleText::SetSid(std::string a_sid) {
    m_sid = std::move(a_sid);
    m_initialized = true;
    Show(Locale::GetText(m_sid));
}

void LocaleText::UpdateText(const Locale& a_locale) { Show(a_locale.Get(m_sid)); }

void LocaleText::SetText(std::string a_newText, std::string a_sid) {
    m_sid = std::move(a_sid);
    m_initialized = true;
    Show(std::move(a_newText));
}

void LocaleText::Show(std::string text) {
    Engine::TextLabel* label = Label();
    if (!label) return;
    if (checkForNewLine) {
        std::string broken;
        broken.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            // Only a backslash followed by a capital N counts: "a\Nb" becomes three characters,
            // while "\n" or a final backslash is copied as it is.
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'N') {
                broken.push_back('\n');
                ++i;
            } else {
                broken.push_back(text[i]);
            }
        }
        text = std::move(broken);
    }
    label->SetText(std::move(text));
}

}  // namespace WickerTools
