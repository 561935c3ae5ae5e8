#include "qdnpuiBasePlugin.h"

#include <windows.h>

#include <memory>
#include <new>

#include <AINotifier.h>

#include "WinMfcTooltip.h"
#include "qdncoreCallback.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipNotifier.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiPanel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiKeyMonitors.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

BasePlugin* theUIPlugin = nullptr;

// The brightness notifier's registration name, before the plug-in's file
// name.
const char* const kThemeChangedNotifierName = "QDNUIThemeChangedNotifier";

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
    __UIGlobals* state = globals->uiGlobals;
    // What callbacks let go goes first, silently.
    core::__deleteKeptObjects();
    log("Cleaning up remaining control bars\n");
    state->controlBars.clear();
    if (!state->modalDialogs.empty()) {
      // A dialog still registered now is one whose owner forgot it; it may
      // reach the plug-in after it is gone.
      // The warning's text may find no memory: the clean-up goes on without it.
      try {
        const std::string warning = "WARNING: " + name() +
                                    " - Not all ModalDialog instances have been destructed; "
                                    "this can cause crashing on quit under certain circumstances!\n";
        log(warning);
        OutputDebugStringA(warning.c_str());
      } catch (const std::bad_alloc&) {
      }
    }
    log("Cleaning up remaining modal dialogs\n");
    state->modalDialogs.clear();
    log("Cleaning up remaining borderless panels\n");
    // Each destructor unlists its panel: the successor is taken first.
    for (auto it = state->borderlessPanels.begin(); it != state->borderlessPanels.end();) {
      BorderlessPanel* panel = *it;
      ++it;
      delete panel;
    }
    state->borderlessPanels.clear();
    log("Cleaning up remaining panels\n");
    state->panels.clear();
    log("Cleaning up globals\n");
    delete state;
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
  // A notifier the host refused leaves the base layer's start-up whole but
  // for it: this layer makes its own all the same, and the failure is
  // answered once, as the base layer answered it. A plug-in the host would
  // not lock or name has no subscriptions at all, and gets none here.
  int32_t code = aip::BasePlugin::startup();
  if (code) {
    log("Base plugin startup failed\n");
    if (code != aip::kNotifierFailed) return code;
  }
  log("Subscribing to UI brightness change notifier\n");
  // A second start-up keeps the notifier of the first: registering another
  // under the same name would displace it from the dispatcher, which then
  // no longer deletes it.
  const std::string name = registrationName(kThemeChangedNotifierName);
  aip::EventDispatcher* dispatcher = eventDispatcher();
  if (dispatcher && !dispatcher->notifierNamed(name)) {
    std::unique_ptr<aip::Notifier> notifier(new aip::Notifier(
        name, kAIUIBrightnessChangedNotifier, new utils::__Callback<BasePlugin>(this, &BasePlugin::adjustBrightness)));
    if (dispatcher->registerNotifier(notifier.get())) {
      notifier.release();
    } else {
      log("Registering notifier " + std::string(kThemeChangedNotifierName) + " failed\n");
      if (!code) code = aip::kNotifierFailed;
    }
  }
  return code;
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
  log("Hiding all borderless panels\n");
  BorderlessPanel::hideAll();
  aip::PluginGlobals* globals = aip::existingPluginGlobals();
  if (globals && globals->uiGlobals) {
    log("Cleaning up borderless panels\n");
    // Each destructor unlists its panel.
    utils::List<BorderlessPanel*>& panels = globals->uiGlobals->borderlessPanels;
    while (!panels.empty()) delete panels.front();
    panels.clear();
    core::__deleteKeptObjects();
  }
  log("Cleaning up key monitors\n");
  clearKeyMonitors();
  log("Ending UI plugin pre-shutdown\n");
  return 0;
}

int32_t BasePlugin::shutdown() {
  log("Beginning UI plugin shutdown\n");
  // A host that quits without its shutdown notification (no pre-shutdown)
  // may do so inside a modal run: every run ends and its windows hide now,
  // while the suites their painting reaches are still there, and no user
  // can press, type into or uncover them once those are given back.
  ModalDialog::endAllRuns();
  BorderlessPanel::hideAll();
  // What the host keeps of the panels goes with the plug-in, whenever the
  // panel objects themselves go.
  Panel::releaseAllHostPanels();
  log("Passing shutdown event to base plugin\n");
  // The widgets' shared tooltip window goes with the plug-in whatever the
  // base layer answers (the host refused the unlock) or raises: left
  // standing, the window would outlive the code of its object once the
  // library is unloaded. The base layer's code is answered, and its
  // failure raised, after.
  core::__StepByStep steps;
  int32_t code = 0;
  steps.run([this, &code] {
    code = aip::BasePlugin::shutdown();
    if (code) log("Base plugin shutdown failed\n");
  });
  steps.run([this] { log("Cleaning up Windows tooltip\n"); });
  delete tooltipWindow;
  tooltipWindow = nullptr;
  steps.finish();
  return code;
}

void BasePlugin::adjustBrightness() {
  // Each container class re-themes the containers the toolkit state lists
  // of it. Nothing makes control bars; host panels and borderless panels
  // join here as they come.
  log("Adjusting brightness of all control bars\n");
  log("Adjusting brightness of all modal dialogs\n");
  ModalDialog::adjustBrightnessAll();
  log("Adjusting brightness of all floating dialogs\n");
  FloatingDialog::adjustBrightnessAll();
  log("Adjusting brightness of all panels\n");
  Panel::adjustBrightnessAll();
  log("Adjusting brightness of all borderless panels\n");
  BorderlessPanel::adjustBrightnessAll();
}

// Picking or leaving a tool closes every borderless panel first.
void BasePlugin::toolSelected() {
  BorderlessPanel::hideAll();
  aip::BasePlugin::toolSelected();
}

void BasePlugin::toolDeselected() {
  BorderlessPanel::hideAll();
  aip::BasePlugin::toolDeselected();
}

}  // namespace pui
}  // namespace qdn
