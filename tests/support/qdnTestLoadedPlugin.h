// The fixture of tests that run the real plug-in library "Vorlane Test.aip"
// in the simulated host, in the test's own process.
#pragma once

#include <gtest/gtest.h>

#include <SPMessageData.h>

#include <string>

#include "qdnTestProduct.h"
#include "qdnTestSupport.h"
#include "vhHost.h"

namespace qdntest {

// Before each test: the host and the test product are reset, the debugger
// output is cleared, the user's application-data folder is a new temporary
// folder, and the test plug-in is loaded (not started). After each test: the
// plug-in is unloaded and the test fails when the host still counts an
// acquisition.
class LoadedPlugin : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  vhost::Host& host() { return vhost::Host::instance(); }

  // Sends (caller, selector) with a record that is only the common header;
  // what the plug-in answered.
  SPErr send(const char* caller, const char* selector);
  // Sends ("AI Notifier", "AI Notify") for a notifier of host type `type`.
  SPErr notify(const char* type);

  // Unloads the plug-in, resets the host and the test product, gives the
  // product the menu items (VTPMenu bits) and the host the UI scale and
  // theme, and loads the plug-in again (not started); false when it does
  // not load.
  bool reloadPlugin(uint32_t menus, double uiScale, bool darkTheme);

  // The phases as the host drives them.
  void startup() { host().startup(); }
  void postStartup();
  void preShutdown();
  void shutdown() { host().shutdown(); }

 private:
  TempDir appData_;
};

}  // namespace qdntest
