// The password fields of the settings files: the plain password, as Latin-1 bytes in a zeroed
// 20-byte buffer, with its first 16 bytes AES-256 encrypted under a fixed key, written as 40
// upper-case hex digits. Bytes 16 to 19 stay plain, so characters 17 to 20 show in the last eight
// digits; the camera decodes the field the same way.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "aes256_block.h"

namespace korvi::settings {

inline constexpr size_t kPasswordFieldBytes = 20;

// 29 printable ASCII characters and three zero bytes. Cards in the field carry passwords encoded
// with this key: it must never change.
Aes256Key BuildCipherKey();

// "1".."9" give 1..9, "A".."F" and "a".."f" give 10..15, every other character gives 0.
uint8_t HexPairToByte(char high, char low);

// 40 hex digits for a UTF-8 password. Characters outside Latin-1 become '?'; the password ends at
// a NUL character and at 20 bytes, the most the field holds. Nothing only if the cipher fails.
std::optional<std::string> EncodePassword(std::string_view text);

// The UTF-8 password a field holds. A field shorter than 40 digits reads as if padded with "0";
// anything past 40 is ignored. Nothing only if the cipher fails.
std::optional<std::string> DecodePassword(std::string_view field);

}  // namespace korvi::settings
