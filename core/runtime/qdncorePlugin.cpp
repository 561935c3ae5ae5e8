#include "qdncorePlugin.h"

#include <IAIUnicodeString.h>

#include <memory>

#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLocalizer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCallback.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncoreNotifier.h"
#include "qdnplatInternetGET.h"
#include "qdnplatInternetPOST.h"

namespace qdn {
namespace core {

namespace {

Plugin* thePlugin = nullptr;


// The options of the custom-art group.
constexpr ai_int32 kCustomArtGroupOptions = 4096;

// The code of the core start-up for the intermediate plug-in's code: the
// base layer's failures 1001 to 1009 are told apart in steps of 10; 1000 (the
// plug-in could not be locked) stays as it is, and every other code is 0.
int32_t coreStartupCode(int32_t code) {
  if (code >= aip::kLockFailed && code <= aip::kLockFailed + 9) return aip::kLockFailed + (code - aip::kLockFailed) * 10;
  return 0;
}

// Registers a notifier of `type` that runs the intermediate plug-in's
// `handler` with the dispatcher, which keeps its own copy.
void subscribe(__IntDispatcherContainer* dispatcher, NotifierType type, __IntPluginSubclass* plugin,
               void (__IntPluginSubclass::*handler)()) {
  const Notifier notifier(type, __Callback<__IntPluginSubclass>(plugin, handler));
  __IntDispatcherData::addNotifier(dispatcher, notifier);
}

// Registers the plug-in's group of custom art, "<name> Custom Art", with the
// host and keeps its handle in the registry.
void registerCustomArtGroup(__IntPluginSubclass& plugin, CoreGlobals& globals) {
  const AIPluginGroupSuite* groups = aip::suite(aip::sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
  if (!groups) return;
  const std::string name = plugin.name() + " Custom Art";
  AIAddPluginGroupData data{1, 0, name.c_str()};
  AIPluginGroupHandle group = nullptr;
  // Refused, the plug-in has no group of custom art: the registry keeps
  // none, and what would make such art is told there is no group.
  AIErr refused = kNoErr;
  aip::keptAnswer(groups->AddAIPluginGroup(plugin.pluginRef(), name.c_str(), &data, kCustomArtGroupOptions, &group),
                  &refused);
  if (refused != kNoErr) group = nullptr;
  globals.customArtGroup = group;
}

// The answers of requests still out reach no client code once the host
// quits: a client's pre-shutdown or shutdown that shows an alert (a save
// that failed) runs the host's loop, where an answer would otherwise run
// its callback and show its own window inside the quit.
void stopRequestAnswers() {
  plat::stopInternetGETDeliveries();
  plat::stopInternetPOSTDeliveries();
}

}  // namespace

void __setPluginInstance(Plugin* plugin) { thePlugin = plugin; }

Plugin* Plugin::instance() { return thePlugin; }

Plugin::Plugin(SPPluginRef pluginRef, const std::string& name) : __data(new __IntPluginData) {
  // A new plug-in's client code runs again.
  __setClientCallbacksStopped(false);
  if (!pluginRef) return;
  // A part that cannot be made (memory ran out) takes the parts made before
  // it with it.
  try {
    __data->plugin = new __IntPluginSubclass(pluginRef, name);
    __data->dispatcher = new __IntDispatcherContainer;
    __data->dispatcher->data = new __IntDispatcherData;
  } catch (...) {
    // Refusal: raised on.
    delete __data->dispatcher;
    delete __data;
    throw;
  }
}

// With the plug-in object goes what could still reach its client (the
// toolkit's windows, the timers): client code may run again.
Plugin::~Plugin() {
  delete __data;
  __setClientCallbacksStopped(false);
}

// --- Identity ------------------------------------------------------------------

SPPluginRef Plugin::pluginRef() const { return __data->plugin ? __data->plugin->pluginRef() : nullptr; }

// The base layer raises the host's refusal (ai::Error), which goes on to
// the caller: a path read as no path would be built on.
std::string Plugin::filePath() const {
  if (!__data->plugin) return std::string();
  return __data->plugin->filePath();
}

std::string Plugin::fileName() const {
  if (!__data->plugin) return std::string();
  return __data->plugin->fileName();
}

std::string Plugin::name() const { return __data->plugin ? __data->plugin->name() : std::string(); }

void Plugin::setName(const std::string& name) {
  if (__data->plugin) __data->plugin->setName(name);
}

int32_t Plugin::options() const { return __data->plugin ? (__data->plugin->options() >> 1) & 3 : 0; }

void Plugin::setOptions(int32_t options) {
  if (__data->plugin) __data->plugin->setOptions((options & 3) << 1);
}

__IntDispatcherContainer* Plugin::dispatcher() const { return __data->plugin ? __data->dispatcher : nullptr; }

Tool* Plugin::tool() const { return __data->plugin ? &__data->plugin->tool : nullptr; }

// --- Undo ------------------------------------------------------------------------

void Plugin::undo() {
  if (__data->plugin) __data->plugin->undoToolChanges();
}

bool Plugin::setUndoContextKind(UndoContextKind kind) {
  if (!__data->plugin) return false;
  ai_int32 hostKind;
  switch (kind) {
    case UndoContextKindStandard: hostKind = kAIStandardUndoContext; break;
    case UndoContextKindSilent: hostKind = kAISilentUndoContext; break;
    case UndoContextKindAppend: hostKind = kAIAppendUndoContext; break;
    default: return false;
  }
  const AIUndoSuite* undo = aip::suite(aip::sAIUndo, kAIUndoSuite, kAIUndoSuiteVersion);
  if (!undo) return false;
  AIErr refused = kNoErr;
  aip::keptAnswer(undo->SetKind(hostKind), &refused);
  return refused == kNoErr;
}

void Plugin::setUndoText(const std::string& undoText, const std::string& redoText) {
  if (!__data->plugin) return;
  if (const AIUndoSuite* undo = aip::suite(aip::sAIUndo, kAIUndoSuite, kAIUndoSuiteVersion))
    aip::neutralAnswer(undo->SetUndoText(aip::toUnicodeString(undoText), aip::toUnicodeString(redoText)),
                       aip::NeutralPlace::kUndoText);
}

// --- Resources -------------------------------------------------------------------

namespace {

// Replaces `data` by the loaded bytes; false, with `data` untouched, when
// nothing was loaded.
bool takeResource(bool loaded, char* buffer, int32_t size, std::vector<char>& data) {
  std::unique_ptr<char[]> owned(buffer);
  if (!loaded || !owned || size < 0) return false;
  data.assign(owned.get(), owned.get() + size);
  return true;
}

}  // namespace

bool Plugin::resourceDataNamed(int32_t type, const std::string& name, std::vector<char>& data) const {
  if (!__data->plugin) return false;
  char* buffer = nullptr;
  int32_t size = 0;
  const bool loaded = __data->plugin->loadResourceNamed(type, name, &buffer, &size);
  return takeResource(loaded, buffer, size, data);
}

bool Plugin::resourceData(int32_t type, int16_t id, std::vector<char>& data) const {
  if (!__data->plugin) return false;
  char* buffer = nullptr;
  int32_t size = 0;
  const bool loaded = __data->plugin->loadResource(type, id, &buffer, &size);
  return takeResource(loaded, buffer, size, data);
}

// --- Cursor snapping -------------------------------------------------------------

bool Plugin::snapOptionAF() const { return __data->plugin && __data->plugin->snapOptionAF(); }
void Plugin::setSnapOptionAF(bool on) {
  if (__data->plugin) __data->plugin->setSnapOptionAF(on);
}
bool Plugin::snapOptionL() const { return __data->plugin && __data->plugin->snapOptionL(); }
void Plugin::setSnapOptionL(bool on) {
  if (__data->plugin) __data->plugin->setSnapOptionL(on);
}
bool Plugin::snapOptionPM() const { return __data->plugin && __data->plugin->snapOptionPM(); }
void Plugin::setSnapOptionPM(bool on) {
  if (__data->plugin) __data->plugin->setSnapOptionPM(on);
}
bool Plugin::snapOptionG() const { return __data->plugin && __data->plugin->snapOptionG(); }
void Plugin::setSnapOptionG(bool on) {
  if (__data->plugin) __data->plugin->setSnapOptionG(on);
}

// --- Debug output ------------------------------------------------------------------

std::ostream* Plugin::logStream(const std::string& channel) const {
  return __data->plugin ? __data->plugin->logStream(channel) : nullptr;
}

void Plugin::setLogStream(const std::string& channel, std::ostream* stream) {
  if (__data->plugin) __data->plugin->addLogStream(channel, stream);
}

// --- Phase queries -------------------------------------------------------------

bool Plugin::isStartingUp() const { return __data->plugin && __data->plugin->isStartingUp(); }
bool Plugin::isStartedUp() const { return __data->plugin && __data->plugin->isStartedUp(); }
bool Plugin::isPostStartingUp() const { return __data->plugin && __data->plugin->isPostStartingUp(); }
bool Plugin::isPostStartedUp() const { return __data->plugin && __data->plugin->isPostStartedUp(); }
bool Plugin::isPreShuttingDown() const { return __data->plugin && __data->plugin->isPreShuttingDown(); }
bool Plugin::isPreShutDown() const { return __data->plugin && __data->plugin->isPreShutDown(); }
bool Plugin::isShuttingDown() const { return __data->plugin && __data->plugin->isShuttingDown(); }
bool Plugin::isShutDown() const { return __data->plugin && __data->plugin->isShutDown(); }

// --- Client callbacks ----------------------------------------------------------

#define QDN_PLUGIN_CALLBACK(getter, setter, field)                                                        \
  Callback* Plugin::getter() const { return __data->plugin ? __data->plugin->field.get() : nullptr; }  \
  void Plugin::setter(const Callback& callback) {                                                      \
    if (__data->plugin) __data->plugin->field.replaceWithCloneOf(callback);                             \
  }

QDN_PLUGIN_CALLBACK(startupCallback, setStartupCallback, startupCallback)
QDN_PLUGIN_CALLBACK(postStartupCallback, setPostStartupCallback, postStartupCallback)
QDN_PLUGIN_CALLBACK(preShutdownCallback, setPreShutdownCallback, preShutdownCallback)
QDN_PLUGIN_CALLBACK(shutdownCallback, setShutdownCallback, shutdownCallback)
QDN_PLUGIN_CALLBACK(menuGoCallback, setMenuGoCallback, menuGoCallback)
QDN_PLUGIN_CALLBACK(menuUpdateCallback, setMenuUpdateCallback, menuUpdateCallback)
QDN_PLUGIN_CALLBACK(brightnessChangedCallback, setBrightnessChangedCallback, brightnessCallback)

#undef QDN_PLUGIN_CALLBACK

#define QDN_PLUGIN_TOOL_CALLBACK(getter, setter, event, post)                                             \
  Callback* Plugin::getter() const {                                                                   \
    return __data->plugin                                                                              \
               ? __data->plugin->toolCallbacks[__IntPluginSubclass::toolCallbackIndex(event, post)].get()   \
               : nullptr;                                                                              \
  }                                                                                                    \
  void Plugin::setter(const Callback& callback) {                                                      \
    if (__data->plugin)                                                                                \
      __data->plugin->toolCallbacks[__IntPluginSubclass::toolCallbackIndex(event, post)].replaceWithCloneOf( \
          callback);                                                                                   \
  }

QDN_PLUGIN_TOOL_CALLBACK(preToolSelectCallback, setPreToolSelectCallback, __ToolSelect, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolSelectCallback, setPostToolSelectCallback, __ToolSelect, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolDeselectCallback, setPreToolDeselectCallback, __ToolDeselect, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolDeselectCallback, setPostToolDeselectCallback, __ToolDeselect, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolReselectCallback, setPreToolReselectCallback, __ToolReselect, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolReselectCallback, setPostToolReselectCallback, __ToolReselect, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolTrackCursorCallback, setPreToolTrackCursorCallback, __ToolTrackCursor, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolTrackCursorCallback, setPostToolTrackCursorCallback, __ToolTrackCursor, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolMouseDownCallback, setPreToolMouseDownCallback, __ToolMouseDown, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolMouseDownCallback, setPostToolMouseDownCallback, __ToolMouseDown, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolMouseDragCallback, setPreToolMouseDragCallback, __ToolMouseDrag, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolMouseDragCallback, setPostToolMouseDragCallback, __ToolMouseDrag, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolMouseUpCallback, setPreToolMouseUpCallback, __ToolMouseUp, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolMouseUpCallback, setPostToolMouseUpCallback, __ToolMouseUp, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolDecreaseDiameterCallback, setPreToolDecreaseDiameterCallback,
                         __ToolDecreaseDiameter, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolDecreaseDiameterCallback, setPostToolDecreaseDiameterCallback,
                         __ToolDecreaseDiameter, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolIncreaseDiameterCallback, setPreToolIncreaseDiameterCallback,
                         __ToolIncreaseDiameter, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolIncreaseDiameterCallback, setPostToolIncreaseDiameterCallback,
                         __ToolIncreaseDiameter, true)
QDN_PLUGIN_TOOL_CALLBACK(preToolEditOptionsCallback, setPreToolEditOptionsCallback, __ToolEditOptions, false)
QDN_PLUGIN_TOOL_CALLBACK(postToolEditOptionsCallback, setPostToolEditOptionsCallback, __ToolEditOptions, true)

#undef QDN_PLUGIN_TOOL_CALLBACK

// --- Dialogs and items held for the client ---------------------------------------

ModalDialog* Plugin::aboutDialog() const { return __data->plugin ? __data->plugin->aboutDialog : nullptr; }

void Plugin::setAboutDialog(const ModalDialog& dialog) {
  if (__data->plugin) __replaceHandle(__data->plugin->aboutDialog, dialog);
}

ModalDialog* Plugin::preferencesDialog() const {
  return __data->plugin ? __data->plugin->preferencesDialog : nullptr;
}

void Plugin::setPreferencesDialog(const ModalDialog& dialog) {
  if (__data->plugin) __replaceHandle(__data->plugin->preferencesDialog, dialog);
}

MenuItem* Plugin::aboutMenuItem() const { return __data->plugin ? __data->plugin->aboutMenuItem : nullptr; }

void Plugin::setAboutMenuItem(const MenuItem& item) {
  if (__data->plugin) __replaceHandle(__data->plugin->aboutMenuItem, item);
}

MenuItem* Plugin::preferencesMenuItem() const {
  return __data->plugin ? __data->plugin->preferencesMenuItem : nullptr;
}

void Plugin::setPreferencesMenuItem(const MenuItem& item) {
  if (__data->plugin) __replaceHandle(__data->plugin->preferencesMenuItem, item);
}

// --- Phases ----------------------------------------------------------------------

int32_t Plugin::startup() {
  __IntPluginSubclass* plugin = __data->plugin;
  if (!plugin) return 0;
  plugin->startupLog("Beginning qdn_core plugin startup\n");
  plugin->startingUp = true;
  plugin->startupLog("Passing startup event to intermediate plugin\n");
  const int32_t code = plugin->startup();
  // Held from here until the base layer releases every suite at shutdown.
  aip::suite(aip::sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
  const AIPreferenceSuite* preferences = aip::suite(aip::sAIPreference, kAIPreferenceSuite, kAIPreferenceSuiteVersion);
  // Host 25.1 quits without telling its plug-ins when fast exit is on.
  const aip::Illustrator* host = aip::Illustrator::instance();
  if (preferences && host && host->hostMajorVersion() == 25 && host->hostMinorVersion() == 1)
    aip::neutralAnswer(preferences->PutBooleanPreference(nullptr, "AiFastExit", false),
                       aip::NeutralPlace::kFastExitPreference);
  CoreGlobals* globals = coreGlobals();
  if (!globals) {
    // The phase stays running and the client is not called.
    plugin->startupLog("qdn_core plugin globals appear to be missing\n");
    return 0;
  }
  // A second start-up keeps the first one's notifiers and group: new ones
  // would run each handler twice per notification and give the host a
  // second group of the same name.
  const bool again = plugin->coreSubscribed;
  plugin->coreSubscribed = true;
  plugin->startupLog("Subscribing to document open/close notifiers\n");
  if (!again) {
    subscribe(__data->dispatcher, NotifierTypeDocumentOpened, plugin, &__IntPluginSubclass::onDocumentOpened);
    subscribe(__data->dispatcher, NotifierTypeDocumentAboutToClose, plugin,
              &__IntPluginSubclass::onDocumentAboutToClose);
  }
  plugin->startupLog("Subscribing to font list changed notifier\n");
  if (!again) subscribe(__data->dispatcher, NotifierTypeFontListChanged, plugin, &__IntPluginSubclass::onFontListChanged);
  plugin->startupLog("Building cached platform font list\n");
  plugin->onFontListChanged();
  plugin->startupLog("Registering generic plugin custom art group\n");
  if (!again) registerCustomArtGroup(*plugin, *globals);
  plugin->startupLog("Passing startup event to client of qdn_core plugin\n");
  plugin->startupCallback.run();
  plugin->startingUp = false;
  plugin->startedUp = true;
  plugin->startupLog("Ending qdn_core plugin startup\n");
  return coreStartupCode(code);
}

int32_t Plugin::postStartup() {
  __IntPluginSubclass* plugin = __data->plugin;
  if (!plugin) return 0;
  plugin->startupLog("Beginning qdn_core plugin post-startup\n");
  plugin->postStartingUp = true;
  plugin->startupLog("Passing post-startup event to intermediate plugin\n");
  plugin->postStartup();
  plugin->startupLog("Passing post-startup event to client of qdn_core plugin\n");
  plugin->postStartupCallback.run();
  plugin->postStartingUp = false;
  plugin->postStartedUp = true;
  plugin->startupLog("Ending qdn_core plugin post-startup\n");
  return 0;
}

int32_t Plugin::preShutdown() {
  __IntPluginSubclass* plugin = __data->plugin;
  if (!plugin) return 0;
  plugin->startupLog("Beginning qdn_core plugin pre-shutdown\n");
  plugin->preShuttingDown = true;
  stopRequestAnswers();
  // A step that fails (a client callback that raises, a host that refuses)
  // skips none of the others: its failure is raised after the last.
  __StepByStep steps;
  plugin->startupLog("Passing pre-shutdown event to client of qdn_core plugin\n");
  steps.run([plugin] { plugin->preShutdownCallback.run(); });
  // The dialogs go before the host does; the client keeps its handles.
  if (plugin->aboutDialog) {
    plugin->startupLog("Cleaning up \"about\" dialog\n");
    steps.run([plugin] { plugin->aboutDialog->destroy(); });
  }
  if (plugin->preferencesDialog) {
    plugin->startupLog("Cleaning up prefs dialog\n");
    steps.run([plugin] { plugin->preferencesDialog->destroy(); });
  }
  plugin->startupLog("Passing pre-shutdown event to intermediate plugin\n");
  steps.run([plugin] { plugin->preShutdown(); });
  plugin->preShuttingDown = false;
  plugin->preShutDown = true;
  plugin->startupLog("Ending qdn_core plugin pre-shutdown\n");
  steps.finish();
  return 0;
}

// A shutdown asked for again (by a callback of the shutdown, or by the
// host's message after the handle's) finds the plug-in down already.
int32_t Plugin::shutdown() {
  __IntPluginSubclass* plugin = __data->plugin;
  if (!plugin || plugin->shuttingDown || plugin->shutDown) return 0;
  plugin->startupLog("Beginning qdn_core plugin shutdown\n");
  plugin->shuttingDown = true;
  stopRequestAnswers();
  // The plug-in goes down whole: a step that fails (the client's callback
  // that raises, a host that refuses) skips none of the others, and its
  // failure is raised after the last.
  __StepByStep steps;
  plugin->startupLog("Passing shutdown event to client of qdn_core plugin\n");
  steps.run([plugin] { plugin->shutdownCallback.run(); });
  // Client code that the host's quit left on the stack goes on to its end;
  // none runs anew once the client's shutdown callback returned: what the
  // steps below take down (a dialog whose run ends, a focused field that
  // loses the focus with it) tells the client nothing.
  __setClientCallbacksStopped(true);
  if (plugin->aboutMenuItem) {
    plugin->startupLog("Cleaning up \"about\" menu item\n");
    steps.run([plugin] { plugin->aboutMenuItem->remove(); });
  }
  if (plugin->preferencesMenuItem) {
    plugin->startupLog("Cleaning up prefs menu item\n");
    steps.run([plugin] { plugin->preferencesMenuItem->remove(); });
  }
  plugin->startupLog("Cleaning up event dispatcher\n");
  if (__data->dispatcher) {
    delete __data->dispatcher->data;
    delete __data->dispatcher;
    __data->dispatcher = nullptr;
  }
  plugin->startupLog("Passing shutdown event to intermediate plugin\n");
  int32_t code = 0;
  steps.run([plugin, &code] { code = plugin->shutdown(); });
  delete aip::Localizer::instance();
  plugin->shuttingDown = false;
  plugin->shutDown = true;
  plugin->startupLog("Ending qdn_core plugin shutdown\n");
  steps.finish();
  return code == aip::kUnlockFailed ? aip::kUnlockFailed : 0;
}

}  // namespace core
}  // namespace qdn
