// The texts of a recording's row, shared by the window's lists and korvi-tool list, and the
// order of the rows. File names are bytes on Linux and need not be UTF-8: the name shown has
// U+FFFD in place of each byte that is not, while the path keeps every byte (EscapedPath).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace korvi::catalogue {

// True when every byte is below 0x80: the names a camera writes, which need no decoding.
bool IsAscii(std::string_view text);

// The name as shown: valid UTF-8, U+FFFD for each byte that does not decode.
std::string DisplayName(std::string_view name);

// The rows' order: the shown name's first 511 UTF-16 code units, compared by code unit value.
std::u16string SortKey(std::string_view name);

// A path in UTF-16 that gives its bytes back: each byte that is not UTF-8 becomes a lone low
// surrogate U+DC80 + (byte - 0x80), which no UTF-8 text decodes to.
std::u16string EscapedPath(std::string_view path);
std::string UnescapedPath(std::u16string_view text);

// "Data": the last-write day in local time, "YY.MM.DD".
std::string DateText(std::int64_t modified);
// "Size": KiB rounded down, "1234,567" from a thousand on.
std::string SizeText(std::uint64_t bytes);
// "Full Date": the last-write time in seconds since 1970.
std::string FullDateText(std::int64_t modified);

}  // namespace korvi::catalogue
