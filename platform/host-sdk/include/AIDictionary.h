// "AI Dictionary Suite" and "AI Dictionary Iterator Suite": the host's
// counted dictionaries of entries (AIEntry.h) under text keys.
#pragma once

#include "AIEntry.h"

#define kAIDictionarySuite "AI Dictionary Suite"
#define kAIDictionarySuiteVersion 10
#define kAIDictionaryIteratorSuite "AI Dictionary Iterator Suite"
#define kAIDictionaryIteratorSuiteVersion 5

// A key: the host's one reference for a key text, made by function 8.
typedef const struct _t_AIDictKey* AIDictKey;
typedef struct _t_AIDictionaryIterator* AIDictionaryIterator;

struct AIDictionarySuite {
  void* reserved0[3];
  // 3: one reference less.
  AIErr (*Release)(AIDictionaryRef dictionary);
  void* reserved4[3];
  // 7: a new iterator at the first key (in key order).
  AIErr (*Begin)(AIDictionaryRef dictionary, AIDictionaryIterator* iterator);
  // 8: the key of a text; null for null text.
  AIDictKey (*Key)(const char* text);
  // 9: the text of a key; null for a null key.
  const char* (*GetKeyString)(AIDictKey key);
  // 10: whether the key is present.
  ASBoolean (*IsKnown)(AIDictionaryRef dictionary, AIDictKey key);
  // 11: removes the key (success when it is absent too).
  AIErr (*DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
  void* reserved12[12];
  // 24: a new entry of the value under the key, with one reference; null
  // when there is none.
  AIEntryRef (*Get)(AIDictionaryRef dictionary, AIDictKey key);
  // 25: stores the entry's value under the key, taking one reference of the
  // entry over; a failed store leaves it with the caller.
  AIErr (*Set)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry);
  void* reserved26;
  // 27, 29, 33: stores a boolean, a 32-bit integer, a real.
  AIErr (*SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, ASBoolean value);
  void* reserved28;
  AIErr (*SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, ASInt32 value);
  void* reserved30[3];
  AIErr (*SetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal value);
  void* reserved34[4];
  // 38: the dictionary under the key, with one reference.
  AIErr (*GetDictEntry)(AIDictionaryRef dictionary, AIDictKey key, AIDictionaryRef* value);
  // 39: stores a dictionary.
  AIErr (*SetDictEntry)(AIDictionaryRef dictionary, AIDictKey key, AIDictionaryRef value);
  // 40: the array under the key, with one reference.
  AIErr (*GetArrayEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArrayRef* value);
  // 41: stores an array.
  AIErr (*SetArrayEntry)(AIDictionaryRef dictionary, AIDictKey key, AIArrayRef value);
  void* reserved42;
  // 43: stores Unicode text.
  AIErr (*SetUnicodeStringEntry)(AIDictionaryRef dictionary, AIDictKey key, const ai::UnicodeString& value);
};
SP_SUITE_FUNCTION(AIDictionarySuite, Release, 3);
SP_SUITE_FUNCTION(AIDictionarySuite, Begin, 7);
SP_SUITE_FUNCTION(AIDictionarySuite, Key, 8);
SP_SUITE_FUNCTION(AIDictionarySuite, GetKeyString, 9);
SP_SUITE_FUNCTION(AIDictionarySuite, IsKnown, 10);
SP_SUITE_FUNCTION(AIDictionarySuite, DeleteEntry, 11);
SP_SUITE_FUNCTION(AIDictionarySuite, Get, 24);
SP_SUITE_FUNCTION(AIDictionarySuite, Set, 25);
SP_SUITE_FUNCTION(AIDictionarySuite, SetBooleanEntry, 27);
SP_SUITE_FUNCTION(AIDictionarySuite, SetIntegerEntry, 29);
SP_SUITE_FUNCTION(AIDictionarySuite, SetRealEntry, 33);
SP_SUITE_FUNCTION(AIDictionarySuite, GetDictEntry, 38);
SP_SUITE_FUNCTION(AIDictionarySuite, SetDictEntry, 39);
SP_SUITE_FUNCTION(AIDictionarySuite, GetArrayEntry, 40);
SP_SUITE_FUNCTION(AIDictionarySuite, SetArrayEntry, 41);
SP_SUITE_FUNCTION(AIDictionarySuite, SetUnicodeStringEntry, 43);

struct AIDictionaryIteratorSuite {
  void* reserved0;
  // 1: deletes the iterator.
  AIErr (*Release)(AIDictionaryIterator iterator);
  void* reserved2[4];
  // 6: whether the iterator is past the last key (true for a deleted one).
  ASBoolean (*AtEnd)(AIDictionaryIterator iterator);
  // 7: moves to the next key.
  AIErr (*Next)(AIDictionaryIterator iterator);
  void* reserved8;
  // 9: the current key; null at the end.
  AIDictKey (*GetKey)(AIDictionaryIterator iterator);
};
SP_SUITE_FUNCTION(AIDictionaryIteratorSuite, Release, 1);
SP_SUITE_FUNCTION(AIDictionaryIteratorSuite, AtEnd, 6);
SP_SUITE_FUNCTION(AIDictionaryIteratorSuite, Next, 7);
SP_SUITE_FUNCTION(AIDictionaryIteratorSuite, GetKey, 9);
