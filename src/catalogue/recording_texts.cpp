/*
 * Turns file-name bytes into a row's texts and sort key. DecodeUtf8 splits the bytes into
 * well-formed code points and stray bytes. DisplayName, SortKey and EscapedPath differ only in
 * what they append for a stray byte: U+FFFD, or an escape that keeps the byte. UnescapedPath
 * reverses EscapedPath, and the date and size texts are built digit by digit.
 */
#include "catalogue/recording_texts.h"

#include <ctime>

namespace korvi::catalogue {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kSortedUnits = 511;

// Calls onCodePoint for each well-formed UTF-8 sequence and onByte for each byte that starts
// none (overlong forms, surrogates and values past U+10FFFF are not well-formed).
template <typename CodePoint, typename Byte>
void DecodeUtf8(std::string_view text, CodePoint onCodePoint, Byte onByte)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        }
        // A lead that fits no branch (a bare continuation byte, 0xC0, 0xC1, 0xF5-0xFF) leaves
        // length 0 and is a stray byte. So is a sequence cut off by the end of the text.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // The minimum rejects overlong forms, e.g. E0 80 80 decodes to 0, below 0x800; F4 90 80 80
        // gives 0x110000, past the limit.
        valid = valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            onCodePoint(value);
            i += length;
        } else {
            onByte(lead);
            // Only the lead is consumed on failure, so each following byte is tried again: a
            // trailing E2 82 yields two stray bytes, E2 and then 82.
            ++i;
        }
    }
}

// Expects c at most 0x10FFFF; every caller passes a decoded value, U+FFFD, a rebuilt surrogate
// pair or a non-surrogate UTF-16 unit.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // E.g. U+1F600 becomes 0xF600 here, then the units D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Rows are made by the thousand: no printf here.
void AppendTwoDigits(std::string& text, int value)
{
    // The extra % 10 keeps the text at two characters even for values past 99; negative values are
    // not handled.
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

bool LocalTime(std::int64_t time, std::tm& local)
{
    const std::time_t t = static_cast<std::time_t>(time);
    return localtime_r(&t, &local) != nullptr;
}

}  // namespace

bool IsAscii(std::string_view text)
{
    // ORs every byte together, so the top bit survives when any byte has it; an empty text counts
    // as ASCII.
    unsigned char bits = 0;
    for (char c : text)
        bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

std::string DisplayName(std::string_view name)
{
    std::string shown;
    // Only a first guess: each stray byte grows to the three bytes of U+FFFD.
    shown.reserve(name.size());
    DecodeUtf8(
        name, [&](char32_t c) { AppendUtf8(shown, c); }, [&](unsigned char) { AppendUtf8(shown, kReplacement); });
    return shown;
}

std::u16string SortKey(std::string_view name)
{
    std::u16string key;
    key.reserve(name.size());
    DecodeUtf8(
        name, [&](char32_t c) { AppendUtf16(key, c); }, [&](unsigned char) { AppendUtf16(key, kReplacement); });
    // The cut matches the scan's ASCII shortcut, which compares the first 511 bytes of two ASCII
    // names.
    if (key.size() > kSortedUnits)
        key.resize(kSortedUnits);
    return key;
}

std::u16string EscapedPath(std::string_view path)
{
    std::u16string text;
    text.reserve(path.size());
    DecodeUtf8(
        path, [&](char32_t c) { AppendUtf16(text, c); },
        [&](unsigned char byte) { text += static_cast<char16_t>(0xDC00 + byte); });
    return text;
}

std::string UnescapedPath(std::u16string_view text)
{
    std::string path;
    path.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Only U+DC80-U+DCFF are escapes, because stray bytes are always 0x80 or more; e.g. 0xDCE9
        // gives back the byte 0xE9.
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            path += static_cast<char>(unit - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            AppendUtf8(path, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(path, kReplacement);  // a lone surrogate no escaping made
        } else {
            AppendUtf8(path, unit);
        }
    }
    return path;
}

std::string DateText(std::int64_t modified)
{
    std::tm local{};
    if (!LocalTime(modified, local))
        return {};
    std::string text;
    // Two-digit year, e.g. 2023 gives "23".
    AppendTwoDigits(text, (local.tm_year + 1900) % 100);
    text += '.';
    AppendTwoDigits(text, local.tm_mon + 1);
    text += '.';
    AppendTwoDigits(text, local.tm_mday);
    return text;
}

std::string SizeText(std::uint64_t bytes)
{
    const std::uint64_t kib = bytes / 1024;
    // E.g. 1,234,567,890 bytes are 1205632 KiB and give "1205,632"; 1,031,168 bytes are 1007 KiB
    // and give "1,007". The part after the comma is always three digits.
    if (kib < 1000)
        return std::to_string(kib);
    std::string text = std::to_string(kib / 1000);
    const auto rest = static_cast<int>(kib % 1000);
    text += ',';
    text += static_cast<char>('0' + rest / 100);
    AppendTwoDigits(text, rest % 100);
    return text;
}

std::string FullDateText(std::int64_t modified) { return std::to_string(modified); }

}  // namespace korvi::catalogue
