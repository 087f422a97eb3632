#pragma once

// What every fuzz target shares: the libFuzzer entry points and the input as
// text or bytes. The targets quiet the log once, so a run spends its time in
// the readers rather than printing what they refuse.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) { return {data, size}; }

// Log echo off, once per process.
void Quiet();

}  // namespace Fuzz
