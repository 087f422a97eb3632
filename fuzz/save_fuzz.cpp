// The "Save" record as the game reads it: into a copy, kept only when every
// field reads, then checked and asked what the game asks of it.

#include "platform/serial/JsonRecord.h"
#include "shell/Saver.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    Saver read;
    const Engine::JsonReadResult result = Engine::JsonRecord::FromJsonOverwrite(Fuzz::Text(data, size), read);
    if (!result.Ok()) return 0;
    read.Validate();
    (void)read.Inventory();
    (void)read.GetLevel("Forgery");
    (void)Engine::JsonRecord::ToJson(read);
    return 0;
}
