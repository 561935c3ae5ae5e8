/*
 * Drives the plug-in inside the simulated host and gathers what the host sees of it. Messages pass
 * through watchedEntry, which notes in file-level state where the debugger output stood when a
 * quit first began, then go on to PluginMain. Dialogs and progress calls append to one `events`
 * list, which keeps their order. quit() uses the noted position to report failures of an earlier
 * quit beside those of its own, so launch() has to clear that state first.
 */
#include "vorlProductHost.h"

#include <algorithm>

#include <AINotifier.h>
#include <SPPlugin.h>
#include <winauto.h>

#include "vhDialogs.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhLifeCycle.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhNotifiers.h"
#include "vhProgress.h"
#include "vhReport.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace vorltest {

std::string titleOf(HWND window) {
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  return info.text;
}

namespace {

// Where the debugger output stood when the host began to quit the plug-in
// (its shutdown notification or message), if it has since the launch.
bool quitBegan = false;
size_t quitBeganAt = 0;

// The message is cast only once caller and selector have shown it to be a notifier message; a null
// message or type counts as no quit.
bool quitMessage(const char* caller, const char* selector, const void* message) {
  const std::string c(caller ? caller : ""), s(selector ? selector : "");
  if (c == kSPInterfaceCaller) return s == kSPInterfaceShutdownSelector;
  if (c != kCallerAINotify || s != kSelectorAINotify || !message) return false;
  const char* type = static_cast<const AINotifierMessage*>(message)->type;
  return type && std::string(type) == kAIApplicationShutdownNotifier;
}

// Every message goes to this program's build of the plug-in; the first of
// the host's quit is marked.
SPErr watchedEntry(const char* caller, const char* selector, void* message) {
  // A quit may bring both the notification and the shutdown message; the flag keeps the position
  // of whichever came first.
  if (!quitBegan && quitMessage(caller, selector, message)) {
    quitBegan = true;
    // Taken before PluginMain runs, so output written while it handles this message lies after the
    // mark.
    quitBeganAt = winauto::debugOutput().size();
  }
  return PluginMain(caller, selector, message);
}

}  // namespace

void ProductInHost::SetUp() {
  host().reset();
  winauto::clearDebugOutput();
  winauto::setLocalAppDataFolder(appData_.path());
  std::string error;
  ASSERT_TRUE(host().loadPlugin(VORLANE_PLUGIN_PATH, error)) << error;
  host().setEntryOverride(&watchedEntry);
  quitBegan = false;
  vhost::Progress::instance().setListener([this](const std::string& line) { events.push_back("progress " + line); });
  winauto::ModalHandler answer = winauto::modalAnswer("");
  // Only call 0 records the message; later calls just answer, so they add no second event.
  winauto::setModalHandler([this, answer](HWND dialog, int call) {
    if (call == 0) events.push_back("alert: " + vhost::dialogMessage(dialog));
    answer(dialog, call);
  });
}

void ProductInHost::TearDown() {
  if (running_) quit();
  // The handler captures `this`, so it must go before the fixture is destroyed, but after quit(),
  // which may still show dialogs.
  winauto::setModalHandler(nullptr);
  host().unloadPlugin();
  for (const vhost::SuiteKey& held : host().suitesStillAcquired())
    ADD_FAILURE() << "still acquired at the end of the test: \"" << held.first << "\" " << held.second;
  for (const vhost::SuiteCall& call : host().callsThroughReleasedSuites())
    ADD_FAILURE() << "called through a suite given back: \"" << call.suite << "\" " << call.version << " function "
                  << call.function;
  host().reset();
  winauto::setLocalAppDataFolder("");
}

void ProductInHost::launch() {
  // Quitting unloads the library; a second launch loads it again.
  if (!host().pluginLoaded()) {
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_PLUGIN_PATH, error)) << error;
    host().setEntryOverride(&watchedEntry);
  }
  // Left set, the flag would stop watchedEntry from marking this run's quit and would leave the
  // old position in use.
  quitBegan = false;
  vhost::launchPlugin();
  running_ = true;
}

bool ProductInHost::quit() {
  // Cleared first, so that TearDown does not quit a second time.
  running_ = false;
  vhost::Loop::instance().runUntilIdle();
  // A host that quit before (inside a window of the plug-in, or inside its
  // start-up) is reported as well as the quit that follows.
  const size_t calledAt = winauto::debugOutput().size();
  // Settled before quitPlugin, whose own messages can set the mark. With a mark at 3 and 5 entries
  // now, the stretch from 3 to 5 is examined; with no output since the mark the list is empty.
  const std::vector<std::string> earlier =
      quitBegan && quitBeganAt < calledAt ? vhost::toldFailures(quitBeganAt, "quit", calledAt) : std::vector<std::string>{};
  const vhost::QuitReport report = vhost::quitPlugin();
  for (const std::string& line : earlier) ADD_FAILURE() << line;
  for (const std::string& line : report.lines()) ADD_FAILURE() << line;
  return report.clean() && earlier.empty();
}

vhost::Document* ProductInHost::open(const std::string& json) {
  std::string problem;
  auto document = vhost::readDocumentText(json, "test.json", problem);
  EXPECT_TRUE(document) << problem;
  if (!document) return nullptr;
  vhost::Document* opened = vhost::Documents::instance().open(std::move(document));
  // Sent after the document is opened, so that the plug-in's handler finds it there.
  vhost::Notifiers::instance().notify(kAIDocumentOpenedNotifier);
  return opened;
}

bool ProductInHost::chooseCommand(std::string& problem) {
  AIMenuItemHandle chosen = nullptr;
  return vhost::Menus::instance().choose("Object Utilities", "Vorlane...", chosen, problem);
}

std::string ProductInHost::selection() const {
  // Cuts the 11-character prefix: "selection: (none)" becomes "(none)".
  return vhost::selectionLine(vhost::Documents::instance().current()).substr(std::string("selection: ").size());
}

std::string ProductInHost::state(const std::string& name) const {
  const vhost::Document* document = vhost::Documents::instance().current();
  const vhost::Art* art = document ? document->findArt(name) : nullptr;
  if (!art) return "(no such art)";
  return std::string("selected=") + (art->has(kArtSelected) ? "1" : "0") + " locked=" +
         (art->has(kArtLocked) ? "1" : "0") + " hidden=" + (art->has(kArtHidden) ? "1" : "0");
}

std::vector<std::string> ProductInHost::alerts() const {
  // Searching from position 0 matches only at the start, so a progress event that merely contains
  // the prefix is left out.
  std::vector<std::string> found;
  for (const std::string& event : events)
    if (event.rfind("alert: ", 0) == 0) found.push_back(event);
  return found;
}

// Names go into the JSON unescaped, so they must hold no quotes or backslashes. A frame {"Long",
// 20, 5} gets twenty x's and a capacity of 5, leaving 15 characters over.
std::string documentWith(const std::string& name, const std::vector<Frame>& frames) {
  std::string art;
  for (const Frame& frame : frames) {
    if (!art.empty()) art += ",\n";
    art += R"({"type": "text", "kind": "area", "name": ")" + frame.name + R"(", "bounds": [0, 0, 500, 100], "text": ")" +
           std::string(static_cast<size_t>(frame.length), 'x') + "\"";
    // A negative capacity omits the key, meaning no limit; 0 is written out.
    if (frame.capacity >= 0) art += ", \"capacity\": " + std::to_string(frame.capacity);
    art += std::string(", \"locked\": ") + (frame.locked ? "true" : "false") +
           ", \"hidden\": " + (frame.hidden ? "true" : "false") + "}";
  }
  return R"({"name": ")" + name + R"(", "layers": [{"name": "Layer 1", "art": [)" + art + "]}]}";
}

std::vector<std::pair<vhost::SuiteCall, size_t>> calledFunctions(
    const std::function<bool(const vhost::SuiteCall&)>& keep) {
  std::vector<std::pair<vhost::SuiteCall, size_t>> called;
  for (const vhost::SuiteCall& call : vhost::Host::instance().calls()) {
    if (!keep(call)) continue;
    // A linear search keeps first-call order: calls A, B, A give A with 2, then B with 1.
    auto it = std::find_if(called.begin(), called.end(), [&](const auto& c) { return c.first == call; });
    if (it == called.end())
      called.push_back({call, 1});
    else
      ++it->second;
  }
  return called;
}

}  // namespace vorltest
