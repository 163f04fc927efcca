// The plain types the filter-graph stand-in speaks: reference time, class ids, pin directions,
// seeking flags and the task allocator that frees the images it hands out.
#pragma once
#include "platform/media/hresult.h"

#include <cstddef>
#include <cstdint>

// Time inside the graph: signed counts of 100 nanoseconds.
using REFERENCE_TIME = std::int64_t;
constexpr REFERENCE_TIME kRef100nsPerSecond = 10'000'000;
constexpr REFERENCE_TIME kRef100nsPerMs = 10'000;

struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;

namespace korvi::media::detail {
constexpr std::uint32_t HexField(const char* text, int digits)
{
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[i];
        const std::uint32_t digit = c >= '0' && c <= '9'   ? c - '0'
                                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                           : throw "not a hexadecimal digit";
        value = value * 16 + digit;
    }
    return value;
}
}  // namespace korvi::media::detail

// A class id written as the system writes it: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr GUID MakeGuid(const char (&text)[39])
{
    using korvi::media::detail::HexField;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' || text[37] != '}')
        throw "not a class id";
    GUID guid{};
    guid.data1 = HexField(text + 1, 8);
    guid.data2 = static_cast<std::uint16_t>(HexField(text + 10, 4));
    guid.data3 = static_cast<std::uint16_t>(HexField(text + 15, 4));
    guid.data4[0] = static_cast<std::uint8_t>(HexField(text + 20, 2));
    guid.data4[1] = static_cast<std::uint8_t>(HexField(text + 22, 2));
    for (int i = 0; i < 6; ++i)
        guid.data4[2 + i] = static_cast<std::uint8_t>(HexField(text + 25 + 2 * i, 2));
    return guid;
}

enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };

// IMediaSeeking::SetPositions flags.
constexpr DWORD AM_SEEKING_NoPositioning = 0;
constexpr DWORD AM_SEEKING_AbsolutePositioning = 1;
constexpr DWORD AM_SEEKING_PositioningBitsMask = 3;
// To the key frame nearest the position: fast, for a dragged thumb; the picture may be a little off.
constexpr DWORD AM_SEEKING_SeekToKeyFrame = 4;

// IVMRFilterConfig rendering modes and IVMRWindowlessControl aspect-ratio modes.
constexpr DWORD VMRMode_Windowless = 2;
constexpr DWORD VMR_ARMODE_NONE = 0;

// The header in front of the pixels of a packed device-independent bitmap.
struct BITMAPINFOHEADER {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;  // positive: rows stored bottom-up
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
constexpr std::uint32_t BI_RGB = 0;

// Memory handed across the interfaces (the images of GetCurrentImage) is freed with CoTaskMemFree.
void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* memory);
