// The library's one export: the host's way into the system.

#include <AINotifier.h>
#include <IAIUnicodeString.h>
#include <SPMessageData.h>
#include <SPPlugin.h>
#include <SPPlugins.h>

#include <cstring>
#include <new>
#include <string>

#include "qdnaipBasePlugin.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCallback.h"
#include "qdncoreDispatcher.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdncoreMenuSuites.h"
#include "qdncoreMessageTypes.h"
#include "qdncorePlugin.h"
#include "qdncoreProductHooks.h"
#include "qdnplatFailures.h"

namespace {

using qdn::core::Plugin;

// "SUFE" read as a big-endian number: the product's setup failed.
constexpr int32_t kSetupFailed = 0x53554645;

// The plug-in's name as the host knows it. The plug-ins suite is held only
// for this call when nothing holds it yet, and outside the host bridge's use
// counts: the bridge's registry does not exist before the plug-in object.
std::string pluginNameFromHost(SPPluginRef pluginRef) {
  const void** slot = reinterpret_cast<const void**>(&qdn::aip::sSPPlugins);
  bool acquiredHere = false;
  if (!*slot) {
    // Refused, the plug-in starts without a name (the name is asked no further).
    AIErr refused = qdn::aip::basicSuite ? kNoErr : kSPSuiteNotFoundError;
    if (qdn::aip::basicSuite)
      qdn::aip::keptAnswer(qdn::aip::basicSuite->AcquireSuite(kSPPluginsSuite, kSPPluginsSuiteVersion, slot), &refused);
    if (refused != kNoErr) *slot = nullptr;
    acquiredHere = *slot != nullptr;
  }
  // Given back however the call ends (the name's copy can run out of memory).
  // Nothing leaves the giving back, which runs while such a failure unwinds:
  // a host whose release ran out of memory itself is asked once more.
  struct GiveBack {
    const void** slot;
    bool held;
    ~GiveBack() {
      if (!held) return;
      *slot = nullptr;
      qdn::aip::__releaseSuiteNoThrow(kSPPluginsSuite, kSPPluginsSuiteVersion);
    }
  } giveBack{slot, acquiredHere};
  std::string name;
  const char* text = nullptr;
  if (qdn::aip::sSPPlugins &&
      !qdn::aip::neutralAnswer(qdn::aip::sSPPlugins->GetPluginName(pluginRef, &text),
                               qdn::aip::NeutralPlace::kPluginNameAtEntry))
    text = nullptr;
  if (text) name = text;
  return name;
}

// Makes the plug-in object and hands it to the product.
void createPlugin(const SPMessageData& header) {
  Plugin* plugin = new Plugin(header.self, pluginNameFromHost(header.self));
  qdn::core::__setPluginInstance(plugin);
  if (!vorl::setupPlugin(plugin)) qdn::aip::reportPluginError(kSetupFailed);
}

// How many calls of the entry point are on the stack.
int entryDepth = 0;
// A plug-in shut down by a message nested in another of the entry point's:
// the outermost one deletes it as it returns.
Plugin* pluginToDelete = nullptr;

// Runs the product's tear-down hook, the last of its code that the plug-in
// runs. The log streams the product registered go out of reach as the hook
// ends, however it ends: it may let them go there, and what the plug-in
// writes as it is deleted must not reach them.
void tearDownProduct(Plugin* plugin) {
  struct LogStreamsTakenBack {
    ~LogStreamsTakenBack() {
      if (qdn::aip::BasePlugin* layers = qdn::aip::BasePlugin::instance()) layers->dropLogStreams();
    }
  } takenBack;
  vorl::destroyPlugin(plugin);
}

// Deletes a plug-in that is no longer the instance: now, or, while a client
// callback runs (a scheduled call, a window's message of the toolkit whose
// loop the host's message came through), as the last of them returns.
void deleteShutPlugin(Plugin* plugin) {
  qdn::core::__deleteAfterAllRuns(plugin, [](void* object) { delete static_cast<Plugin*>(object); });
}

// The plug-in is shut down and stops being the instance at once: nothing of
// it is reached by a later message. The object goes after every handler of
// it on the stack has returned (the host quit from inside one of its
// messages or callbacks): what runs goes when its own run returns.
// The host's message sent again from a callback of the shutdown finds the
// plug-in on its way out already.
// Each step goes on whatever the one before it threw, as a failed launch
// is taken down (withdrawPlugin): the plug-in is gone whole, and the first
// failure is raised once it is, to be told.
void destroyPlugin(Plugin* plugin) {
  static Plugin* destroying = nullptr;
  if (plugin == destroying) return;
  qdn::core::__StepByStep steps;
  {
    struct Destroying {
      explicit Destroying(Plugin* plugin) { destroying = plugin; }
      ~Destroying() { destroying = nullptr; }
    } scope(plugin);
    steps.run([plugin] { plugin->shutdown(); });
    steps.run([plugin] { tearDownProduct(plugin); });
  }
  qdn::core::__setPluginInstance(nullptr);
  if (entryDepth > 1)
    pluginToDelete = plugin;
  else
    deleteShutPlugin(plugin);
  steps.finish();
}

// Counts a call of the entry point; the outermost deletes the plug-in that
// a nested one shut down.
class EntryCall {
 public:
  EntryCall() noexcept { ++entryDepth; }
  ~EntryCall() {
    if (--entryDepth > 0 || !pluginToDelete) return;
    Plugin* plugin = pluginToDelete;
    pluginToDelete = nullptr;
    deleteShutPlugin(plugin);
  }
  EntryCall(const EntryCall&) = delete;
  EntryCall& operator=(const EntryCall&) = delete;
};

// Runs `step`; whatever it throws stays here.
template <class Step>
void guarded(Step step) {
  try {
    step();
  } catch (...) {
    // Refusal: told (the steps after it run all the same).
    qdn::aip::reportCurrentException();
  }
}

// A launch (the start-up pair, or the post-start-up right after it) that an
// exception ended leaves no half-started plug-in: what it put in the host is
// taken out again as far as the host lets it (the items it added to the
// host's menus and the submenu groups it made, which a shutdown leaves there
// until the host closes; its notifiers and timers, which the host keeps, are
// stopped), then it is shut down and deleted as at the host's shutdown,
// without the pre-shutdown phase: a file it read only in part is never saved
// over the one it came from. Every later message is ignored until the next
// start-up pair. Each step goes on whatever the one before it threw.
void withdrawPlugin() {
  Plugin* plugin = Plugin::instance();
  if (!plugin) return;
  guarded(qdn::core::__removeAddedMenuItems);
  guarded(qdn::core::__removeMadeMenuGroups);
  guarded([] {
    if (qdn::aip::BasePlugin* layers = qdn::aip::BasePlugin::instance()) layers->eventDispatcher()->deactivateAll();
  });
  guarded([plugin] { plugin->shutdown(); });
  guarded([plugin] { tearDownProduct(plugin); });
  qdn::core::__setPluginInstance(nullptr);
  if (entryDepth > 1)
    pluginToDelete = plugin;
  else
    deleteShutPlugin(plugin);
}

// Whether the message is one of the plug-in's launch: the start-up pair's
// start-up, or the application-started notification that follows it.
// Allocates nothing, so that it can be asked with no memory left.
bool launchMessage(const char* caller, const char* selector, const void* message) {
  if (std::strcmp(caller, kSPInterfaceCaller) == 0) return std::strcmp(selector, kSPInterfaceStartupSelector) == 0;
  if (std::strcmp(caller, kCallerAINotify) != 0) return false;
  const AINotifierMessage* record = static_cast<const AINotifierMessage*>(message);
  return record && record->type && std::strcmp(record->type, kAIApplicationStartedNotifier) == 0;
}

// Whether the launch is through: the post-start-up ran to its end. What
// fails after that leaves the plug-in whole. (The layers are asked only
// while the plug-in object stands: one whose making failed left none.)
bool launchCompleted() {
  if (!Plugin::instance()) return false;
  const qdn::aip::BasePlugin* layers = qdn::aip::BasePlugin::instance();
  return layers && layers->isPostStartedUp();
}

// The notifier type of an "AI Notifier" message; empty when there is none.
std::string notifierType(void* message) {
  const AINotifierMessage* record = static_cast<const AINotifierMessage*>(message);
  return record && record->type ? std::string(record->type) : std::string();
}

void route(const std::string& caller, const std::string& selector, void* message) {
  Plugin* plugin = Plugin::instance();
  if (caller == kSPAccessCaller) return;
  if (caller == kSPInterfaceCaller) {
    // A start-up that the layers below could not finish (the host refused
    // to lock the plug-in or to take its name) answers a failure code, and
    // the plug-in runs on without what they make: told as any failure is.
    if (selector == kSPInterfaceStartupSelector) {
      if (const int32_t code = plugin->startup()) qdn::aip::reportPluginError(code);
    } else if (selector == kSPInterfaceShutdownSelector) {
      destroyPlugin(plugin);
    }
    return;
  }
  if (caller == kCallerAINotify) {
    const std::string type = notifierType(message);
    if (type == kAIApplicationStartedNotifier) {
      plugin->postStartup();
      return;
    }
    if (type == kAIApplicationShutdownNotifier) {
      plugin->preShutdown();
      return;
    }
  }
  qdn::core::MessageType type;
  if (qdn::core::findMessageType(caller, selector, type))
    qdn::core::__IntDispatcherData::dispatch(plugin->dispatcher(), type, message);
  else
    qdn::core::__IntDispatcherData::dispatchCustom(plugin->dispatcher(), caller, selector, message);
}

}  // namespace

// Every message the host sends the plug-in comes through here, on the host's
// user-interface thread; calls may nest. The answer is always 0: what the
// phases and the dispatcher answer stays inside the plug-in, and no exception
// reaches the host; one that ended a message's handling is told on the
// debugger output (a plug-in that could not start says so), and one that
// ended the start-up pair or the post-start-up takes the half-started
// plug-in down again.
SPAPI_EXPORT SPErr PluginMain(const char* caller, const char* selector, void* message) {
  if (!caller || !selector) return kSPNoError;
  const qdn::plat::__EnteredPluginCode entered;
  const EntryCall call;
  const bool launch = launchMessage(caller, selector, message);
  try {
    const SPMessageData* header = static_cast<const SPMessageData*>(message);
    if (header) qdn::aip::basicSuite = header->basic;
    const std::string callerText(caller);
    const std::string selectorText(selector);
    if (!Plugin::instance() && header && callerText == kSPInterfaceCaller &&
        selectorText == kSPInterfaceStartupSelector)
      createPlugin(*header);
    if (Plugin::instance()) route(callerText, selectorText, message);
  } catch (...) {
    // Refusal: told.
    qdn::aip::reportCurrentException();
    if (launch && !launchCompleted()) withdrawPlugin();
  }
  return kSPNoError;
}
