/*
 * Carries the intermediate plug-in through its life, adding logging and registered callbacks
 * around what pui::BasePlugin does. Construction registers the object as the instance and creates
 * the core globals. Each phase then logs, runs the base's handler and hands its result code back,
 * while menu and brightness events go to the base first and to the stored callback after. The
 * state queries combine this object's flags with the base's, and the destructor releases the
 * callbacks, dialogs and menu items.
 */
#include "qdncoreIntPluginSubclass.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"

namespace qdn {
namespace core {

namespace {

// T must be a complete type here, or the delete would not run its destructor. The field is nulled
// only after the delete, so code run by that destructor still sees the old pointer.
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
  log("Cleaning up all intermediate plugin registered callbacks\n");
  startupCallback.reset();
  postStartupCallback.reset();
  shutdownCallback.reset();
  brightnessCallback.reset();
  // The four callbacks above are released while the dialogs and menu items still exist, the
  // remaining ones only after these are gone.
  deleteAndClear(aboutDialog);
  deleteAndClear(preferencesDialog);
  deleteAndClear(aboutMenuItem);
  deleteAndClear(preferencesMenuItem);
  preShutdownCallback.reset();
  menuGoCallback.reset();
  menuUpdateCallback.reset();
  for (__OwnedCallback& callback : toolCallbacks) callback.reset();
}

// The four phases share one pattern; only their log lines differ.
struct __IntPhaseLines {
  const char* beginning;
  const char* passing;
  const char* failure;
  const char* ending;
};

namespace {

const __IntPhaseLines kStartupLines = {"Beginning intermediate plugin startup\n", "Passing startup event to UI plugin\n",
                                  "UI plugin startup failed\n", "Ending intermediate plugin startup\n"};
const __IntPhaseLines kPostStartupLines = {
    "Beginning intermediate plugin post-startup\n", "Passing post-startup event to UI plugin\n",
    "UI plugin post-startup failed\n", "Ending intermediate plugin post-startup\n"};
const __IntPhaseLines kPreShutdownLines = {
    "Beginning intermediate plugin pre-shutdown\n", "Passing pre-shutdown event to UI plugin\n",
    "UI plugin pre-shutdown failed\n", "Ending intermediate plugin pre-shutdown\n"};
const __IntPhaseLines kShutdownLines = {"Beginning intermediate plugin shutdown\n", "Passing shutdown event to UI plugin\n",
                                   "UI plugin shutdown failed\n", "Ending intermediate plugin shutdown\n"};

}  // namespace

void __IntPluginSubclass::beginPhase(const __IntPhaseLines& lines) const {
  // Both lines are written before the base handler runs, so a log that stops after them points to
  // a phase that did not return.
  log(lines.beginning);
  log(lines.passing);
}

int32_t __IntPluginSubclass::endPhase(const __IntPhaseLines& lines, int32_t code) const {
  // Any non-zero code counts as failure, and the failure line then replaces the ending line.
  log(code ? lines.failure : lines.ending);
  return code;
}

int32_t __IntPluginSubclass::startup() {
  beginPhase(kStartupLines);
  // The base handler runs as an argument, so it finishes before endPhase logs; if it throws,
  // neither closing line is written.
  return endPhase(kStartupLines, pui::BasePlugin::startup());
}

int32_t __IntPluginSubclass::postStartup() {
  beginPhase(kPostStartupLines);
  return endPhase(kPostStartupLines, pui::BasePlugin::postStartup());
}

int32_t __IntPluginSubclass::preShutdown() {
  beginPhase(kPreShutdownLines);
  return endPhase(kPreShutdownLines, pui::BasePlugin::preShutdown());
}

int32_t __IntPluginSubclass::shutdown() {
  beginPhase(kShutdownLines);
  return endPhase(kShutdownLines, pui::BasePlugin::shutdown());
}

// A phase is under way while either side says so, but done only when both agree. With the base
// finished and startingUp still set, this stays true.
bool __IntPluginSubclass::isStartingUp() const { return startingUp || pui::BasePlugin::isStartingUp(); }
bool __IntPluginSubclass::isStartedUp() const { return startedUp && pui::BasePlugin::isStartedUp(); }
bool __IntPluginSubclass::isPostStartingUp() const { return postStartingUp || pui::BasePlugin::isPostStartingUp(); }
bool __IntPluginSubclass::isPostStartedUp() const { return postStartedUp && pui::BasePlugin::isPostStartedUp(); }
bool __IntPluginSubclass::isPreShuttingDown() const {
  return preShuttingDown || pui::BasePlugin::isPreShuttingDown();
}
bool __IntPluginSubclass::isPreShutDown() const { return preShutDown && pui::BasePlugin::isPreShutDown(); }
bool __IntPluginSubclass::isShuttingDown() const { return shuttingDown || pui::BasePlugin::isShuttingDown(); }
bool __IntPluginSubclass::isShutDown() const { return shutDown && pui::BasePlugin::isShutDown(); }

void __IntPluginSubclass::menuGo() {
  pui::BasePlugin::menuGo();
  menuGoCallback.run();
}

void __IntPluginSubclass::menuUpdate() {
  pui::BasePlugin::menuUpdate();
  menuUpdateCallback.run();
}

void __IntPluginSubclass::adjustBrightness() {
  pui::BasePlugin::adjustBrightness();
  brightnessCallback.run();
}

// Owns the plug-in: a pointer still held here must not have been deleted elsewhere.
__IntPluginData::~__IntPluginData() { delete plugin; }

}  // namespace core
}  // namespace qdn
