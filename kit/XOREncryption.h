#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Repeating-key XOR over UTF-8 bytes, wrapped in Base64. This is scrambling,
// not encryption: it only keeps stored values from being read or edited at a
// glance, and anyone holding the key text reverses it.
class XOREncryption {
public:
    static std::string Encrypt(std::string_view value, std::string_view key);
    // The UTF-8 text of the unscrambled bytes (ill-formed sequences become
    // U+FFFD); nothing for invalid Base64, with the reason in `error`.
    static std::optional<std::string> Decrypt(std::string_view value, std::string_view key,
                                              std::string* error = nullptr);

private:
    // XORs bytes[i] with key[i mod key size] in place; an empty key leaves the bytes as they are.
    static std::vector<std::uint8_t>& Encode(std::vector<std::uint8_t>& bytes, std::span<const std::uint8_t> key);
};
