#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}

namespace WickerTools {

class Locale;

// Shows the localised text of a string id on the text label of its object.
// A label whose id was never set takes its authored text as the id when the
// component starts. With checkForNewLine, "\N" in a shown text becomes a line
// break.
class LocaleText : public Engine::Component {
public:
    bool checkForNewLine = false;

    void Start() override;
    void SetSid(std::string a_sid);
    virtual void UpdateText(const Locale& a_locale);
    virtual void SetText(std::string a_newText, std::string a_sid);
    const std::string& Sid() const { return m_sid; }

private:
    Engine::TextLabel* Label();
    void Show(std::string text);

    std::string m_sid;
    Engine::Ref<Engine::TextLabel> m_label;
    bool m_initialized = false;
};

}  // namespace WickerTools
