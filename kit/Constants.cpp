/*
 * Maps language values to their code names and back through one shared table, so both directions
 * agree.
 */
#include "kit/Constants.h"

#include "platform/core/EnumNames.h"

namespace WickerTools {

namespace {

const Engine::EnumNames<Constants::ELang>& LangNames() {
    using L = Constants::ELang;
    // Built on the first call and kept, so it is ready even for callers that run during static
    // initialisation.
    static const Engine::EnumNames<L> kNames{
        {L::NONE, "NONE"}, {L::EN, "EN"}, {L::RU, "RU"}, {L::TR, "TR"}, {L::ES, "ES"}, {L::PT, "PT"}, {L::ID, "ID"},
        {L::FR, "FR"},     {L::JA, "JA"}, {L::IT, "IT"}, {L::DE, "DE"}, {L::HI, "HI"}, {L::ZH, "ZH"}, {L::KO, "KO"},
    };
    return kNames;
}

}  // namespace

std::string Constants::LangName(ELang lang) { return LangNames().Name(lang); }

std::optional<Constants::ELang> Constants::LangFromName(std::string_view name) { return LangNames().Parse(name); }

}  // namespace WickerTools
