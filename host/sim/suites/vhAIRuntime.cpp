// "AI Runtime Suite": the host's version and registered user.

#include <AIRuntime.h>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhUnicodeStrings.h"

namespace {
namespace vhAIRuntime {

// Answers the version numbers and user texts that the application object holds, reading them anew
// on each call. The version functions return the number itself, while the text functions return an
// error code and write into the caller's string.
constexpr const char* kSuite = kAIRuntimeSuite;
constexpr int kVersion = kAIRuntimeSuiteVersion;

vhost::Application& app() { return vhost::Application::instance(); }

ai_int32 getAppMajorVersion() {
  // The return value is the version, so there is no error code to give back; the macro takes the
  // plain value 0 as well as the function's number.
  VH_ENTER_VALUE(kSuite, kVersion, 11, 0);
  return app().majorVersion();
}

ai_int32 getAppMinorVersion() {
  VH_ENTER_VALUE(kSuite, kVersion, 12, 0);
  return app().minorVersion();
}

ai_int32 getAppRevisionVersion() {
  VH_ENTER_VALUE(kSuite, kVersion, 13, 0);
  return app().revision();
}

AIErr getUserName(ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 15);
  // The string comes by reference, so there is no pointer to test first.
  vhost::assignString(name, app().userName());
  return kNoErr;
}

AIErr getUserOrganization(ai::UnicodeString& organization) {
  VH_ENTER(kSuite, kVersion, 16);
  vhost::assignString(organization, app().userOrganization());
  return kNoErr;
}

AIRuntimeSuite makeTable() {
  AIRuntimeSuite table{};
  table.GetAppMajorVersion = &getAppMajorVersion;
  table.GetAppMinorVersion = &getAppMinorVersion;
  table.GetAppRevisionVersion = &getAppRevisionVersion;
  table.GetUserName = &getUserName;
  table.GetUserOrganization = &getUserOrganization;
  return table;
}

const AIRuntimeSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIRuntime
}  // namespace
