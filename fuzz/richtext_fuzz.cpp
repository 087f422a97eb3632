// Rich text of labels (locale texts reach it): tags, inline sprites, sizes.

#include "platform/ui/RichText.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::RichText rich = Engine::RichText::Parse(text, true);
    for (const Engine::RichRun& run : rich.runs) (void)run.Size(24);
    (void)Engine::RichText::Parse(text, false);
    (void)Engine::RichText::StripTags(text);
    return 0;
}
