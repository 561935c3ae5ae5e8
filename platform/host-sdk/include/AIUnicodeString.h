// "AI Unicode String Suite": the host's reference-counted Unicode strings.
// Plug-in code uses them through ai::UnicodeString (IAIUnicodeString.h).
#pragma once

#include "AITypes.h"
#include "AIUnicodeStringRef.h"
#include "SPTypes.h"

#define kAIUnicodeStringSuite "AI Unicode String Suite"
#define kAIUnicodeStringSuiteVersion 10

// One Unicode code point.
typedef uint32_t AIUTF32Char;

// Byte encodings of host text.
typedef int32_t AICharacterEncoding;
constexpr AICharacterEncoding kAIPlatformCharacterEncoding = 0;  // the platform's code page
constexpr AICharacterEncoding kAIUTF8CharacterEncoding = 1;


// Every function answers 0 or an error code; out-parameters are written only
// on success. Functions that make a string store a new reference in *str.
struct AIUnicodeStringSuite {
  // Function 0: a string of `byteCount` bytes in `encoding` (NUL bytes
  // included; -1: up to the first NUL). Invalid bytes become U+FFFD.
  AIErr (*Initialize)(AIUnicodeStringRef* str, const char* bytes, ai_int32 byteCount, AICharacterEncoding encoding);
  // Function 1: a string of `length` UTF-16 units (-1: up to the zero unit).
  AIErr (*InitializeUTF16)(AIUnicodeStringRef* str, const ASUnicode* text, ai_int32 length);
  // Function 2: a string of one code point (at most U+10FFFF).
  AIErr (*InitializeUTF32Char)(AIUnicodeStringRef* str, AIUTF32Char codePoint);
  // Function 3: one more reference to the string.
  AIErr (*AddRef)(AIUnicodeStringRef str);
  // Function 4: gives back one reference; the last one disposes the string.
  AIErr (*Release)(AIUnicodeStringRef str);
  // Function 5: appends `other` to *str. A string that has other holders is
  // not changed: *str then receives a new string and its old reference is
  // given back.
  AIErr (*Append)(AIUnicodeStringRef* str, AIUnicodeStringRef other);
  // Function 6: the length in code points.
  AIErr (*Length)(AIUnicodeStringRef str, ai_int32* length);
  // Function 7: the code point at `position` (counted in code points).
  AIErr (*CodePointAt)(AIUnicodeStringRef str, ai_int32 position, AIUTF32Char* codePoint);
  // Function 8: the text in `encoding`. *byteCount receives the exact number
  // of bytes (no terminator added); with a null buffer only the count is
  // given, and a buffer smaller than the count is an error.
  AIErr (*GetBytes)(AIUnicodeStringRef str, AICharacterEncoding encoding, char* buffer, ai_int32 capacity,
                    ai_int32* byteCount);
  void* reserved9[9];
  // Function 18: the length in UTF-16 units.
  AIErr (*UTF16Length)(AIUnicodeStringRef str, ai_int32* length);
  void* reserved19[19];
  // Function 38: the UTF-16 form, zero-terminated, and its length in units.
  // The host keeps the text until the string is changed or disposed.
  AIErr (*GetUTF16)(AIUnicodeStringRef str, const ASUnicode** text, ai_int32* length);
};
SP_SUITE_FUNCTION(AIUnicodeStringSuite, Initialize, 0);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, InitializeUTF16, 1);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, InitializeUTF32Char, 2);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, AddRef, 3);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, Release, 4);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, Append, 5);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, Length, 6);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, CodePointAt, 7);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, GetBytes, 8);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, UTF16Length, 18);
SP_SUITE_FUNCTION(AIUnicodeStringSuite, GetUTF16, 38);

// The plug-in's pointer to this suite, through which the SDK's string
// classes call it. The plug-in defines it and acquires the suite before it
// makes a string.
extern const AIUnicodeStringSuite* sAIUnicodeString;
