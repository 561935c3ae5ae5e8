// "AI Entry Suite": one typed value of a host array or dictionary. Entries,
// arrays and dictionaries are counted objects; a function that hands one out
// gives the caller one reference, which it gives back through the release
// function of its suite.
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

// The readers 3 to 18, 38 and 53, and the functions of arrays and
// dictionaries that store an entry, take over one reference of the entry
// they are given: a caller that keeps the entry adds one first (function 0).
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
  void* reserved19[19];
  // 38: the reference to a unique identifier (kUIDREFType), with one
  // reference for the caller.
  AIErr (*ToUIDREF)(AIEntryRef entry, AIUIDREFRef* value);
  // 39: a new entry of the reference, with one reference for the caller;
  // null when the reference is not live.
  AIEntryRef (*FromUIDREF)(AIUIDREFRef value);
  void* reserved40[13];
  // 53: Unicode text.
  AIErr (*ToUnicodeString)(AIEntryRef entry, ai::UnicodeString& value);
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
SP_SUITE_FUNCTION(AIEntrySuite, ToUIDREF, 38);
SP_SUITE_FUNCTION(AIEntrySuite, FromUIDREF, 39);
SP_SUITE_FUNCTION(AIEntrySuite, ToUnicodeString, 53);
