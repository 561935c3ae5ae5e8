#include "qdnpuiBasePlugin.h"

#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace pui {

namespace {

BasePlugin* theUIPlugin = nullptr;

}  // namespace

BasePlugin::BasePlugin(SPPluginRef pluginRef, const std::string& name) : aip::BasePlugin(pluginRef, name) {
  if (!theUIPlugin) theUIPlugin = this;
  // The toolkit reaches its state only through the registry, so there is
  // none without one.
  if (aip::PluginGlobals* globals = aip::pluginGlobals()) globals->uiGlobals = new __UIGlobals;
}

BasePlugin::~BasePlugin() {
  if (aip::PluginGlobals* globals = aip::existingPluginGlobals()) {
    delete globals->uiGlobals;
    globals->uiGlobals = nullptr;
  }
  theUIPlugin = nullptr;
}

BasePlugin* BasePlugin::instance() { return theUIPlugin; }

void BasePlugin::setInstance(BasePlugin* plugin) { theUIPlugin = plugin; }

int32_t BasePlugin::startup() { return 0; }

int32_t BasePlugin::postStartup() { return 0; }

int32_t BasePlugin::preShutdown() { return 0; }

int32_t BasePlugin::shutdown() { return 0; }

}  // namespace pui
}  // namespace qdn
