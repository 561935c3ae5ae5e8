// "AI Preference Suite": the host's own preferences.

#include <AIPreference.h>

#include <cmath>
#include <cstdint>

#include "vhApplication.h"
#include "vhHost.h"

namespace {
namespace vhAIPreference {

// Reads and writes preferences that the application keeps under a prefix and a name. Booleans,
// integers and reals share one store of doubles, so a value written as one type can be read as
// another and is converted on the way out. The getters go through read and the setters through
// write, which both refuse a null name and take a null prefix as the empty one.
constexpr const char* kSuite = kAIPreferenceSuite;
constexpr int kVersion = kAIPreferenceSuiteVersion;

// The stored number of (prefix, name); a null prefix is the empty one.
AIErr read(const char* prefix, const char* name, double& value) {
  if (!name) return kSPBadParameterError;
  return vhost::Application::instance().preference(prefix ? prefix : "", name, value) ? kNoErr
                                                                                      : kAIPreferenceNotFoundErr;
}

// A stored number as an integer: truncated, and kept within the 32-bit range.
ai_int32 toInteger(double value) {
  // NaN is tested first: it fails both range tests below and would reach the cast, where its
  // conversion is undefined.
  if (std::isnan(value)) return 0;
  // The limits come before the cast because an out-of-range conversion is undefined. So 3e9
  // becomes 2147483647, and -2.7 is cast to -2.
  if (value <= INT32_MIN) return INT32_MIN;
  if (value >= INT32_MAX) return INT32_MAX;
  return static_cast<ai_int32>(value);
}

AIErr write(const char* prefix, const char* name, double value) {
  if (!name) return kSPBadParameterError;
  vhost::Application::instance().setPreference(prefix ? prefix : "", name, value);
  return kNoErr;
}

AIErr getBooleanPreference(const char* prefix, const char* name, ai_int32* value) {
  VH_ENTER(kSuite, kVersion, 0);
  double stored = 0;
  const AIErr error = value ? read(prefix, name, stored) : kSPBadParameterError;
  // Any number but 0 counts as true: a stored 0.5 gives 1 here but 0 as an integer. On an error
  // the caller's value stays untouched.
  if (error == kNoErr) *value = stored != 0 ? 1 : 0;
  return error;
}

AIErr putBooleanPreference(const char* prefix, const char* name, ASBoolean value) {
  VH_ENTER(kSuite, kVersion, 1);
  return write(prefix, name, value ? 1 : 0);
}

AIErr getIntegerPreference(const char* prefix, const char* name, ai_int32* value) {
  VH_ENTER(kSuite, kVersion, 2);
  double stored = 0;
  const AIErr error = value ? read(prefix, name, stored) : kSPBadParameterError;
  if (error == kNoErr) *value = toInteger(stored);
  return error;
}

AIErr putIntegerPreference(const char* prefix, const char* name, ai_int32 value) {
  VH_ENTER(kSuite, kVersion, 3);
  // A double holds each 32-bit integer exactly, so it reads back unchanged.
  return write(prefix, name, value);
}

AIErr getRealPreference(const char* prefix, const char* name, AIReal* value) {
  VH_ENTER(kSuite, kVersion, 4);
  double stored = 0;
  const AIErr error = value ? read(prefix, name, stored) : kSPBadParameterError;
  if (error == kNoErr) *value = stored;
  return error;
}

// A preference the host does not hold tests as 0, without an error.
AIErr testPreference(const char* prefix, const char* name, ai_int32* value) {
  VH_ENTER(kSuite, kVersion, 32);
  if (!value) return kSPBadParameterError;
  double stored = 0;
  const AIErr error = read(prefix, name, stored);
  // Only a missing preference turns into 0; a null name is still an error.
  if (error != kNoErr && error != kAIPreferenceNotFoundErr) return error;
  *value = error == kNoErr && stored != 0 ? 1 : 0;
  return kNoErr;
}

AIPreferenceSuite makeTable() {
  AIPreferenceSuite table{};
  table.GetBooleanPreference = &getBooleanPreference;
  table.PutBooleanPreference = &putBooleanPreference;
  table.GetIntegerPreference = &getIntegerPreference;
  table.PutIntegerPreference = &putIntegerPreference;
  table.GetRealPreference = &getRealPreference;
  table.TestPreference = &testPreference;
  return table;
}

const AIPreferenceSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIPreference
}  // namespace
