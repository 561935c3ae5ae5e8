// "AI Entry Suite": one typed value of a host array or dictionary. Entries,
// arrays and dictionaries are counted objects; a function that hands one out
// gives the caller one reference, which it gives back through the release
// function of its suite. Entries made from a pattern handle convert back to
// a pattern of one of three kinds.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "AIUID.h"
#include "IAIUnicodeString.h"

#define kAIEntrySuite "AI Entry Suite"
#define kAIEntrySuiteVersion 7

// The host's kinds of entries.
typedef ASInt32 AIEntryType;
enum {
  kIntegerType = 1,
  kBooleanType = 2,
  kRealType = 3,
  kStringType = 4,  // 8-bit text
  kDictType = 5,
  kArrayType = 6,
  kBinaryType = 7,
  kUIDType = 17,
  kUIDREFType = 18,
  kSymbolType = 21,
  kUnicodeStringType = 26,
};

// The readers 3 to 18, 22, 24, 38, 44 and 53, and the functions of arrays
// and dictionaries that store an entry, take over one reference of the entry
// they are given, succeeding or not: a caller that keeps the entry adds one
// first (function 0).
struct AIEntrySuite {
  // 0: one reference more.
  AIErr (*AddRef)(AIEntryRef entry);
  // 1: one reference less; the last deletes the entry.
  AIErr (*Release)(AIEntryRef entry);
  // 2: the entry's kind (0 for a null or deleted entry).
  AIEntryType (*GetType)(AIEntryRef entry);
  // 3: a boolean (non-zero: true).
  AIErr (*ToBoolean)(AIEntryRef entry, ASInt32* value);
  void* reserved4;
  // 5: a 32-bit integer.
  AIErr (*ToInteger)(AIEntryRef entry, ASInt32* value);
  void* reserved6;
  // 7: a real.
  AIErr (*ToReal)(AIEntryRef entry, AIReal* value);
  void* reserved8[5];
  // 13: 8-bit text, kept by the host.
  AIErr (*ToString)(AIEntryRef entry, const char** value);
  void* reserved14;
  // 15: the dictionary, with one reference for the caller.
  AIErr (*ToDict)(AIEntryRef entry, AIDictionaryRef* value);
  void* reserved16[2];
  // 18: the array, with one reference for the caller.
  AIErr (*ToArray)(AIEntryRef entry, AIArrayRef* value);
  void* reserved19[3];
  // 22, 44, 24: the pattern of an entry when the entry holds one of kind 10,
  // 20 or 30.
  AIErr (*ToPatternOfKind10)(AIEntryRef entry, AIPatternHandle* pattern);
  // 23, 25, 45: a new entry (one reference) holding a pattern handle; null
  // when the host cannot make it.
  AIEntryRef (*FromPatternC)(AIPatternHandle pattern);
  AIErr (*ToPatternOfKind30)(AIEntryRef entry, AIPatternHandle* pattern);
  AIEntryRef (*FromPatternA)(AIPatternHandle pattern);
  void* reserved26[12];
  // 38: the reference to a unique identifier (kUIDREFType), with one
  // reference for the caller.
  AIErr (*ToUIDREF)(AIEntryRef entry, AIUIDREFRef* value);
  // 39: a new entry of the reference, with one reference for the caller;
  // null when the reference is not live.
  AIEntryRef (*FromUIDREF)(AIUIDREFRef value);
  void* reserved40[4];
  AIErr (*ToPatternOfKind20)(AIEntryRef entry, AIPatternHandle* pattern);
  AIEntryRef (*FromPatternB)(AIPatternHandle pattern);
  void* reserved46[7];
  // 53: Unicode text.
  AIErr (*ToUnicodeString)(AIEntryRef entry, ai::UnicodeString& value);
  void* reserved54[10];
};
SP_SUITE_FUNCTION(AIEntrySuite, AddRef, 0);
SP_SUITE_FUNCTION(AIEntrySuite, Release, 1);
SP_SUITE_FUNCTION(AIEntrySuite, GetType, 2);
SP_SUITE_FUNCTION(AIEntrySuite, ToBoolean, 3);
SP_SUITE_FUNCTION(AIEntrySuite, ToInteger, 5);
SP_SUITE_FUNCTION(AIEntrySuite, ToReal, 7);
SP_SUITE_FUNCTION(AIEntrySuite, ToString, 13);
SP_SUITE_FUNCTION(AIEntrySuite, ToDict, 15);
SP_SUITE_FUNCTION(AIEntrySuite, ToArray, 18);
SP_SUITE_FUNCTION(AIEntrySuite, ToPatternOfKind10, 22);
SP_SUITE_FUNCTION(AIEntrySuite, FromPatternC, 23);
SP_SUITE_FUNCTION(AIEntrySuite, ToPatternOfKind30, 24);
SP_SUITE_FUNCTION(AIEntrySuite, FromPatternA, 25);
SP_SUITE_FUNCTION(AIEntrySuite, ToUIDREF, 38);
SP_SUITE_FUNCTION(AIEntrySuite, FromUIDREF, 39);
SP_SUITE_FUNCTION(AIEntrySuite, ToPatternOfKind20, 44);
SP_SUITE_FUNCTION(AIEntrySuite, FromPatternB, 45);
SP_SUITE_FUNCTION(AIEntrySuite, ToUnicodeString, 53);
