#include "qdnTestPlugin.h"

#include <winauto.h>

#include "qdnaipBasePlugin.h"
#include "qdnaipSuite.h"

namespace qdntest {

void TestPlugin::SetUp() {
  TestHost::SetUp();
  appData_ = std::make_unique<TempDir>();
  winauto::setLocalAppDataFolder(appData_->path());
  std::string error;
  ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
  plugin = makePlugin(host().pluginRef());
}

void TestPlugin::TearDown() {
  host().clearFailures();
  deletePlugin();
  host().unloadPlugin();
  TestHost::TearDown();
  appData_.reset();
}

qdn::aip::BasePlugin* TestPlugin::makePlugin(SPPluginRef pluginRef) {
  return new qdn::aip::BasePlugin(pluginRef, "Vorlane Test");
}

void TestPlugin::deletePlugin() {
  if (!plugin) return;
  if (!plugin->isShutDown()) plugin->shutdown();
  // A shutdown whose unlock the host refused keeps the suites; the plug-in's
  // destruction would forget them.
  qdn::aip::releaseAllSuites();
  delete plugin;
  plugin = nullptr;
}

}  // namespace qdntest
