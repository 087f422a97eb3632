/*
 * Turns text into scrambled Base64 and back through one in-place XOR step, which serves both
 * directions because XOR with the same bytes undoes itself. Encrypt scrambles before encoding;
 * Decrypt decodes first, then unscrambles.
 */
#include "kit/XOREncryption.h"

#include "kit/Base64.h"
#include "platform/serial/Utf8.h"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string XOREncryption::Encrypt(std::string_view value, std::string_view key) {
    const auto valueBytes = Bytes(value);
    std::vector<std::uint8_t> bytes(valueBytes.begin(), valueBytes.end());
    return WickerTools::Base64::Encode(Encode(bytes, Bytes(key)));
}

std::optional<std::string> XOREncryption::Decrypt(std::string_view value, std::string_view key, std::string* error) {
    auto bytes = WickerTools::Base64::Decode(value, error);
    if (!bytes) return std::nullopt;
    // A wrong key is not noticed here: it yields other bytes, which Repair then makes valid UTF-8.
    Encode(*bytes, Bytes(key));
    return Engine::Utf8::Repair(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::vector<std::uint8_t>& XOREncryption::Encode(std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t> key) {
    // Without this, key[0] would be read from an empty span.
    if (key.empty()) return bytes;
    size_t p = 0;
    for (auto& b : bytes) {
        b ^= key[p];
        if (++p == key.size()) p = 0;
    }
    return bytes;
}
