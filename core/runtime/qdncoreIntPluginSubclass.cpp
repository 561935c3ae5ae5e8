#include "qdncoreIntPluginSubclass.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"

namespace qdn {
namespace core {

namespace {

template <class T>
void deleteAndClear(T*& pointer) {
  delete pointer;
  pointer = nullptr;
}

}  // namespace

__IntPluginSubclass::__IntPluginSubclass(SPPluginRef pluginRef, const std::string& name)
    : pui::BasePlugin(pluginRef, name) {
  setInstance(this);
  createCoreGlobals();
}

__IntPluginSubclass::~__IntPluginSubclass() {
  deleteAndClear(startupCallback);
  deleteAndClear(postStartupCallback);
  deleteAndClear(shutdownCallback);
  deleteAndClear(brightnessCallback);
  deleteAndClear(aboutMenuItem);
  deleteAndClear(preferencesMenuItem);
  deleteAndClear(preShutdownCallback);
  deleteAndClear(menuGoCallback);
  deleteAndClear(menuUpdateCallback);
  for (Callback*& callback : toolCallbacks) deleteAndClear(callback);
}

int32_t __IntPluginSubclass::startup() { return pui::BasePlugin::startup(); }

int32_t __IntPluginSubclass::postStartup() { return pui::BasePlugin::postStartup(); }

int32_t __IntPluginSubclass::preShutdown() { return pui::BasePlugin::preShutdown(); }

int32_t __IntPluginSubclass::shutdown() { return pui::BasePlugin::shutdown(); }

bool __IntPluginSubclass::isStartingUp() const { return startingUp; }
bool __IntPluginSubclass::isStartedUp() const { return startedUp; }
bool __IntPluginSubclass::isPostStartingUp() const { return postStartingUp; }
bool __IntPluginSubclass::isPostStartedUp() const { return postStartedUp; }
bool __IntPluginSubclass::isPreShuttingDown() const { return preShuttingDown; }
bool __IntPluginSubclass::isPreShutDown() const { return preShutDown; }
bool __IntPluginSubclass::isShuttingDown() const { return shuttingDown; }
bool __IntPluginSubclass::isShutDown() const { return shutDown; }

__IntPluginData::~__IntPluginData() { delete plugin; }

}  // namespace core
}  // namespace qdn
