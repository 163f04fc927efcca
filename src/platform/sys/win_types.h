// The integer types and result codes the system's classes are written in.
#pragma once
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using UINT_PTR = std::uintptr_t;
using LANGID = std::uint16_t;
using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
// Defined only when not already defined, so a header that brings its own TRUE and FALSE keeps
// them.
#define TRUE 1
#define FALSE 0
#endif

// Win32-style error codes; ERROR_SUCCESS is zero and every failure is non-zero.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

// LOWORD(0x8000FFFF) is 0xFFFF and HIWORD(0x8000FFFF) is 0x8000. Bits above 31 of a wider input
// are dropped by both.
inline constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// MAKELONG(0x1234, 0xABCD) gives 0xABCD1234, the inverse of LOWORD and HIWORD.
inline constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
