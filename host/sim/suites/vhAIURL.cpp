// "AI URL Suite": web addresses are recorded, never opened in a browser.

#include <AIURL.h>

#include "vhApplication.h"
#include "vhHost.h"

namespace {
namespace vhAIURL {

constexpr const char* kSuite = kAIURLSuite;
constexpr int kVersion = kAIURLSuiteVersion;

ASBoolean isURLSuiteUsable() {
  VH_ENTER_VALUE(kSuite, kVersion, 0, false);
  return vhost::Application::instance().urlUsable();
}

ASBoolean openURL(const char* url) {
  VH_ENTER_VALUE(kSuite, kVersion, 1, false);
  vhost::Application& app = vhost::Application::instance();
  if (!url || !app.urlUsable()) return false;
  return app.openURL(url);
}

const AIURLSuite kTable = {&isURLSuiteUsable, &openURL, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIURL
}  // namespace
