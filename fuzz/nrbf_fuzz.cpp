// The .NET binary settings files, "DataVersion.dat" and "GameConfigs.dat".

#include "shell/DataManager.h"

#include "fuzz/FuzzInput.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Quiet();
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    // Both readers get the same bytes, as the input does not say which file it is. Whatever reads
    // is written back, so the writer meets every accepted value.
    if (const auto version = DataManager::ReadDataVersion(bytes, error)) (void)DataManager::ToBytes(*version);
    if (const auto configs = DataManager::ReadGameConfigurations(bytes, error)) (void)DataManager::ToBytes(*configs);
    return 0;
}
