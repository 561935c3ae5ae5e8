// "AI Array Suite": the host's counted arrays of entries (AIEntry.h).
#pragma once

#include "AIEntry.h"

#define kAIArraySuite "AI Array Suite"
#define kAIArraySuiteVersion 6

// Indices count from 0; an index past the end is refused, except that a
// store at the end appends.
struct AIArraySuite {
  // 0: a new empty array, with one reference.
  AIErr (*CreateArray)(AIArrayRef* array);
  void* reserved1;
  // 2: one reference less.
  AIErr (*Release)(AIArrayRef array);
  // 3: a new array holding the entries of `array`, with one reference.
  AIErr (*Clone)(AIArrayRef array, AIArrayRef* clone);
  void* reserved4;
  // 5: the number of entries (0 for a null or deleted array).
  ASInt32 (*Size)(AIArrayRef array);
  // 6: removes the entry at `index`.
  AIErr (*DeleteEntry)(AIArrayRef array, ASUInt32 index);
  void* reserved7[4];
  // 11: swaps the entry at `first` of `array1` with the one at `second` of
  // `array2`.
  AIErr (*SwapEntries)(AIArrayRef array1, AIArrayRef array2, ASUInt32 first, ASUInt32 second);
  void* reserved12[8];
  // 20: a new entry of the value at `index`, with one reference; null when
  // there is none.
  AIEntryRef (*Get)(AIArrayRef array, ASUInt32 index);
  // 21: stores the entry's value at `index`, taking one reference of the
  // entry over; a failed store leaves it with the caller.
  AIErr (*Set)(AIArrayRef array, ASUInt32 index, AIEntryRef entry);
  void* reserved22;
  // 23, 25, 27: stores a boolean, a 32-bit integer, a real.
  AIErr (*SetBooleanEntry)(AIArrayRef array, ASUInt32 index, ASBoolean value);
  void* reserved24;
  AIErr (*SetIntegerEntry)(AIArrayRef array, ASUInt32 index, ASInt32 value);
  void* reserved26;
  AIErr (*SetRealEntry)(AIArrayRef array, ASUInt32 index, AIReal value);
  void* reserved28[4];
  // 32: the dictionary at `index`, with one reference.
  AIErr (*GetDictEntry)(AIArrayRef array, ASUInt32 index, AIDictionaryRef* value);
  // 33: stores a dictionary.
  AIErr (*SetDictEntry)(AIArrayRef array, ASUInt32 index, AIDictionaryRef value);
  // 34: the array at `index`, with one reference.
  AIErr (*GetArrayEntry)(AIArrayRef array, ASUInt32 index, AIArrayRef* value);
  // 35: stores an array.
  AIErr (*SetArrayEntry)(AIArrayRef array, ASUInt32 index, AIArrayRef value);
  void* reserved36;
  // 37: stores Unicode text.
  AIErr (*SetUnicodeStringEntry)(AIArrayRef array, ASUInt32 index, const ai::UnicodeString& value);
  // 38: appends the entry's value, taking its reference over as Set.
  AIErr (*AppendEntry)(AIArrayRef array, AIEntryRef entry);
};
SP_SUITE_FUNCTION(AIArraySuite, CreateArray, 0);
SP_SUITE_FUNCTION(AIArraySuite, Release, 2);
SP_SUITE_FUNCTION(AIArraySuite, Clone, 3);
SP_SUITE_FUNCTION(AIArraySuite, Size, 5);
SP_SUITE_FUNCTION(AIArraySuite, DeleteEntry, 6);
SP_SUITE_FUNCTION(AIArraySuite, SwapEntries, 11);
SP_SUITE_FUNCTION(AIArraySuite, Get, 20);
SP_SUITE_FUNCTION(AIArraySuite, Set, 21);
SP_SUITE_FUNCTION(AIArraySuite, SetBooleanEntry, 23);
SP_SUITE_FUNCTION(AIArraySuite, SetIntegerEntry, 25);
SP_SUITE_FUNCTION(AIArraySuite, SetRealEntry, 27);
SP_SUITE_FUNCTION(AIArraySuite, GetDictEntry, 32);
SP_SUITE_FUNCTION(AIArraySuite, SetDictEntry, 33);
SP_SUITE_FUNCTION(AIArraySuite, GetArrayEntry, 34);
SP_SUITE_FUNCTION(AIArraySuite, SetArrayEntry, 35);
SP_SUITE_FUNCTION(AIArraySuite, SetUnicodeStringEntry, 37);
SP_SUITE_FUNCTION(AIArraySuite, AppendEntry, 38);
