#include "qdnTestPlugin.h"

#include <AINotifier.h>
#include <winauto.h>

namespace qdntest {

void TestPlugin::SetUp() {
  host().reset();
  TestProduct::reset();
  winauto::clearDebugOutput();
  winauto::setLocalAppDataFolder(appData_.path());
  std::string error;
  ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
}

void TestPlugin::TearDown() {
  host().unloadPlugin();
  for (const vhost::SuiteKey& held : host().suitesStillAcquired())
    ADD_FAILURE() << "still acquired at the end of the test: \"" << held.first << "\" " << held.second;
  host().reset();
  winauto::setLocalAppDataFolder("");
}

SPErr TestPlugin::send(const char* caller, const char* selector) { return host().send(caller, selector); }

SPErr TestPlugin::notify(const char* type) {
  AINotifierMessage record{};
  record.type = type;
  return host().send(kCallerAINotify, kSelectorAINotify, &record.d);
}

void TestPlugin::postStartup() { notify(kAIApplicationStartedNotifier); }

void TestPlugin::preShutdown() { notify(kAIApplicationShutdownNotifier); }

}  // namespace qdntest
