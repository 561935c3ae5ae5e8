/*
 * Runs each test against a fresh plug-in handle: SetUp readies host, folder and library before
 * starting it, and TearDown deletes it before unloading the library.
 */
#include "qdnTestCorePlugin.h"

#include <winauto.h>

#include "qdnaipSuite.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdncorePlugin.h"
#include "vhApplication.h"

namespace qdntest {

CorePlugin::CorePlugin() = default;

CorePlugin::~CorePlugin() = default;

void CorePlugin::SetUp() {
  TestHost::SetUp();
  appData_ = std::make_unique<TempDir>();
  winauto::setLocalAppDataFolder(appData_->path());
  std::string error;
  // A failed load leaves SetUp here with plugin_ null, so deletePlugin in TearDown does nothing.
  ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
  startPlugin();
}

void CorePlugin::startPlugin() {
  plugin_ = std::make_unique<qdn::core::Plugin>(host().pluginRef(), "Vorlane Test");
  qdn::core::__setPluginInstance(plugin_.get());
  plugin_->startup();
}

void CorePlugin::setUIScale(double scale) {
  vhost::Application::instance().setUIScale(scale);
  deletePlugin();
  startPlugin();
}

void CorePlugin::TearDown() {
  host().clearFailures();
  deletePlugin();
  host().unloadPlugin();
  TestHost::TearDown();
  // The override is dropped before the temporary folder it names goes.
  winauto::setLocalAppDataFolder("");
  appData_.reset();
}

qdn::core::__IntDispatcherContainer* CorePlugin::dispatcher() { return plugin_ ? plugin_->dispatcher() : nullptr; }

void CorePlugin::deletePlugin() {
  if (!plugin_) return;
  if (!plugin_->isShutDown()) plugin_->shutdown();
  qdn::aip::releaseAllSuites();
  plugin_.reset();
  // Cleared only now, so that shutdown and the destructor still find the process's plug-in.
  qdn::core::__setPluginInstance(nullptr);
}

}  // namespace qdntest
