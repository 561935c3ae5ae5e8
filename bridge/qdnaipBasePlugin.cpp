#include "qdnaipBasePlugin.h"

#include <AIMenu.h>
#include <AINotifier.h>
#include <AITool.h>
#include <IAIFilePath.h>
#include <IAIUnicodeString.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "qdnaipBaseTool.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLocalizer.h"
#include "qdnaipMenuItem.h"
#include "qdnaipNotifier.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipScheduledCallback.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnplatFailures.h"
#include "qdnplatInternetGET.h"
#include "qdnplatInternetPOST.h"
#include "qdnplatInternetRequest.h"
#include "qdnplatTimer.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

const std::string kAppStartedNotifierName = "QDNAppStartedNotifier";
const std::string kAppShutdownNotifierName = "QDNAppShutdownNotifier";
const std::string kDocChangedNotifierName = "QDNDocChangedNotifier";
const std::string kCurrentLayerNotifierName = "QDNCurrentLayerNotifier";
const std::string kUIThemeChangedNotifierName = "QDNUIThemeChangedNotifier";
const OwnNotifier kOwnNotifiers[3] = {{kDocChangedNotifierName, kAIDocumentChangedNotifier},
                                      {kCurrentLayerNotifierName, kAICurrentLayerNotifier},
                                      {kUIThemeChangedNotifierName, kAIUIBrightnessChangedNotifier}};
const std::string kPrefsKey = "Prefs";
const std::string kSaveCountKey = "SaveCount";
const std::string kStartupLogChannel = "StartupLog";

namespace {

BasePlugin* thePlugin = nullptr;

// The characters GetModuleFileNameW may write when the module handle is
// checked.
constexpr DWORD kModulePathCapacity = 520;

// Resource loading probes the data's size in steps of this many bytes, up
// to the largest buffer it gives.
constexpr int32_t kProbeStep = 4096;
constexpr int32_t kLargestResource = 0xA00000;

// "!MEM": memory ran out while the plug-in worked.
constexpr int32_t kOutOfMemory = 0x214D454D;
// "EXCP": any other exception ended a piece of the plug-in's work.
constexpr int32_t kUncaughtException = 0x45584350;

// Writes a whole line to `out`, when there is a stream, and flushes it.
template <class Line>
void writeLine(std::ostream* out, const Line& line) {
  if (!out) return;
  *out << line;
  out->flush();
}

// The same to the plug-in's "StartupLog" stream. The shutdown's lines are
// texts, written without a copy.
template <class Line>
void writeStartupLog(const Line& line) {
  if (BasePlugin* plugin = BasePlugin::instance()) writeLine(plugin->logStream(kStartupLogChannel), line);
}

// "ID/NAME" as the resource lines give it: the id as a signed number, the
// name as its bytes.
std::string resourceLabel(int16_t id, const std::string& name) {
  return utils::intToString(id) + "/" + name + "\n";
}

// The plug-in's host file specification, zeroed before the host fills it.
SPPlatformFileSpecification pluginFile(SPPluginRef plugin) {
  SPPlatformFileSpecification file;
  std::memset(&file, 0, sizeof file);
  const SPPluginsSuite* plugins = suite(sSPPlugins, kSPPluginsSuite, kSPPluginsSuiteVersion);
  if (!plugins) throw ai::Error(kSPSuiteNotFoundError);
  raiseRefused(plugins->GetPluginFileSpecification(plugin, &file));
  return file;
}

// The messages the layer subscribes to at start-up and the handler each
// runs, in the order of subscription. The handlers are called through the
// virtual table, so a layer above that overrides one runs in its place.
struct Subscription {
  const char* caller;
  const char* selector;
  void (BasePlugin::*handler)();
};

const Subscription kRequiredMessages[] = {
    {kCallerAIMenu, kSelectorAIGoMenuItem, &BasePlugin::menuGo},
    {kSPInterfaceCaller, kSPInterfaceAboutSelector, &BasePlugin::menuGo},
    {kCallerAIMenu, kSelectorAIUpdateMenuItem, &BasePlugin::menuUpdate},
};

const Subscription kToolMessages[] = {
    {kCallerAITool, kSelectorAIEditToolOptions, &BasePlugin::toolEditOptions},
    {kCallerAITool, kSelectorAITrackToolCursor, &BasePlugin::toolTrackCursor},
    {kCallerAITool, kSelectorAIToolMouseDown, &BasePlugin::toolMouseDown},
    {kCallerAITool, kSelectorAIToolMouseDrag, &BasePlugin::toolMouseDrag},
    {kCallerAITool, kSelectorAIToolMouseUp, &BasePlugin::toolMouseUp},
    {kCallerAITool, kSelectorAISelectTool, &BasePlugin::toolSelected},
    {kCallerAITool, kSelectorAIDeselectTool, &BasePlugin::toolDeselected},
    {kCallerAITool, kSelectorAIReselectTool, &BasePlugin::toolReselected},
    {kCallerAITool, kSelectorAIToolIncreaseDiameter, &BasePlugin::toolIncreaseDiameter},
    {kCallerAITool, kSelectorAIToolDecreaseDiameter, &BasePlugin::toolDecreaseDiameter},
};

// Deletes every object of one of the registry's maps of self-registering
// objects (menu items, tools), in the map's order, then empties the map.
// Each destructor takes its object out of the map, so the objects are
// collected before the first is deleted. One whose own callback runs (the
// shutdown came from it) goes as that run returns, out of the map already.
template <class W, class H>
void deleteRegisteredObjects(utils::Map<H, W*>& map) {
  std::vector<W*> objects;
  for (const auto& entry : map)
    if (entry.second) objects.push_back(entry.second);
  map.clear();
  for (W* object : objects) core::__deleteAfterOwnRuns(object);
}

}  // namespace

// --- Construction ---------------------------------------------------------------

BasePlugin::BasePlugin(SPPluginRef pluginRef, const std::string& name) {
  if (!thePlugin) thePlugin = this;
  // A start that runs out of memory gives back what it took (the suites
  // from the host, the singletons, the timer window) and leaves no instance:
  // the destructor does not run for it.
  try {
    start(pluginRef, name);
  } catch (...) {
    // Refusal: raised on.
    giveBackStart();
    releaseParts();
    throw;
  }
}

void BasePlugin::giveBackStart() {
  delete Localizer::instance();
  delete Illustrator::instance();
  plat::destroyTimerWindow();
  releaseAllSuites();
}

void BasePlugin::start(SPPluginRef pluginRef, const std::string& name) {
  setSuitesOpen(true);
  pluginGlobals();
  // The suites every plug-in uses, in the order the host is asked for them.
  suite(sSPAccess, kSPAccessSuite, kSPAccessSuiteVersion);
  suite(sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion);
  suite(sSPPlugins, kSPPluginsSuite, kSPPluginsSuiteVersion);
  suite(sSPSuites, kSPSuitesSuite, kSPSuitesSuiteVersion);
  suite(sAICursorSnap, kAICursorSnapSuite, kAICursorSnapSuiteVersion);
  suite(sAIDataFilter, kAIDataFilterSuite, kAIDataFilterSuiteVersion);
  suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  suite(sAIFolders, kAIFoldersSuite, kAIFoldersSuiteVersion);
  suite(sAIMenu, kAIMenuSuite, kAIMenuSuiteVersion);
  suite(sAIPlugin, kAIPluginSuite, kAIPluginSuiteVersion);
  suite(sAIUndo, kAIUndoSuite, kAIUndoSuiteVersion);
  suite(sAIUser, kAIUserSuite, kAIUserSuiteVersion);
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  suite(sAIFilePath, kAIFilePathSuite, kAIFilePathSuiteVersion);
  pluginRef_ = pluginRef;
  name_ = name;
  snapArtFeatures_ = snapLines_ = snapPageMargins_ = snapGrid_ = true;
  Illustrator* app = new Illustrator;
  // Asked once so that later readers find a good value kept.
  app->uiScaleFactor();
  Localizer* localizer = new Localizer;
  // What fails in work that Windows enters on its own is told as the entry
  // point tells a failed message.
  plat::setFailureTeller(&reportCurrentException);
  plat::createTimerWindow();
  localizer->addBuiltinTexts();
}

BasePlugin::~BasePlugin() {
  // One deleted without its shutdown (the making of the plug-in built on it
  // failed part way) gives back what its start took as well.
  if (!phases_[kShuttingDown] && !phases_[kShutDown]) giveBackStart();
  releaseParts();
}

void BasePlugin::releaseParts() {
  // Shutdown deletes the event dispatcher; one asked for after it (a timer
  // added late) goes with the plug-in.
  EventDispatcher::release(eventDispatcher_);
  eventDispatcher_ = nullptr;
  // What callbacks let go and is still kept goes with the plug-in.
  core::__deleteKeptObjects();
  writeStartupLog("Cleaning up globals\n");
  // Suites still on the list (a shutdown whose unlock the host refused
  // keeps them) stay held from the host. Their counts are forgotten first:
  // a suite without one gives nothing back as it goes. Nothing here needs
  // memory, for this is a clean-up that must not fail.
  if (PluginGlobals* globals = existingPluginGlobals()) {
    globals->suiteUseCounts.clear();
    for (Suite* held : globals->suites) delete held;
    globals->suites.clear();
    delete globals;
  }
  writeStartupLog("Setting base plugin instance to NULL\n");
  thePlugin = nullptr;
  // The streams are their registrants'; only the map is this object's.
  delete logStreams_;
  logStreams_ = nullptr;
}

BasePlugin* BasePlugin::instance() { return thePlugin; }

// --- Identity -------------------------------------------------------------------

// The module is found from an address inside this library's own code (this
// function's), so it is the library that holds the plug-in, whoever loaded
// it.
HMODULE BasePlugin::moduleHandle() const {
  MEMORY_BASIC_INFORMATION region{};
  if (!VirtualQuery(reinterpret_cast<LPCVOID>(&BasePlugin::instance), &region, sizeof region)) return nullptr;
  HMODULE module = static_cast<HMODULE>(region.AllocationBase);
  WCHAR path[kModulePathCapacity];
  if (!GetModuleFileNameW(module, path, kModulePathCapacity)) return nullptr;
  return module;
}

SPPluginRef BasePlugin::pluginRef() const { return pluginRef_; }

std::string BasePlugin::filePath() const {
  const ai::FilePath path(pluginFile(pluginRef_));
  return fromUnicodeString(path.GetFullPath(false));
}

std::string BasePlugin::fileName() const {
  const ai::FilePath path(toUnicodeString(filePath()));
  return fromUnicodeString(path.GetFileName(false));
}

bool BasePlugin::fileExists() const {
  const ai::FilePath path(pluginFile(pluginRef_));
  return path.Exists();
}

std::string BasePlugin::name() const { return name_; }

// A name the host refused is raised, and the plug-in keeps the one it had.
// Before the start-up has begun the name is only a first showing: the
// start-up gives the name kept here to the host again and answers its
// refusal, so a refusal now costs nothing.
void BasePlugin::setName(const std::string& name) {
  const std::string text = toPlatformText(name);
  const SPPluginsSuite* plugins = suite(sSPPlugins, kSPPluginsSuite, kSPPluginsSuiteVersion);
  if (!phases_[kStartingUp] && !phases_[kStartedUp]) {
    if (plugins)
      neutralAnswer(plugins->SetPluginName(pluginRef_, text.c_str()), NeutralPlace::kNameBeforeStartup);
    name_ = name;
    return;
  }
  if (plugins) raiseRefused(plugins->SetPluginName(pluginRef_, text.c_str()));
  name_ = name;
}

int32_t BasePlugin::options() const {
  ai_int32 options = 0;
  if (const AIPluginSuite* plugin = suite(sAIPlugin, kAIPluginSuite, kAIPluginSuiteVersion))
    raiseRefused(plugin->GetPluginOptions(pluginRef_, &options));
  return options;
}

void BasePlugin::setOptions(int32_t options) {
  if (const AIPluginSuite* plugin = suite(sAIPlugin, kAIPluginSuite, kAIPluginSuiteVersion))
    raiseRefused(plugin->SetPluginOptions(pluginRef_, options));
}

BasePlugin::PreferencesObject* BasePlugin::preferencesObject() const { return preferences_; }

void BasePlugin::setPreferencesObject(PreferencesObject* preferences) {
  if (preferences == preferences_) return;
  delete preferences_;
  preferences_ = preferences;
}

std::string BasePlugin::registrationName(const std::string& constant) const {
  return constant + utils::replaceAll(fileName(), " ", "_");
}

// --- Phases -----------------------------------------------------------------------

int32_t BasePlugin::endPhase(Phase running, int32_t result) {
  phases_[running] = false;
  phases_[running + 1] = true;
  return result;
}

int32_t BasePlugin::startup() {
  phases_[kStartingUp] = true;
  // The requests' answers reach this plug-in, whatever stopped them for one
  // that shut down before it in the same process.
  plat::resumeInternetDeliveries();
  log("Beginning base plugin startup\n");
  // A start-up again while the plug-in lives (the host may send the pair
  // twice) keeps what the first made, as the layers above do: its lock,
  // which one unlock at the shutdown gives back, and its notifiers, each of
  // whose notifications then runs its phase once. A lock that the host
  // refused then is asked for anew, its count taken back first.
  const bool again = phases_[kStartedUp];
  log("Locking plugin (to prevent unloading)\n");
  if (again && lockCount_ > 0 && !accessRef_) --lockCount_;
  if (!(again && accessRef_) && !lock()) {
    log("Locking plugin failed\n");
    return endPhase(kStartingUp, kLockFailed);
  }
  log("Plugin locked\n");
  if (!name_.empty()) {
    log("Setting plugin name\n");
    const std::string text = toPlatformText(name_);
    const SPPluginsSuite* plugins = suite(sSPPlugins, kSPPluginsSuite, kSPPluginsSuiteVersion);
    AIErr refused = plugins ? kNoErr : kSPSuiteNotFoundError;
    if (plugins) keptAnswer(plugins->SetPluginName(pluginRef_, text.c_str()), &refused);
    if (refused != kNoErr) {
      log("Setting plugin name failed\n");
      return endPhase(kStartingUp, kSetNameFailed);
    }
  }
  // Subscriptions are not examined. A notifier the host refuses (or the
  // dispatcher cannot keep without a handle) does not stop the start-up,
  // which makes every other one, but the start-up then answers a failure:
  // without these notifiers the phases and notifications the layers above
  // count on never come, and that is told rather than run on in silence.
  EventDispatcher* dispatcher = eventDispatcher();
  const std::string suffix = utils::replaceAll(fileName(), " ", "_");
  bool notifiersRegistered = true;
  auto addNotifier = [&](const std::string& constant, const char* type) {
    if (again && dispatcher->notifierNamed(constant + suffix)) return;
    // One that cannot be registered (refused, or memory ran out) is stopped
    // and goes: nothing would find it to stop it later.
    std::unique_ptr<Notifier> notifier(new Notifier(constant + suffix, type, nullptr));
    bool registered = false;
    try {
      registered = dispatcher->registerNotifier(notifier.get());
    } catch (...) {
      // Refusal: raised on.
      notifier->giveBack();
      throw;
    }
    if (!registered) {
      log("Registering notifier " + constant + " failed\n");
      notifiersRegistered = false;
      return;
    }
    notifier.release();
  };
  auto subscribe = [&](const Subscription& s) {
    dispatcher->subscribe(s.caller, s.selector, new utils::__Callback<BasePlugin>(this, s.handler));
  };
  log("Subscribing to post-startup and pre-shutdown notifiers\n");
  addNotifier(kAppStartedNotifierName, kAIApplicationStartedNotifier);
  addNotifier(kAppShutdownNotifierName, kAIApplicationShutdownNotifier);
  log("Subscribing to required messages\n");
  for (const Subscription& s : kRequiredMessages) subscribe(s);
  log("Subscribing to tool messages\n");
  for (const Subscription& s : kToolMessages) subscribe(s);
  log("Subscribing to document and layer changed notifiers\n");
  addNotifier(kDocChangedNotifierName, kAIDocumentChangedNotifier);
  addNotifier(kCurrentLayerNotifierName, kAICurrentLayerNotifier);
  log("Ending base plugin startup\n");
  return endPhase(kStartingUp, notifiersRegistered ? kPhaseOK : kNotifierFailed);
}

int32_t BasePlugin::postStartup() {
  phases_[kPostStartingUp] = true;
  log("Beginning base plugin post-startup\n");
  log("Ending base plugin post-startup\n");
  return endPhase(kPostStartingUp, kPhaseOK);
}

int32_t BasePlugin::preShutdown() {
  phases_[kPreShuttingDown] = true;
  log("Beginning base plugin pre-shutdown\n");
  // Workers still running from here on deliver nothing: what they would
  // call back may be gone by the time the host's loop would run it.
  log("Stopping all pending HTTP GET callbacks\n");
  plat::stopInternetGETDeliveries();
  log("Stopping all pending HTTP POST callbacks\n");
  plat::stopInternetPOSTDeliveries();
  log("Ending base plugin pre-shutdown\n");
  return endPhase(kPreShuttingDown, kPhaseOK);
}

// What construction and start-up made is given back here, before the
// library may be unloaded: the menu items and tools, the host-application
// object, the localizer and the hidden timer window (whose pending callbacks
// are deleted without running), the event dispatcher with the notifiers and
// subscriptions it holds, then the lock and the suites.
int32_t BasePlugin::shutdown() {
  phases_[kShuttingDown] = true;
  log("Beginning base plugin shutdown\n");
  // What callbacks let go and is still kept (its deletion waits for the
  // host's loop, which may not turn again) goes while the suites and the
  // host-application object it may call are still there.
  if (!core::__callbackRunning()) core::__deleteKeptObjects();
  // No worker thread of an HTTP request may outlive the plug-in: the
  // library's code may go once shutdown returns, and a worker left to be
  // joined while the library is unloaded would wait for the loader's lock
  // that the unloading thread holds.
  plat::shutDownInternetRequests();
  PluginGlobals* globals = existingPluginGlobals();
  log("Cleaning up menu items\n");
  if (globals) deleteRegisteredObjects(globals->menuItems);
  log("Cleaning up tools\n");
  if (globals) deleteRegisteredObjects(globals->tools);
  // The current tool was one of them.
  currentTool_ = nullptr;
  setPreferencesObject(nullptr);
  log("Cleaning up localizer and Illustrator singletons\n");
  delete Localizer::instance();
  delete Illustrator::instance();
  plat::destroyTimerWindow();
  deletePendingScheduledCallbacks();
  log("Cleaning up event dispatcher\n");
  // A shutdown from a handler of a message leaves the dispatcher its stack.
  EventDispatcher::release(eventDispatcher_);
  eventDispatcher_ = nullptr;
  log("Unlocking the plugin (to allow unloading)\n");
  if (!unlock()) {
    log("Unlocking plugin failed\n");
    return endPhase(kShuttingDown, kUnlockFailed);
  }
  log("Plugin unlocked\n");
  log("Cleaning up all suites\n");
  releaseAllSuites();
  setSuitesOpen(false);
  log("Ending base plugin shutdown\n");
  return endPhase(kShuttingDown, kPhaseOK);
}

bool BasePlugin::isStartingUp() const { return phases_[kStartingUp]; }
bool BasePlugin::isStartedUp() const { return phases_[kStartedUp]; }
bool BasePlugin::isPostStartingUp() const { return phases_[kPostStartingUp]; }
bool BasePlugin::isPostStartedUp() const { return phases_[kPostStartedUp]; }
bool BasePlugin::isPreShuttingDown() const { return phases_[kPreShuttingDown]; }
bool BasePlugin::isPreShutDown() const { return phases_[kPreShutDown]; }
bool BasePlugin::isShuttingDown() const { return phases_[kShuttingDown]; }
bool BasePlugin::isShutDown() const { return phases_[kShutDown]; }

// --- Lock against unloading -----------------------------------------------------------

bool BasePlugin::lock() {
  if (++lockCount_ != 1) return true;
  const SPAccessSuite* access = suite(sSPAccess, kSPAccessSuite, kSPAccessSuiteVersion);
  if (!access) return false;
  AIErr refused = kNoErr;
  keptAnswer(access->AcquirePlugin(pluginRef_, &accessRef_), &refused);
  return refused == kNoErr;
}

bool BasePlugin::unlock() {
  if (--lockCount_ != 0) return true;
  // A lock the host refused still counts, but left nothing to give back:
  // the plug-in was never locked, so it is unlocked already. Asking the host
  // to release a null reference would fail and make shutdown report a
  // failed unlock (and keep every suite) after a start-up that only failed
  // to lock.
  if (!accessRef_) return true;
  const SPAccessSuite* access = suite(sSPAccess, kSPAccessSuite, kSPAccessSuiteVersion);
  AIErr refused = access ? kNoErr : kSPSuiteNotFoundError;
  if (access) keptAnswer(access->ReleasePlugin(accessRef_), &refused);
  accessRef_ = nullptr;
  return refused == kNoErr;
}

// --- Event dispatcher ---------------------------------------------------------------------

EventDispatcher* BasePlugin::eventDispatcher() {
  if (!eventDispatcher_) eventDispatcher_ = new EventDispatcher;
  return eventDispatcher_;
}

// The menu and tool handlers are in qdnaipToolForwarding.cpp.

// --- Resources ------------------------------------------------------------------------------

bool BasePlugin::loadResourceNamed(int32_t type, const std::string& name, char** buffer, int32_t* size) {
  if (type == 0 || name.empty()) return false;
  return loadResourceData(type, 0, name, buffer, size);
}

bool BasePlugin::loadResource(int32_t type, int16_t id, char** buffer, int32_t* size) {
  if (type == 0 || id == 0) return false;
  return loadResourceData(type, id, std::string(), buffer, size);
}

// The data's size is not asked for: the position is moved on in steps until
// the host refuses it, and the buffer is made one step larger than the last
// position tried. The buffer holds one byte more than it lets the host
// fill, for the NUL after the data. A resource that fills the whole buffer
// may go on past it, so it is refused rather than handed back cut short.
bool BasePlugin::loadResourceData(int32_t type, int16_t id, const std::string& name, char** buffer,
                                  int32_t* size) {
  if (type == 0 || (name.empty() && id == 0) || !buffer || !size) return false;
  *buffer = nullptr;
  *size = 0;
  const AIDataFilterSuite* filters = suite(sAIDataFilter, kAIDataFilterSuite, kAIDataFilterSuiteVersion);
  const SPPluginRef plugin = thePlugin ? thePlugin->pluginRef() : nullptr;
  AIDataFilter* filter = nullptr;
  auto open = [&](int32_t asType) {
    filter = nullptr;
    if (!filters) return false;
    AIErr refused = kNoErr;
    keptAnswer(filters->NewResourceDataFilter(plugin, asType, id, name.c_str(), &filter), &refused);
    return refused == kNoErr && filter;
  };
  if (!open(type)) {
    if (type != kSVGResourceType) {
      writeStartupLog("Could not load resource data for PNGI " + resourceLabel(id, name));
      return false;
    }
    if (!open(kSVGAltResourceType)) {
      writeStartupLog("Could not load resource data for SVG " + resourceLabel(id, name));
      return false;
    }
  }
  auto release = [&] {
    bool released = true;
    while (filter && released)
      released = neutralAnswer(filters->UnlinkFilter(filter, &filter), NeutralPlace::kHostObjectGivenBack);
  };

  ai_int32 position = kProbeStep;
  ai_int32 largest = 0;
  // The host's refusal to move on is the end of the data that the probe
  // looks for.
  for (AIErr end = kNoErr; end == kNoErr && position < kLargestResource; position += kProbeStep) {
    keptAnswer(filters->SeekDataFilter(filter, &position), &end);
    largest = std::max(largest, position);
  }
  const int32_t capacity = largest + kProbeStep;

  ai_int32 start = 0;
  AIErr refused = kNoErr;
  keptAnswer(filters->SeekDataFilter(filter, &start), &refused);
  if (refused != kNoErr) {
    writeStartupLog("Could not read resource data for " + resourceLabel(id, name));
    release();
    return false;
  }
  std::unique_ptr<char[]> data(new char[static_cast<size_t>(capacity) + 1]);
  size_t count = static_cast<size_t>(capacity);
  keptAnswer(filters->ReadDataFilter(filter, data.get(), &count), &refused);
  const bool read = refused == kNoErr && count < static_cast<size_t>(capacity);
  data[read ? count : 0] = '\0';
  release();
  if (!read) {
    writeStartupLog("Error reading resource data for " + resourceLabel(id, name));
    return false;
  }
  *buffer = data.release();
  *size = static_cast<int32_t>(count);
  return true;
}

// --- Log streams ------------------------------------------------------------------------------

std::ostream* BasePlugin::logStream(const std::string& channel) const {
  std::ostream* stream = nullptr;
  if (logStreams_) logStreams_->get(channel, stream);
  return stream;
}

// A null stream takes back the one registered under the channel, which is
// then free for another: so a registrant that lets its stream go takes it
// out of reach first.
void BasePlugin::addLogStream(const std::string& channel, std::ostream* stream) {
  if (!stream) {
    if (logStreams_) logStreams_->erase(channel);
    return;
  }
  if (!logStreams_) logStreams_ = new utils::Map<std::string, std::ostream*>;
  logStreams_->add(channel, stream);
}

void BasePlugin::dropLogStreams() noexcept {
  if (logStreams_) logStreams_->clear();
}

void BasePlugin::log(const std::string& line) const { writeLine(logStream(kStartupLogChannel), line); }

void BasePlugin::log(const char* line) const { writeLine(logStream(kStartupLogChannel), line); }

// --- Error reports ------------------------------------------------------------------------------

void reportPluginError(int32_t code) {
  const std::string text = "General plugin error: " + utils::int64ToString(code) + "\n";
  OutputDebugStringA(text.c_str());
}

void reportCurrentException() noexcept {
  int32_t code = kUncaughtException;
  try {
    throw;
  } catch (const ai::Error& error) {
    // Refusal: told.
    code = error.code();
  } catch (const std::bad_alloc&) {
    code = kOutOfMemory;
  } catch (...) {
    // Refusal: told.
  }
  try {
    reportPluginError(code);
  } catch (...) {
    // Refusal: told.
  }
}

}  // namespace aip
}  // namespace qdn
