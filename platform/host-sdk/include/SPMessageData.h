// The header that starts every message record the host sends a plug-in.
#pragma once

#include "SPBasic.h"
#include "SPTypes.h"

constexpr int32_t kSPValidSPMessageData = SPFourCC("SPCk");  // 0x5350436B

struct SPMessageData {
  int32_t SPCheck;            // 0: kSPValidSPMessageData
  int32_t padding;            // 4
  SPPluginRef self;           // 8: the plug-in's reference
  void* globals;              // 16: the plug-in's globals
  SPBasicSuite* basic;        // 24: "SP Basic Suite"
};
static_assert(offsetof(SPMessageData, SPCheck) == 0, "check value at 0");
static_assert(offsetof(SPMessageData, self) == 8, "plug-in reference at 8");
static_assert(offsetof(SPMessageData, globals) == 16, "globals at 16");
static_assert(offsetof(SPMessageData, basic) == 24, "basic suite at 24");
static_assert(sizeof(SPMessageData) == 32, "the common header is 32 bytes");

// Callers and selectors of the start-up and shut-down pair.
#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceShutdownSelector "Shutdown"
#define kSPInterfaceAboutSelector "About"
#define kSPAccessCaller "SP Access"
