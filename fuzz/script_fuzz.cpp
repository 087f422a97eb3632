// The runner's script files and, line by line, its control commands.

#include "app/Script.h"

#include "fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::string text(Fuzz::Text(data, size));
    (void)ParseScript(text);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        (void)ParseControlLine(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
