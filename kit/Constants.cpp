#include "kit/Constants.h"

namespace WickerTools {

std::string Constants::LangName(ELang lang) {
    const auto index = static_cast<int>(lang);
    if (index < 0 || index >= static_cast<int>(kLangNames.size())) return std::to_string(index);
    return std::string(kLangNames[static_cast<size_t>(index)]);
}

std::optional<Constants::ELang> Constants::LangFromName(std::string_view name) {
    for (size_t i = 0; i < kLangNames.size(); ++i)
        if (kLangNames[i] == name) return static_cast<ELang>(i);
    return std::nullopt;
}

}  // namespace WickerTools
