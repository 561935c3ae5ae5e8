// Base types of the host's plug-in interface.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t SPErr;
typedef int32_t ASInt32;
typedef uint32_t ASUInt32;
typedef int16_t ASInt16;
typedef uint16_t ASUInt16;
typedef unsigned char ASBoolean;
typedef double AIReal;
typedef SPErr AIErr;

typedef struct SPPlugin* SPPluginRef;

constexpr SPErr kSPNoError = 0;
constexpr SPErr kNoErr = 0;

// Four-character codes, most significant byte first: 'SPCk' is 0x5350436B.
constexpr int32_t SPFourCC(const char (&c)[5]) {
  return static_cast<int32_t>((uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
                              (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3])));
}

constexpr SPErr kSPBadParameterError = SPFourCC("Parm");
constexpr SPErr kSPSuiteNotFoundError = SPFourCC("S!Fd");
constexpr SPErr kSPUnimplementedError = SPFourCC("!IMP");

// Pins member `member` of a suite table to function `index` of the suite.
#define SP_SUITE_FUNCTION(Suite, member, index) \
  static_assert(offsetof(Suite, member) == (index) * sizeof(void*), #Suite "::" #member " is function " #index)
