// A locale file: read as the game reads it, then each text used as the
// format it is (ids fill in numbers and names).

#include "kit/Locale.h"
#include "kit/ObjectJson.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/NumberCulture.h"

#include "fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    WickerTools::LocaleData locale;
    if (!WickerTools::ObjectJson::Deserialize(Fuzz::Text(data, size), locale)) return 0;
    for (const WickerTools::LocaleEntry& entry : locale.data) {
        const Engine::FormatArg args[] = {Engine::FormatArg(12345), Engine::FormatArg(std::string("Lvl")),
                                          Engine::FormatArg(2.5)};
        (void)Engine::CompositeFormat::TryFormatList(Engine::NumberCulture::Invariant(), entry.localeString, args);
    }
    return 0;
}
