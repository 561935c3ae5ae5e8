// "AI Preference Suite": the host's own preferences, addressed by a prefix
// (null for none) and a name.
#pragma once

#include "AITypes.h"

#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 7

// The answer for a preference the host does not hold (the out-value is left
// as it was).
constexpr AIErr kAIPreferenceNotFoundErr = SPFourCC("PRF?");

struct AIPreferenceSuite {
  // Function 0: a Boolean preference, *value 1 or 0.
  AIErr (*GetBooleanPreference)(const char* prefix, const char* name, ai_int32* value);
  // Function 1: stores a Boolean preference.
  AIErr (*PutBooleanPreference)(const char* prefix, const char* name, ASBoolean value);
  // Function 2: an integer preference.
  AIErr (*GetIntegerPreference)(const char* prefix, const char* name, ai_int32* value);
  // Function 3: stores an integer preference.
  AIErr (*PutIntegerPreference)(const char* prefix, const char* name, ai_int32 value);
  // Function 4: a real preference.
  AIErr (*GetRealPreference)(const char* prefix, const char* name, AIReal* value);
  void* reserved5[27];
  // Function 32: *value 1 when the preference is held with a non-zero value,
  // else 0.
  AIErr (*TestPreference)(const char* prefix, const char* name, ai_int32* value);
  void* reserved33[4];
};
SP_SUITE_FUNCTION(AIPreferenceSuite, GetBooleanPreference, 0);
SP_SUITE_FUNCTION(AIPreferenceSuite, PutBooleanPreference, 1);
SP_SUITE_FUNCTION(AIPreferenceSuite, GetIntegerPreference, 2);
SP_SUITE_FUNCTION(AIPreferenceSuite, PutIntegerPreference, 3);
SP_SUITE_FUNCTION(AIPreferenceSuite, GetRealPreference, 4);
SP_SUITE_FUNCTION(AIPreferenceSuite, TestPreference, 32);
