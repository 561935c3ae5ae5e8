/*
 * Loads the real plug-in library into the test process around each test and sends it messages
 * through the host. A test drives startup, postStartup, preShutdown and shutdown in that order;
 * the middle two are notifier messages built by notify.
 */
#include "qdnTestLoadedPlugin.h"

#include <AINotifier.h>
#include <winauto.h>

#include "vhApplication.h"

namespace qdntest {

void LoadedPlugin::SetUp() {
  host().reset();
  TestProduct::reset();
  winauto::clearDebugOutput();
  winauto::setLocalAppDataFolder(appData_.path());
  std::string error;
  ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
}

void LoadedPlugin::TearDown() {
  host().unloadPlugin();
  // Checked after the unload, so that suites the plug-in gives back while unloading do not count,
  // and before the reset below clears the host's counts.
  for (const vhost::SuiteKey& held : host().suitesStillAcquired())
    ADD_FAILURE() << "still acquired at the end of the test: \"" << held.first << "\" " << held.second;
  host().reset();
  winauto::setLocalAppDataFolder("");
}

bool LoadedPlugin::reloadPlugin(uint32_t menus, double uiScale, bool darkTheme) {
  host().unloadPlugin();
  host().reset();
  TestProduct::reset();
  TestProduct::setMenus(menus);
  vhost::Application::instance().setUIScale(uiScale);
  vhost::Application::instance().setDarkTheme(darkTheme);
  std::string error;
  const bool loaded = host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error);
  // A gtest ASSERT cannot be used in a function that returns bool, so the failure is recorded here
  // and the caller decides whether to go on.
  if (!loaded) ADD_FAILURE() << error;
  return loaded;
}

SPErr LoadedPlugin::send(const char* caller, const char* selector) { return host().send(caller, selector); }

SPErr LoadedPlugin::notify(const char* type) {
  AINotifierMessage record{};
  record.type = type;
  return host().send(kCallerAINotify, kSelectorAINotify, &record.d);
}

void LoadedPlugin::postStartup() { notify(kAIApplicationStartedNotifier); }

void LoadedPlugin::preShutdown() { notify(kAIApplicationShutdownNotifier); }

}  // namespace qdntest
