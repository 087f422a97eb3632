#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Every file read and replace of the project goes through here. Nothing
// throws: a failure gives nothing and, when asked for, the reason ("is a
// directory", the system's error text). Only regular files are read.
class FileIO {
public:
    // At most maxBytes from the start of the file.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(
        const std::filesystem::path& file, std::string* error = nullptr,
        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string* error = nullptr);

    // Writes <file>.tmp, flushes it to disk and renames it over the file, so
    // a crash leaves the old file or the new one, never half of one.
    static bool WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                std::string* error = nullptr);

    // Whether anything stands at the path (a dangling link too); never throws.
    static bool Exists(const std::filesystem::path& path);

    // Renames a damaged file to <file>.bad-<UTC time of the device clock>,
    // with a counter when that name (or one of its sidecars) is taken; the
    // sidecars that exist (<file><suffix>) follow it. Returns the new name, or
    // empty when the file could not be renamed.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error = nullptr,
                                           std::initializer_list<const char*> sidecars = {});
};

}  // namespace Engine
