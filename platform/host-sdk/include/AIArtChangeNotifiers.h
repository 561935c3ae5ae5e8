// The data that two notifications about art carry in their notifier record
// (AINotifierMessage::notifyData).
#pragma once

#include <cstddef>
#include <cstdint>

#include "AIHandleTypes.h"
#include "AIUUID.h"

#define kAIArtObjectsChangedNotifier "AI Art Objects Changed Notifier"
#define kAIArtSymbolSetDetailedChangeNotifier "AI Art Symbol Set Detailed Change Notifier"

// Art objects changed: three counted arrays of art UUIDs (16 bytes each).
struct AIArtObjectsChangedNotifyData {
  uint64_t firstCount;   // 0
  const AIUUID* first;   // 8
  uint64_t secondCount;  // 16
  const AIUUID* second;  // 24
  uint64_t thirdCount;   // 32
  const AIUUID* third;   // 40
};
static_assert(offsetof(AIArtObjectsChangedNotifyData, first) == 8 &&
                  offsetof(AIArtObjectsChangedNotifyData, third) == 40,
              "the arrays at 8, 24 and 40");

// Symbol set changed: a count of symbols, their handles (the host's symbol
// handles, opaque here) and a value each.
struct AIArtSymbolSetChangedNotifyData {
  int64_t reserved;               // 0
  uint64_t count;                 // 8
  void* const* symbols;           // 16
  const int32_t* values;          // 24
};
static_assert(offsetof(AIArtSymbolSetChangedNotifyData, count) == 8 &&
                  offsetof(AIArtSymbolSetChangedNotifyData, symbols) == 16 &&
                  offsetof(AIArtSymbolSetChangedNotifyData, values) == 24,
              "count at 8, symbols at 16, values at 24");
