// Scrambled preference values: unscrambled with the install key, then read
// into each record the game keeps that way. The same records stored in the
// clear are read too, as the readers accept both.

#include "kit/ObjectJson.h"
#include "kit/XOREncryption.h"
#include "kit_extras/Quest.h"
#include "kit_extras/Stats.h"
#include "services/AFAttributionSetup.h"

#include "fuzz/FuzzInput.h"

#include <optional>
#include <string>

namespace {

template <class T>
void Read(std::string_view text) {
    T value{};
    std::string error;
    if (WickerTools::ObjectJson::Deserialize(text, value, &error)) (void)WickerTools::ObjectJson::Serialize(value);
}

void ReadAll(std::string_view text) {
    Read<int>(text);
    Read<std::string>(text);
    Read<std::optional<WickerTools::StatsData>>(text);
    Read<WickerTools::QuestsSaveData>(text);
    Read<ICDVariants>(text);
    Read<ROFData>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    ReadAll(text);
    std::string error;
    if (const std::optional<std::string> plain = XOREncryption::Decrypt(text, "fuzz-install-key", &error))
        ReadAll(*plain);
    return 0;
}
