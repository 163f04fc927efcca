// Encoding and decoding of the password fields of the settings files.
#include "password_cipher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "latin1_text.h"

namespace korvi::settings {

namespace {

using PasswordBuffer = std::array<uint8_t, kPasswordFieldBytes>;

// Only the first 16 of the 20 bytes pass through the cipher; bytes 16 to 19 are left as they are,
// and the buffer changes only when the cipher succeeds.
bool TransformHead(PasswordBuffer& buffer, bool encrypt)
{
    AesBlock block;
    std::copy_n(buffer.begin(), block.size(), block.begin());
    const Aes256Key key = BuildCipherKey();
    if (!(encrypt ? EncryptAes256Block(key, block) : DecryptAes256Block(key, block)))
        return false;
    std::copy(block.begin(), block.end(), buffer.begin());
    return true;
}

}  // namespace

Aes256Key BuildCipherKey()
{
    static constexpr char kPrintable[] = "Vgl7#KORVI!kx1+kx2@pcm.cfg-9z";
    static_assert(sizeof kPrintable - 1 == 29);
    // The key's first 29 bytes come from the literal without its terminating NUL; the last three
    // stay zero from the value initialisation.
    Aes256Key key{};
    std::memcpy(key.data(), kPrintable, 29);
    return key;
}

uint8_t HexPairToByte(char high, char low)
{
    const auto nibble = [](char c) -> uint8_t {
        if (c >= '1' && c <= '9')
            return static_cast<uint8_t>(c - '0');
        if (c >= 'A' && c <= 'F')
            return static_cast<uint8_t>(c - 'A' + 10);
        if (c >= 'a' && c <= 'f')
            return static_cast<uint8_t>(c - 'a' + 10);
        return 0;
    };
    return static_cast<uint8_t>(nibble(high) << 4 | nibble(low));
}

std::optional<std::string> EncodePassword(std::string_view text)
{
    std::string bytes = Utf8ToLatin1(text);
    // find gives npos when there is no NUL, so the smallest of the three is the NUL's position,
    // the length, or 20; a 25-byte password keeps its first 20 bytes, and the zeroed buffer pads a
    // shorter one.
    bytes.resize(std::min({bytes.find('\0'), bytes.size(), kPasswordFieldBytes}));
    PasswordBuffer buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    if (!TransformHead(buffer, true))
        return std::nullopt;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * buffer.size());
    for (const uint8_t byte : buffer) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::optional<std::string> DecodePassword(std::string_view field)
{
    const std::string chars = Utf8ToLatin1(field);
    // Each non-ASCII character became '?', which reads as digit 0, and digits past the end read as
    // "0", so a 10-digit field fills 5 bytes and leaves 15 zero before decryption.
    const auto at = [&](size_t i) { return i < chars.size() ? chars[i] : '0'; };
    PasswordBuffer buffer{};
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = HexPairToByte(at(2 * i), at(2 * i + 1));
    if (!TransformHead(buffer, false))
        return std::nullopt;
    const auto end = std::find(buffer.begin(), buffer.end(), uint8_t{0});
    return Latin1ToUtf8(std::string(buffer.begin(), end));
}

}  // namespace korvi::settings
