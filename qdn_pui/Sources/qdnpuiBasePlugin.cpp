#include "qdnpuiBasePlugin.h"

#include "WinMfcTooltip.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"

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
  log("Beginning UI plugin destruction\n");
  aip::PluginGlobals* globals = aip::existingPluginGlobals();
  if (globals && globals->uiGlobals) {
    log("Cleaning up globals\n");
    delete globals->uiGlobals;
    globals->uiGlobals = nullptr;
  }
  log("Setting UI plugin instance to NULL\n");
  theUIPlugin = nullptr;
  log("Ending UI plugin destruction\n");
}

BasePlugin* BasePlugin::instance() { return theUIPlugin; }

void BasePlugin::setInstance(BasePlugin* plugin) { theUIPlugin = plugin; }

int32_t BasePlugin::startup() {
  log("Beginning UI plugin startup\n");
  log("Passing startup event to base plugin\n");
  if (const int32_t code = aip::BasePlugin::startup()) {
    log("Base plugin startup failed\n");
    return code;
  }
  return 0;
}

int32_t BasePlugin::postStartup() {
  log("Beginning UI plugin post-startup\n");
  log("Passing post-startup event to base plugin\n");
  if (const int32_t code = aip::BasePlugin::postStartup()) {
    log("Base plugin post-startup failed\n");
    return code;
  }
  log("Ending UI plugin post-startup\n");
  return 0;
}

int32_t BasePlugin::preShutdown() {
  log("Beginning UI plugin pre-shutdown\n");
  log("Passing pre-shutdown event to base plugin\n");
  if (const int32_t code = aip::BasePlugin::preShutdown()) {
    log("Base plugin pre-shutdown failed\n");
    return code;
  }
  log("Ending UI plugin pre-shutdown\n");
  return 0;
}

int32_t BasePlugin::shutdown() {
  log("Beginning UI plugin shutdown\n");
  log("Passing shutdown event to base plugin\n");
  if (const int32_t code = aip::BasePlugin::shutdown()) {
    log("Base plugin shutdown failed\n");
    return code;
  }
  // The widgets' shared tooltip window goes with the plug-in.
  delete tooltipWindow;
  tooltipWindow = nullptr;
  return 0;
}

}  // namespace pui
}  // namespace qdn
