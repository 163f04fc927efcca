// Conversion between the program's UTF-8 text and the 8-bit Latin-1 characters that the password
// field is encoded from.
#pragma once
#include <string>
#include <string_view>

namespace korvi::settings {

// One byte per character; a character outside Latin-1, and each byte that is not part of a valid
// UTF-8 sequence, becomes '?'.
std::string Utf8ToLatin1(std::string_view utf8);

std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace korvi::settings
