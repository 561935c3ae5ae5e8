// "AI User Interface Theme Suite": the host's theme colours.

#include <AIUserInterfaceTheme.h>

#include "vhApplication.h"
#include "vhHost.h"

namespace {
namespace vhAIUserInterfaceTheme {

// Answers the colours of the application's theme and whether that theme is dark. Both functions
// ask the application on each call and keep no state here.
constexpr const char* kSuite = kAIUIThemeSuite;
constexpr int kVersion = kAIUIThemeSuiteVersion;

AIErr getUIThemeColor(ASBoolean panel, ai_int32 color, AIThemeColor* out) {
  VH_ENTER(kSuite, kVersion, 0);
  AIThemeColor value{};
  // The lookup fills a local record, so the caller's colour is written only when the lookup
  // succeeds.
  if (!out || !vhost::Application::instance().themeColor(panel != 0, color, value)) return kSPBadParameterError;
  *out = value;
  return kNoErr;
}

ASBoolean isUIThemeDark() {
  VH_ENTER_VALUE(kSuite, kVersion, 1, false);
  return vhost::Application::instance().darkTheme();
}

const AIUIThemeSuite kTable = {&getUIThemeColor, &isUIThemeDark, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIUserInterfaceTheme
}  // namespace
