// The result codes of the filter-graph stand-in: negative means failure, S_FALSE (1) a qualified
// success. Values are the ones the system's callers know, so a logged code means the same thing.
#pragma once
#include "platform/sys/win_types.h"

#include <cstdint>

// Takes the code in its usual unsigned hexadecimal form. FAILED and SUCCEEDED below judge only by
// sign, so S_FALSE (1) passes SUCCEEDED just as S_OK does.
constexpr HRESULT MakeHresult(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// Every code from here on has its top bit set, which in a signed 32-bit HRESULT makes it negative,
// so FAILED holds for each of them.
constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005);
constexpr HRESULT HRESULT_FILE_NOT_FOUND = MakeHresult(0x80070002);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);

// The VFW_E codes follow the same rule. A caller that needs the reason compares against the
// constant rather than only testing FAILED.
constexpr HRESULT VFW_E_ALREADY_CONNECTED = MakeHresult(0x80040204);
constexpr HRESULT VFW_E_NO_ACCEPTABLE_TYPES = MakeHresult(0x80040207);
constexpr HRESULT VFW_E_INVALID_DIRECTION = MakeHresult(0x80040208);
constexpr HRESULT VFW_E_NOT_CONNECTED = MakeHresult(0x80040209);
constexpr HRESULT VFW_E_NOT_FOUND = MakeHresult(0x80040216);
constexpr HRESULT VFW_E_CANNOT_CONNECT = MakeHresult(0x80040217);
constexpr HRESULT VFW_E_WRONG_STATE = MakeHresult(0x80040227);
constexpr HRESULT VFW_E_TIMEOUT = MakeHresult(0x8004022E);
constexpr HRESULT VFW_E_INVALID_FILE_FORMAT = MakeHresult(0x8004022F);
constexpr HRESULT VFW_E_NO_AUDIO_HARDWARE = MakeHresult(0x80040256);
constexpr HRESULT VFW_E_NOT_IN_GRAPH = MakeHresult(0x8004025F);
constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = MakeHresult(0x80040265);
