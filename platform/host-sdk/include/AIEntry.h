// "AI Entry Suite": entries, the host's counted values that dictionaries and
// arrays hold. Entries made from a pattern handle convert back to a pattern
// of one of three kinds.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIEntrySuite "AI Entry Suite"
#define kAIEntrySuiteVersion 7

struct AIEntrySuite {
  // 0, 1: one reference more or less; the last release frees the entry.
  AIErr (*AddRef)(AIEntryRef entry);
  AIErr (*Release)(AIEntryRef entry);
  void* reserved2[20];
  // 22, 44, 24: the pattern of an entry when the entry holds one of kind 10,
  // 20 or 30. Each releases one reference of the entry, succeeding or not.
  AIErr (*ToPatternOfKind10)(AIEntryRef entry, AIPatternHandle* pattern);
  // 23, 25, 45: a new entry (one reference) holding a pattern handle; null
  // when the host cannot make it.
  AIEntryRef (*FromPatternC)(AIPatternHandle pattern);
  AIErr (*ToPatternOfKind30)(AIEntryRef entry, AIPatternHandle* pattern);
  AIEntryRef (*FromPatternA)(AIPatternHandle pattern);
  void* reserved26[18];
  AIErr (*ToPatternOfKind20)(AIEntryRef entry, AIPatternHandle* pattern);
  AIEntryRef (*FromPatternB)(AIPatternHandle pattern);
  void* reserved46[18];
};
SP_SUITE_FUNCTION(AIEntrySuite, AddRef, 0);
SP_SUITE_FUNCTION(AIEntrySuite, Release, 1);
SP_SUITE_FUNCTION(AIEntrySuite, ToPatternOfKind10, 22);
SP_SUITE_FUNCTION(AIEntrySuite, FromPatternC, 23);
SP_SUITE_FUNCTION(AIEntrySuite, ToPatternOfKind30, 24);
SP_SUITE_FUNCTION(AIEntrySuite, FromPatternA, 25);
SP_SUITE_FUNCTION(AIEntrySuite, ToPatternOfKind20, 44);
SP_SUITE_FUNCTION(AIEntrySuite, FromPatternB, 45);
