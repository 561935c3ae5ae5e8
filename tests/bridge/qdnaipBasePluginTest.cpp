// The base plug-in layer in the test's process, beside the simulated host
// with "Vorlane Test.aip" loaded.

#include "qdnaipBasePlugin.h"

#include <AINotifier.h>
#include <IAIUnicodeString.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qdnTestPlugin.h"
#include "qdnTestSlots.h"
#include "qdnaipBaseTool.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipIllustrator.h"
#include "qdnaipLocalizer.h"
#include "qdnaipMenuItem.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuites.h"
#include "qdnplatInternetImpl.h"
#include "qdnplatTimer.h"
#include "vhApplication.h"
#include "vhNotifiers.h"
#include "vhPlugin.h"
#include "vhResources.h"

namespace {

using qdn::aip::BasePlugin;

using qdntest::kRefused;

// Every line written to a stream, split after each "\n".
std::vector<std::string> linesOf(const std::ostringstream& out) {
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  // getline() drops the line end, so it is put back to let the expected strings read as they were
  // written. It works on a copy of the text, so the log can be read again later; an empty log
  // gives no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  return lines;
}

// Function 0 of the basic suite is the acquisition. The names come in call order, repeats and
// refused calls included, so a test that cares about the results must look at them itself.
std::vector<std::string> acquisitions(const vhost::Host& host) {
  std::vector<std::string> names;
  for (const vhost::Host::BasicCall& call : host.basicCalls())
    if (call.function == 0) names.push_back(call.suite);
  return names;
}

// Each test starts with a plug-in already made in `plugin` and can replace it through
// deletePlugin(). The log stays empty until logToStream() registers it with the plug-in of that
// moment, so a test that makes a new plug-in has to call it again.
class BasePluginTest : public qdntest::TestPlugin {
 protected:
  // Registers `log` as the "StartupLog" stream.
  void logToStream() { plugin->addLogStream("StartupLog", &log); }

  vhost::Application& hostApp() { return vhost::Application::instance(); }
  vhost::Notifiers& notifiers() { return vhost::Notifiers::instance(); }
  SPPlugin& hostPlugin() { return *host().pluginRef(); }

  std::ostringstream log;
};

// --- Construction ---------------------------------------------------------------------

TEST_F(BasePluginTest, ConstructionAcquiresTheBaseSuitesFirstAndInOrder) {
  const std::vector<std::string> base = {
      "SP Access Suite",      "SP Blocks Suite",        "SP Plug-ins Suite",   "SP Suites Suite",
      "AI Cursor Snap Suite", "AI Data Filter Suite",   "AI Document View Suite", "AI Folders Suite",
      "AI Menu Suite",        "AI Plugin Suite",        "AI Undo Suite",       "AI User Suite",
      "AI Unicode String Suite", "AI File Path Suite",
  };
  const std::vector<std::string> acquired = acquisitions(host());
  // Guards the slice below, which would run past the end of a shorter list. More acquisitions may
  // follow the fourteen; only the start of the list is fixed.
  ASSERT_GE(acquired.size(), base.size());
  EXPECT_EQ(std::vector<std::string>(acquired.begin(), acquired.begin() + base.size()), base);
  for (const vhost::Host::BasicCall& call : host().basicCalls()) EXPECT_EQ(call.result, kSPNoError) << call.suite;
}

TEST_F(BasePluginTest, ConstructionMakesTheApplicationObjectLocalizerAndTimerWindow) {
  EXPECT_EQ(BasePlugin::instance(), plugin);
  EXPECT_NE(qdn::aip::existingPluginGlobals(), nullptr);
  ASSERT_NE(qdn::aip::Illustrator::instance(), nullptr);
  ASSERT_NE(qdn::aip::Localizer::instance(), nullptr);
  EXPECT_NE(qdn::plat::timerWindow, nullptr);
  // The built-in button texts are there, in the default locale.
  EXPECT_EQ(qdn::aip::Localizer::instance()->text(qdn::aip::kOKBtnTextKey), "OK");
  // The UI scale factor was read once.
  EXPECT_EQ(host().callCount("AI Preference Suite", 7, 4), 1u);
  EXPECT_EQ(plugin->pluginRef(), host().pluginRef());
  EXPECT_EQ(plugin->name(), "Vorlane Test");
  // The base layer makes no preferences object. A derived plug-in hands one over with
  // setPreferencesObject(), as the shutdown test does.
  EXPECT_EQ(plugin->preferencesObject(), nullptr);
}

TEST_F(BasePluginTest, DestructionDeletesTheRegistryAndClearsTheInstance) {
  logToStream();
  plugin->shutdown();
  // Emptied after the shutdown, so that only the lines of the destructor remain. They show that
  // the stream is still registered after a shutdown and that a line is written even after the
  // globals are cleaned up.
  log.str("");
  deletePlugin();
  EXPECT_EQ(BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
  EXPECT_EQ(linesOf(log), (std::vector<std::string>{"Cleaning up globals\n", "Setting base plugin instance to NULL\n"}));
}

// --- Identity ----------------------------------------------------------------------------

TEST_F(BasePluginTest, TheFileIsTheLoadedPluginFile) {
  EXPECT_EQ(plugin->filePath(), host().pluginPath());
  EXPECT_EQ(plugin->fileName(), "Vorlane Test.aip");
  EXPECT_TRUE(plugin->fileExists());
}

TEST_F(BasePluginTest, AFailedFileQueryRaisesTheHostError) {
  // Set without a number of calls, this refusal lasts until clearFailures(), so it meets both
  // filePath() and fileExists().
  host().failFunction("SP Plug-ins Suite", 6, 8, kRefused);
  EXPECT_THROW(plugin->filePath(), ai::Error);
  EXPECT_THROW(plugin->fileExists(), ai::Error);
  // The file query must work again before fileName() is tried. Both refusals carry the same code,
  // so with the first still set the test could not tell which of the two calls had raised it.
  host().clearFailures();
  host().failFunction("AI File Path Suite", 8, 17, kRefused);
  try {
    plugin->fileName();
    ADD_FAILURE() << "no error raised";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code(), kRefused);
  }
}

TEST_F(BasePluginTest, RegistrationNamesEndInTheFileNameWithUnderscoresForSpaces) {
  const struct {
    const std::string& constant;
    const char* expected;
  } rows[] = {
      {qdn::aip::kAppStartedNotifierName, "QDNAppStartedNotifierVorlane_Test.aip"},
      {qdn::aip::kAppShutdownNotifierName, "QDNAppShutdownNotifierVorlane_Test.aip"},
      {qdn::aip::kDocChangedNotifierName, "QDNDocChangedNotifierVorlane_Test.aip"},
      {qdn::aip::kCurrentLayerNotifierName, "QDNCurrentLayerNotifierVorlane_Test.aip"},
      {qdn::aip::kUIThemeChangedNotifierName, "QDNUIThemeChangedNotifierVorlane_Test.aip"},
  };
  // The name is the constant followed by the plug-in's file name with its spaces replaced:
  // "QDNAppStartedNotifier" and "Vorlane Test.aip" give "QDNAppStartedNotifierVorlane_Test.aip".
  // The start-up registers its notifiers under these names, so a change here shows in its test as
  // well.
  for (const auto& row : rows) EXPECT_EQ(plugin->registrationName(row.constant), row.expected);
}

TEST_F(BasePluginTest, TheModuleHandleIsTheLibraryHoldingTheCode) {
  const HMODULE module = plugin->moduleHandle();
  ASSERT_NE(module, nullptr);
  // Here the layer is linked into the test program itself.
  char16_t path[520] = {};
  ASSERT_GT(GetModuleFileNameW(module, path, 520), 0u);
  const std::string file = winauto::utf8(path);
  // Takes what follows the last slash. Without a slash find_last_of() gives npos, and npos + 1
  // wraps to 0, so the whole path would be compared.
  EXPECT_EQ(file.substr(file.find_last_of('/') + 1), "test_bridge");

  for (const char* failing : {"VirtualQuery", "GetModuleFileNameW"}) {
    SCOPED_TRACE(failing);
    // Only the next call fails, so each pass tests one of the two system calls by itself. Either
    // failure must give a null handle and not one that was half worked out.
    winauto::failNextCalls(failing, 1);
    EXPECT_EQ(plugin->moduleHandle(), nullptr);
  }
}

TEST_F(BasePluginTest, SetNameKeepsTheNameAndGivesItToTheHostInThePlatformCodePage) {
  plugin->setName("Vorlane \xC3\x9C");  // "Ü" in UTF-8
  EXPECT_EQ(plugin->name(), "Vorlane \xC3\x9C");
  EXPECT_TRUE(hostPlugin().nameAssigned);
  // The two UTF-8 bytes C3 9C have become the single byte DC of the Windows code page, while
  // name() above still returns the UTF-8 text.
  EXPECT_EQ(hostPlugin().assignedName, "Vorlane \xDC");

  // Before the start-up a refusal costs nothing: the name is kept, and the
  // start-up gives it to the host.
  host().failFunction("SP Plug-ins Suite", 6, 23, kRefused, 1);
  EXPECT_NO_THROW(plugin->setName("First"));
  EXPECT_EQ(plugin->name(), "First");
  // For now the two sides differ: the plug-in answers "First" and the host still has the earlier
  // name, until the start-up below passes the new one on.
  EXPECT_EQ(hostPlugin().assignedName, "Vorlane \xDC");
  ASSERT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  EXPECT_EQ(hostPlugin().assignedName, "First");

  // Once started, a refusal is raised, and the plug-in keeps the name the
  // host has.
  host().failFunction("SP Plug-ins Suite", 6, 23, kRefused);
  EXPECT_THROW(plugin->setName("Other"), ai::Error);
  EXPECT_EQ(plugin->name(), "First");
  EXPECT_EQ(hostPlugin().assignedName, "First");
}

TEST_F(BasePluginTest, OptionsAreTheHostsFlags) {
  plugin->setOptions(0x24);
  EXPECT_EQ(hostPlugin().options, 0x24);
  EXPECT_EQ(plugin->options(), 0x24);
  // Options read as none and written back would clear the host's flags: a
  // refusal of either is raised.
  host().failFunction("AI Plugin Suite", 5, 0, kRefused);
  EXPECT_THROW(plugin->options(), ai::Error);
  host().failFunction("AI Plugin Suite", 5, 1, kRefused);
  EXPECT_THROW(plugin->setOptions(0x4), ai::Error);
  // Read from the host's own record, since plugin->options() would still raise the refusal set
  // above.
  EXPECT_EQ(hostPlugin().options, 0x24);
}

// --- Lock against unloading ---------------------------------------------------------------

TEST_F(BasePluginTest, OnlyTheOuterLockAndUnlockReachTheHost) {
  // Lambdas, so that every use counts afresh. They count the calls that reached the host, refused
  // ones included, while pluginLocks() tells how many locks the host really holds.
  const auto locks = [&] { return host().callCount("SP Access Suite", 3, 0); };
  const auto unlocks = [&] { return host().callCount("SP Access Suite", 3, 1); };
  // The plug-in's count goes 1, 2, 1, 0 over the four calls that follow. The host is called only
  // on the step from 0 to 1 and on the step from 1 to 0; the inner pair answers true without it.
  EXPECT_TRUE(plugin->lock());
  EXPECT_TRUE(plugin->lock());
  EXPECT_EQ(locks(), 1u);
  EXPECT_EQ(hostApp().pluginLocks(), 1);
  EXPECT_TRUE(plugin->unlock());
  EXPECT_EQ(unlocks(), 0u);
  EXPECT_TRUE(plugin->unlock());
  EXPECT_EQ(unlocks(), 1u);
  EXPECT_EQ(hostApp().pluginLocks(), 0);

  // An unlock without a lock takes the count below 0 without the host; the
  // next lock only brings it back to 0.
  EXPECT_TRUE(plugin->unlock());
  EXPECT_TRUE(plugin->lock());
  EXPECT_EQ(locks(), 1u);
  EXPECT_EQ(unlocks(), 1u);
}

TEST_F(BasePluginTest, ARefusedLockStillCountsAndTheUnlockForgetsTheReference) {
  host().failFunction("SP Access Suite", 3, 0, kRefused, 1);
  // The count goes to 1 although the host refused, which is why the next call is an inner lock
  // that succeeds without asking again.
  EXPECT_FALSE(plugin->lock());
  EXPECT_TRUE(plugin->lock());  // count 2: no host call
  EXPECT_EQ(host().callCount("SP Access Suite", 3, 0), 1u);
  EXPECT_TRUE(plugin->unlock());
  // The host never gave a reference: there is nothing to give back, and the
  // host is not asked.
  EXPECT_TRUE(plugin->unlock());
  EXPECT_EQ(host().callCount("SP Access Suite", 3, 1), 0u);

  // The count is back at 0, so this lock asks the host a second time and is granted; the refusal
  // above held for one call only.
  EXPECT_TRUE(plugin->lock());
  host().failFunction("SP Access Suite", 3, 1, kRefused, 1);
  EXPECT_FALSE(plugin->unlock());
  // The reference is forgotten whatever the host answered: a new lock asks
  // the host again.
  EXPECT_TRUE(plugin->lock());
  // The three lock calls are the refused first one, the granted second and the one just made. The
  // single unlock call is the refused one; the unlock of a lock that was never granted made none.
  EXPECT_EQ(host().callCount("SP Access Suite", 3, 0), 3u);
  EXPECT_EQ(host().callCount("SP Access Suite", 3, 1), 1u);
}

// --- Phases ---------------------------------------------------------------------------------

TEST_F(BasePluginTest, StartupLocksNamesAndSubscribes) {
  logToStream();
  EXPECT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  // The lines stand in the order of the work, which the failure test relies on: a refused lock
  // ends the start-up before the name is set, and a refused name ends it before any notifier or
  // message is subscribed.
  EXPECT_EQ(linesOf(log), (std::vector<std::string>{
                              "Beginning base plugin startup\n",
                              "Locking plugin (to prevent unloading)\n",
                              "Plugin locked\n",
                              "Setting plugin name\n",
                              "Subscribing to post-startup and pre-shutdown notifiers\n",
                              "Subscribing to required messages\n",
                              "Subscribing to tool messages\n",
                              "Subscribing to document and layer changed notifiers\n",
                              "Ending base plugin startup\n",
                          }));
  // The lock is still held after the start-up returns and is given back only by shutdown().
  EXPECT_EQ(hostApp().pluginLocks(), 1);
  EXPECT_EQ(hostPlugin().assignedName, "Vorlane Test");
  EXPECT_TRUE(plugin->isStartedUp());
  EXPECT_FALSE(plugin->isStartingUp());

  // The four notifiers, in order, under names that end in the file's name.
  std::vector<std::string> registered;
  for (AINotifierHandle notifier : notifiers().notifiers()) registered.push_back(notifier->name + " / " + notifier->type);
  // There is a constant for a theme notifier's name as well, but the start-up registers nothing
  // under it.
  EXPECT_EQ(registered, (std::vector<std::string>{
                            "QDNAppStartedNotifierVorlane_Test.aip / AI Application Started Notifier",
                            "QDNAppShutdownNotifierVorlane_Test.aip / AI Application Shutdown Notifier",
                            "QDNDocChangedNotifierVorlane_Test.aip / AI Document Changed Notifier",
                            "QDNCurrentLayerNotifierVorlane_Test.aip / AI Current Layer Notifier",
                        }));
  qdn::aip::EventDispatcher* dispatcher = plugin->eventDispatcher();
  EXPECT_NE(dispatcher->notifierForType(kAIDocumentChangedNotifier), nullptr);
  EXPECT_NE(dispatcher->notifierForType(kAICurrentLayerNotifier), nullptr);
  EXPECT_NE(dispatcher->notifierNamed("QDNAppStartedNotifierVorlane_Test.aip"), nullptr);
  EXPECT_NE(dispatcher->notifierNamed("QDNAppShutdownNotifierVorlane_Test.aip"), nullptr);
}

// Records which of its message handlers ran.
class HandlerPlugin : public BasePlugin {
 public:
  using BasePlugin::BasePlugin;
  // The overrides only note their own name and do not call the base, so `ran` shows exactly which
  // handlers a message reached.
  void menuGo() override { ran.push_back("menuGo"); }
  void menuUpdate() override { ran.push_back("menuUpdate"); }
  void toolEditOptions() override { ran.push_back("toolEditOptions"); }
  void toolTrackCursor() override { ran.push_back("toolTrackCursor"); }
  void toolMouseDown() override { ran.push_back("toolMouseDown"); }
  void toolMouseDrag() override { ran.push_back("toolMouseDrag"); }
  void toolMouseUp() override { ran.push_back("toolMouseUp"); }
  void toolSelected() override { ran.push_back("toolSelected"); }
  void toolDeselected() override { ran.push_back("toolDeselected"); }
  void toolReselected() override { ran.push_back("toolReselected"); }
  void toolIncreaseDiameter() override { ran.push_back("toolIncreaseDiameter"); }
  void toolDecreaseDiameter() override { ran.push_back("toolDecreaseDiameter"); }

  std::vector<std::string> ran;
};

TEST_F(BasePluginTest, StartupSubscribesEachMessageToTheMostDerivedHandler) {
  // The fixture's plug-in goes first, because BasePlugin::instance() names a single one. The new
  // one is stored in `plugin` too, where the fixture's helpers look for it, while `handlers` keeps
  // the derived type so that `ran` can be read.
  deletePlugin();
  auto* handlers = new HandlerPlugin(host().pluginRef(), "Vorlane Test");
  plugin = handlers;
  // Thirteen messages reach twelve handlers: the About message of "SP Interface" goes to menuGo()
  // just as a chosen menu item does.
  const struct {
    const char* caller;
    const char* selector;
    const char* handler;
  } rows[] = {
      {"AI Menu", "AI Go", "menuGo"},
      {"SP Interface", "About", "menuGo"},
      {"AI Menu", "AI Update", "menuUpdate"},
      {"AI Tool", "AI Edit Options", "toolEditOptions"},
      {"AI Tool", "AI Track Cursor", "toolTrackCursor"},
      {"AI Tool", "AI Mouse Down", "toolMouseDown"},
      {"AI Tool", "AI Mouse Drag", "toolMouseDrag"},
      {"AI Tool", "AI Mouse Up", "toolMouseUp"},
      {"AI Tool", "AI Select", "toolSelected"},
      {"AI Tool", "AI Deselect", "toolDeselected"},
      {"AI Tool", "AI Reselect", "toolReselected"},
      {"AI Tool", "AI Increase Diameter", "toolIncreaseDiameter"},
      {"AI Tool", "AI Decrease Diameter", "toolDecreaseDiameter"},
  };
  qdn::aip::EventDispatcher* dispatcher = plugin->eventDispatcher();
  // Before start-up nothing is subscribed.
  EXPECT_EQ(dispatcher->handleMessage("AI Menu", "AI Go", nullptr), qdn::aip::EventDispatcher::kNotHandled);
  ASSERT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.caller) + " / " + row.selector);
    handlers->ran.clear();
    EXPECT_EQ(dispatcher->handleMessage(row.caller, row.selector, nullptr), qdn::aip::EventDispatcher::kHandled);
    // Comparing the whole list also catches a message that runs a second handler or the right one
    // twice.
    EXPECT_EQ(handlers->ran, std::vector<std::string>{row.handler});
  }
  EXPECT_EQ(dispatcher->handleMessage("AI Tool", "AI Other", nullptr), qdn::aip::EventDispatcher::kNotHandled);

  // A second start-up subscribes again in place of the first.
  ASSERT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  handlers->ran.clear();
  dispatcher->handleMessage("AI Menu", "AI Go", nullptr);
  // One entry and not two: had the second start-up added its subscriptions to the first ones, the
  // handler would have run twice.
  EXPECT_EQ(handlers->ran, std::vector<std::string>{"menuGo"});
  // The two start-ups took the lock count to 2, and this brings it to the 1 that a single start-up
  // leaves.
  plugin->unlock();  // the second start-up's lock
}

TEST_F(BasePluginTest, StartupFailuresGiveTheirCodes) {
  // The last column follows from the order of the work: a refused lock leaves the host with none,
  // while a refused name comes after the lock was granted and leaves that one held.
  const struct {
    const char* label;
    int function;
    int32_t code;
    const char* lastLine;
    int locks;
  } rows[] = {
      {"lock refused", 0, qdn::aip::kLockFailed, "Locking plugin failed\n", 0},
      {"name refused", 23, qdn::aip::kSetNameFailed, "Setting plugin name failed\n", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    // Each row needs a plug-in that has not started yet, and the new one has no log stream until
    // it is registered again.
    deletePlugin();
    plugin = makePlugin(host().pluginRef());
    log.str("");
    logToStream();
    // The function number decides the suite as well: 0 belongs to the access suite in version 3
    // and 23 to the plug-ins suite in version 6. A further row with another number would need this
    // choice extended.
    host().failFunction(row.function == 0 ? "SP Access Suite" : "SP Plug-ins Suite", row.function == 0 ? 3 : 6,
                        row.function, kRefused, 1);
    EXPECT_EQ(plugin->startup(), row.code);
    const std::vector<std::string> lines = linesOf(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), row.lastLine);
    EXPECT_EQ(hostApp().pluginLocks(), row.locks);
    // The flag tells that the start-up has run, not that it succeeded; only the returned code
    // tells that.
    EXPECT_TRUE(plugin->isStartedUp());
    EXPECT_FALSE(plugin->isStartingUp());
    // Nothing below the failure happened.
    EXPECT_TRUE(notifiers().notifiers().empty());
    EXPECT_EQ(plugin->eventDispatcher()->handleMessage("AI Menu", "AI Go", nullptr),
              qdn::aip::EventDispatcher::kNotHandled);
  }
}

// A notifier the host refuses does not stop the start-up, which makes the
// other three and every subscription, but it answers a failure: the phase or
// the notifications that notifier brings would never come.
TEST_F(BasePluginTest, ARefusedNotifierFailsTheStartupThatMakesEverythingElse) {
  const char* const names[] = {"QDNAppStartedNotifier", "QDNAppShutdownNotifier", "QDNDocChangedNotifier",
                               "QDNCurrentLayerNotifier"};
  for (int refused = 0; refused < 4; ++refused) {
    SCOPED_TRACE(names[refused]);
    deletePlugin();
    plugin = makePlugin(host().pluginRef());
    log.str("");
    logToStream();
    // The number is taken for every pass and the check below is relative to it, so notifiers left
    // in the host by earlier passes do not matter.
    const std::size_t before = notifiers().notifiers().size();
    // The last argument lets that many registrations through first: with refused = 2 the first two
    // succeed, the third, "QDNDocChangedNotifier", is refused and the fourth succeeds again. The
    // names above must therefore stay in the order of registration.
    host().failFunction("AI Notifier Suite", 4, 0, kRefused, 1, refused);
    EXPECT_EQ(plugin->startup(), qdn::aip::kNotifierFailed);
    const std::vector<std::string> lines = linesOf(log);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Registering notifier ") + names[refused] + " failed\n"),
              lines.end());
    ASSERT_FALSE(lines.empty());
    // The closing line shows that the start-up ran to its end, unlike a refused lock or name,
    // which cuts it short.
    EXPECT_EQ(lines.back(), "Ending base plugin startup\n");
    EXPECT_TRUE(plugin->isStartedUp());
    EXPECT_EQ(notifiers().notifiers().size(), before + 3);
    EXPECT_EQ(plugin->eventDispatcher()->handleMessage("AI Menu", "AI Go", nullptr),
              qdn::aip::EventDispatcher::kHandled);
    host().clearFailures();
  }
}

TEST_F(BasePluginTest, AnUnnamedPluginStartsWithoutNamingItself) {
  deletePlugin();
  plugin = new BasePlugin(host().pluginRef(), "");
  logToStream();
  // Clears what the construction called, so that the check below sees only the start-up's own
  // calls.
  host().clearLog();
  EXPECT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  EXPECT_FALSE(host().wasCalled("SP Plug-ins Suite", 6, 23));
  // The step is skipped as a whole: neither the line about setting the name nor one about its
  // failure may appear.
  for (const std::string& line : linesOf(log)) EXPECT_EQ(line.find("name"), std::string::npos) << line;
}

TEST_F(BasePluginTest, WithoutAStartupLogThePhasesDoTheSameWork) {
  std::ostringstream other;
  // With this the plug-in has a registered stream, but none under "StartupLog". The phase lines
  // must then be dropped and not fall through to another channel.
  plugin->addLogStream("OtherLog", &other);
  EXPECT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  EXPECT_EQ(plugin->shutdown(), qdn::aip::kPhaseOK);
  EXPECT_TRUE(other.str().empty());
  EXPECT_TRUE(host().suitesStillAcquired().empty());
}

TEST_F(BasePluginTest, PostStartupAndPreShutdownSetTheirFlags) {
  logToStream();
  // Neither phase asks for a start-up before it: both succeed on a plug-in that never started, and
  // isStartedUp() stays false.
  EXPECT_EQ(plugin->postStartup(), qdn::aip::kPhaseOK);
  EXPECT_EQ(plugin->preShutdown(), qdn::aip::kPhaseOK);
  EXPECT_TRUE(plugin->isPostStartedUp());
  EXPECT_FALSE(plugin->isPostStartingUp());
  EXPECT_TRUE(plugin->isPreShutDown());
  EXPECT_FALSE(plugin->isPreShuttingDown());
  EXPECT_FALSE(plugin->isStartedUp());
  EXPECT_EQ(linesOf(log), (std::vector<std::string>{
                              "Beginning base plugin post-startup\n",
                              "Ending base plugin post-startup\n",
                              "Beginning base plugin pre-shutdown\n",
                              "Stopping all pending HTTP GET callbacks\n",
                              "Stopping all pending HTTP POST callbacks\n",
                              "Ending base plugin pre-shutdown\n",
                          }));
  // Both kinds of request deliver nothing from their workers any more.
  EXPECT_TRUE(qdn::plat::internetGETService().stop);
  EXPECT_TRUE(qdn::plat::internetPOSTService().stop);
}

// A plug-in that starts after another shut down in the same process (its
// library kept loaded) gets its requests' answers again.
TEST_F(BasePluginTest, StartupDeliversTheRequestsAnswersThatAPreShutdownStopped) {
  EXPECT_EQ(plugin->preShutdown(), qdn::aip::kPhaseOK);
  // Makes sure that the stop is really set, since otherwise the checks after the start-up would
  // pass without it having done anything.
  ASSERT_TRUE(qdn::plat::internetGETService().stop);
  ASSERT_TRUE(qdn::plat::internetPOSTService().stop);
  EXPECT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  EXPECT_FALSE(qdn::plat::internetGETService().stop);
  EXPECT_FALSE(qdn::plat::internetPOSTService().stop);
}

TEST_F(BasePluginTest, ShutdownGivesBackEverythingConstructionAndStartupTook) {
  class Prefs : public BasePlugin::PreferencesObject {
   public:
    // Keeps a reference to the test's own flag, which can still be read once the object is gone.
    explicit Prefs(bool& deleted) : deleted_(deleted) {}
    ~Prefs() override { deleted_ = true; }

   private:
    bool& deleted_;
  };
  // The second using line makes setPreferencesObject() callable from the test.
  class PrefsPlugin : public BasePlugin {
   public:
    using BasePlugin::BasePlugin;
    using BasePlugin::setPreferencesObject;
  };
  deletePlugin();
  auto* owner = new PrefsPlugin(host().pluginRef(), "Vorlane Test");
  plugin = owner;
  bool prefsDeleted = false;
  owner->setPreferencesObject(new Prefs(prefsDeleted));
  ASSERT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  // Menu items and tools the layers above made; the registry keeps them.
  std::vector<std::string> deleted;
  class Item : public qdn::aip::MenuItem {
   public:
    Item(AIMenuItemHandle handle, std::vector<std::string>& deleted) : MenuItem(handle), deleted_(deleted) {}
    ~Item() override { deleted_.push_back("item"); }

   private:
    std::vector<std::string>& deleted_;
  };
  class Tool : public qdn::aip::BaseTool {
   public:
    Tool(AIToolHandle handle, std::vector<std::string>& deleted) : BaseTool(handle), deleted_(deleted) {}
    ~Tool() override { deleted_.push_back("tool"); }

   private:
    std::vector<std::string>& deleted_;
  };
  // The addresses of the four elements serve as four different handles, none of them null.
  int handles[4] = {};
  // The result of new is dropped on purpose: a menu item or tool enters itself in the plug-in's
  // registry when it is made, and the shutdown deletes it from there.
  new Item(reinterpret_cast<AIMenuItemHandle>(&handles[0]), deleted);
  new Item(reinterpret_cast<AIMenuItemHandle>(&handles[1]), deleted);
  new Tool(reinterpret_cast<AIToolHandle>(&handles[2]), deleted);
  // An entry without an object: the shutdown has to pass over it and still remove it, so `deleted`
  // ends with three names although four entries were made.
  qdn::aip::pluginGlobals()->tools.add(reinterpret_cast<AIToolHandle>(&handles[3]), nullptr);
  // Registered only now, so that the lines of the start-up above are not in the log.
  logToStream();

  EXPECT_EQ(plugin->shutdown(), qdn::aip::kPhaseOK);
  // The order carries rules. The unlock goes through the access suite, so the suites can be
  // released only after it, and the items, tools and singletons are gone before either step.
  EXPECT_EQ(linesOf(log), (std::vector<std::string>{
                              "Beginning base plugin shutdown\n",
                              "Cleaning up menu items\n",
                              "Cleaning up tools\n",
                              "Cleaning up localizer and Illustrator singletons\n",
                              "Cleaning up event dispatcher\n",
                              "Unlocking the plugin (to allow unloading)\n",
                              "Plugin unlocked\n",
                              "Cleaning up all suites\n",
                              "Ending base plugin shutdown\n",
                          }));
  EXPECT_EQ(deleted, (std::vector<std::string>{"item", "item", "tool"}));
  ASSERT_NE(qdn::aip::existingPluginGlobals(), nullptr);
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->menuItems.empty());
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->tools.empty());
  EXPECT_EQ(plugin->currentTool(), nullptr);
  EXPECT_TRUE(prefsDeleted);
  EXPECT_EQ(plugin->preferencesObject(), nullptr);
  EXPECT_EQ(qdn::aip::Illustrator::instance(), nullptr);
  EXPECT_EQ(qdn::aip::Localizer::instance(), nullptr);
  EXPECT_EQ(qdn::plat::timerWindow, nullptr);
  EXPECT_EQ(hostApp().pluginLocks(), 0);
  EXPECT_TRUE(host().suitesStillAcquired().empty());
  // The suite pointers are set to null as well as released, so code that runs later can see that a
  // suite is gone.
  EXPECT_EQ(qdn::aip::sSPAccess, nullptr);
  EXPECT_EQ(qdn::aip::sAIDataFilter, nullptr);
  EXPECT_EQ(sAIUnicodeString, nullptr);
  EXPECT_TRUE(plugin->isShutDown());
  EXPECT_FALSE(plugin->isShuttingDown());
}

TEST_F(BasePluginTest, ARefusedUnlockKeepsTheSuites) {
  ASSERT_EQ(plugin->startup(), qdn::aip::kPhaseOK);
  logToStream();
  host().failFunction("SP Access Suite", 3, 1, kRefused, 1);
  // The refused unlock ends the shutdown before the suites are released. What comes earlier is
  // done all the same, so the Illustrator object is gone while the suite pointers can still be
  // used.
  EXPECT_EQ(plugin->shutdown(), qdn::aip::kUnlockFailed);
  const std::vector<std::string> lines = linesOf(log);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Unlocking plugin failed\n");
  EXPECT_EQ(qdn::aip::Illustrator::instance(), nullptr);
  EXPECT_NE(qdn::aip::sSPAccess, nullptr);
  EXPECT_NE(qdn::aip::sAIFilePath, nullptr);
  EXPECT_FALSE(host().suitesStillAcquired().empty());
  EXPECT_TRUE(plugin->isShutDown());
}

// --- Log streams ------------------------------------------------------------------------------

TEST_F(BasePluginTest, AChannelKeepsItsFirstStream) {
  EXPECT_EQ(plugin->logStream("StartupLog"), nullptr);  // no registry yet
  std::ostringstream second;
  logToStream();
  plugin->addLogStream("StartupLog", &second);
  plugin->addLogStream("Quiet", nullptr);
  // The second stream was offered while the channel had one, so it was ignored without an error;
  // replacing a stream takes a null registration first, as the next test shows.
  EXPECT_EQ(plugin->logStream("StartupLog"), &log);
  EXPECT_EQ(plugin->logStream("Quiet"), nullptr);
  EXPECT_EQ(plugin->logStream("Unknown"), nullptr);
}

// A null registration takes the channel's stream back: the lines after it
// reach it no more, and the channel takes another stream. One for a channel
// with no stream leaves the channel free; taking back every stream leaves
// each channel free.
TEST_F(BasePluginTest, ANullRegistrationTakesTheStreamBack) {
  std::ostringstream second;
  char* buffer = nullptr;
  int32_t size = 0;
  const int32_t png = 0x504E4749;
  // Nothing is registered yet; this null must not occupy the channel, or the registration on the
  // next line would be ignored.
  plugin->addLogStream("StartupLog", nullptr);
  logToStream();
  EXPECT_EQ(plugin->logStream("StartupLog"), &log);
  // Loading a missing resource writes one line, and the id tells which stream got it: 601 goes to
  // `log`, 602 is lost while the channel is free, 603 goes to `second`, and 604, after every
  // stream was dropped, is lost again.
  EXPECT_FALSE(plugin->loadResource(png, 601, &buffer, &size));
  plugin->addLogStream("StartupLog", nullptr);
  EXPECT_EQ(plugin->logStream("StartupLog"), nullptr);
  EXPECT_FALSE(plugin->loadResource(png, 602, &buffer, &size));
  plugin->addLogStream("StartupLog", &second);
  EXPECT_FALSE(plugin->loadResource(png, 603, &buffer, &size));
  EXPECT_EQ(linesOf(log), std::vector<std::string>{"Could not load resource data for PNGI 601/\n"});
  EXPECT_EQ(linesOf(second), std::vector<std::string>{"Could not load resource data for PNGI 603/\n"});

  plugin->addLogStream("OtherLog", &log);
  plugin->dropLogStreams();
  for (const char* channel : {"StartupLog", "OtherLog"}) EXPECT_EQ(plugin->logStream(channel), nullptr) << channel;
  EXPECT_FALSE(plugin->loadResource(png, 604, &buffer, &size));
  // Still only the line for 603, so dropLogStreams() has cut the second stream off too.
  EXPECT_EQ(linesOf(second).size(), 1u);
  plugin->addLogStream("OtherLog", &second);
  EXPECT_EQ(plugin->logStream("OtherLog"), &second);
}

// --- Error reports ------------------------------------------------------------------------------

TEST(ReportPluginErrorTest, WritesOneDebuggerLineWithTheSignedCode) {
  // The code is printed as a signed decimal number whatever form it was given in: 0x53554645 comes
  // out as 1398097477, and -1 keeps its sign.
  const struct {
    int32_t code;
    const char* line;
  } rows[] = {
      {-1, "General plugin error: -1\n"},
      {0x53554645, "General plugin error: 1398097477\n"},
      {0, "General plugin error: 0\n"},
  };
  for (const auto& row : rows) {
    // Cleared for every row, so that the comparison also proves that exactly one line was written.
    winauto::clearDebugOutput();
    qdn::aip::reportPluginError(row.code);
    EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{row.line});
  }
}

// --- Resources -----------------------------------------------------------------------------------

class ResourceTest : public BasePluginTest {
 protected:
  // The base set-up has to come first, because the log is registered with the plug-in it makes.
  void SetUp() override {
    BasePluginTest::SetUp();
    logToStream();
  }
  void TearDown() override {
    // Checked after every test of this fixture, so a load that leaves a data filter open fails its
    // test whichever way the load ended. It comes before the base tear-down, while the plug-in is
    // still there.
    EXPECT_EQ(resources.openFilters(), 0u);
    BasePluginTest::TearDown();
  }

  static std::vector<unsigned char> bytes(size_t size) {
    std::vector<unsigned char> data(size);
    // The values run 1, 8, 15 and so on and wrap at 256. Byte 73 is 73 * 7 + 1 = 512 and so
    // becomes 0, which means that larger data contains zeros and code that takes the first NUL for
    // the end would be caught.
    for (size_t k = 0; k < size; ++k) data[k] = static_cast<unsigned char>(k * 7 + 1);
    return data;
  }
  // Loads through loadResource and checks the buffer against `expected`.
  void expectLoaded(int32_t type, int16_t id, const std::vector<unsigned char>& expected) {
    char* buffer = nullptr;
    int32_t size = -1;
    // A fatal check leaves only this helper and not the test that called it, but it does keep the
    // lines below from using a buffer that was never filled.
    ASSERT_TRUE(plugin->loadResource(type, id, &buffer, &size));
    // A loaded buffer belongs to the caller, who frees it with delete[].
    std::unique_ptr<char[]> owned(buffer);
    ASSERT_EQ(size, static_cast<int32_t>(expected.size()));
    // Built from a pointer and a length, since the data may contain zeros and a plain string
    // comparison would stop at the first one.
    EXPECT_EQ(std::string(buffer, expected.size()), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(buffer[size], '\0');
  }
  // Loads through loadResourceData and expects a failure with a null buffer
  // and `line` as the last log line.
  void expectFailure(int32_t type, int16_t id, const std::string& name, const std::string& line) {
    // Starts as some non-null address, so that the check for null proves that the failed load has
    // cleared it.
    char* buffer = reinterpret_cast<char*>(&log);
    int32_t size = -1;
    EXPECT_FALSE(BasePlugin::loadResourceData(type, id, name, &buffer, &size));
    EXPECT_EQ(buffer, nullptr);
    const std::vector<std::string> lines = linesOf(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), line);
  }

  vhost::Resources& resources = vhost::Resources::instance();
};

TEST_F(ResourceTest, AResourceIsReadWholeWithANulAfterIt) {
  // The sizes cover no data at all, a single byte, both sides of 4096 and a resource many times
  // that size; the NUL must follow the last byte in each case.
  for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(100000)}) {
    SCOPED_TRACE(size);
    resources.add("PNGI", 300, bytes(size));
    expectLoaded(qdn::aip::kPNGResourceType, 300, bytes(size));
  }
  EXPECT_TRUE(log.str().empty());
}

TEST_F(ResourceTest, NoIdNameOrTypeLeavesTheOutputsAlone) {
  char sentinel = 'x';
  char* buffer = &sentinel;
  int32_t size = 42;
  EXPECT_FALSE(plugin->loadResource(qdn::aip::kPNGResourceType, 0, &buffer, &size));
  EXPECT_FALSE(plugin->loadResource(0, 200, &buffer, &size));
  EXPECT_FALSE(plugin->loadResourceNamed(qdn::aip::kPNGResourceType, "", &buffer, &size));
  EXPECT_FALSE(plugin->loadResourceNamed(0, "icon", &buffer, &size));
  // An id of 0 is refused only when the name is empty too: with the name "icon" the same call is a
  // real request, as the next test shows.
  EXPECT_FALSE(BasePlugin::loadResourceData(qdn::aip::kPNGResourceType, 0, "", &buffer, &size));
  // Unlike a load that fails, which sets the buffer to null, a request that names nothing leaves
  // both outputs as they were and does not ask the host.
  EXPECT_EQ(buffer, &sentinel);
  EXPECT_EQ(size, 42);
  EXPECT_FALSE(host().wasCalled("AI Data Filter Suite", 11, 16));
  EXPECT_TRUE(log.str().empty());
}

TEST_F(ResourceTest, AMissingResourceLogsItsIdAndName) {
  // The words "PNGI " stand for every type but "SVG ".
  expectFailure(qdn::aip::kPNGResourceType, 612, "", "Could not load resource data for PNGI 612/\n");
  expectFailure(SPFourCC("TEXT"), 7, "", "Could not load resource data for PNGI 7/\n");
  // With a name and no id the line still has the place of the id, written as 0, and the name
  // follows the slash.
  expectFailure(qdn::aip::kPNGResourceType, 0, "icon", "Could not load resource data for PNGI 0/icon\n");
  expectFailure(qdn::aip::kSVGResourceType, 9, "", "Could not load resource data for SVG 9/\n");
  // Ids are signed 16-bit numbers.
  expectFailure(qdn::aip::kPNGResourceType, -3, "", "Could not load resource data for PNGI -3/\n");
}

TEST_F(ResourceTest, AnSVGResourceIsFoundUnderItsSecondType) {
  resources.add("SVG_", 5, bytes(50));
  expectLoaded(qdn::aip::kSVGResourceType, 5, bytes(50));
  // Two attempts to open: the first under "SVG " finds nothing, the second under "SVG_" succeeds.
  EXPECT_EQ(host().callCount("AI Data Filter Suite", 11, 16), 2u);
  // Only "SVG " has a second type.
  expectFailure(SPFourCC("SVG_") + 1, 5, "", "Could not load resource data for PNGI 5/\n");
  resources.add("SVG ", 5, bytes(20));
  // Both types now have a resource 5, one of 20 bytes and one of 50. Getting the 20 bytes shows
  // that "SVG " is tried first and the second type is only a fallback.
  expectLoaded(qdn::aip::kSVGResourceType, 5, bytes(20));
}

TEST_F(ResourceTest, AnIdWithItsTopBitSetNamesTheResourceOfItsBits) {
  resources.add("PNGI", 0xFFFE, bytes(10));
  // The id is a signed 16-bit number while the resource is stored under the unsigned value of the
  // same bits: -2 is 0xFFFE, or 65534.
  expectLoaded(qdn::aip::kPNGResourceType, -2, bytes(10));
}

TEST_F(ResourceTest, SeekAndReadFailuresFreeTheBufferAndTheFilter) {
  resources.add("PNGI", 40, bytes(10));
  host().failFunction("AI Data Filter Suite", 11, 4, kRefused);
  expectFailure(qdn::aip::kPNGResourceType, 40, "", "Could not read resource data for 40/\n");
  // The seek must work again, since it comes before the read and would fail first. The two
  // messages differ in their wording, which tells the steps apart in a log.
  host().clearFailures();
  host().failFunction("AI Data Filter Suite", 11, 2, kRefused);
  expectFailure(qdn::aip::kPNGResourceType, 40, "", "Error reading resource data for 40/\n");
}

// The NUL after the data must land inside the buffer even when the data
// fills all of it; such data may go on past the largest buffer, so it is
// refused rather than handed back cut short.
TEST_F(ResourceTest, AResourceFillingTheLargestBufferIsRefused) {
  // 0xA00000 is 10485760 bytes. A resource of 10485759 bytes just fits together with its NUL; one
  // byte more would leave no room for the NUL and is refused with the message of a failed read.
  const size_t largest = 0xA00000;
  resources.add("PNGI", 41, bytes(largest - 1));
  expectLoaded(qdn::aip::kPNGResourceType, 41, bytes(largest - 1));
  resources.add("PNGI", 42, bytes(largest));
  expectFailure(qdn::aip::kPNGResourceType, 42, "", "Error reading resource data for 42/\n");
}

TEST_F(ResourceTest, ResourcesOfThePluginFileAreReadThroughTheHost) {
  // The test adds no resource itself; these belong to the loaded plug-in. The expected start shows
  // that the right resource came back, and the comparison with the stored bytes shows that it is
  // complete.
  const struct {
    int32_t type;
    int16_t id;
    const char* start;
  } rows[] = {
      {SPFourCC("PiPL"), 16000, "kind=SPEA"},
      {qdn::aip::kPNGResourceType, 200, "\x89PNG\r\n"},
      {qdn::aip::kPNGResourceType, 2657, "\x89PNG\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    char* buffer = nullptr;
    int32_t size = 0;
    ASSERT_TRUE(plugin->loadResource(row.type, row.id, &buffer, &size));
    std::unique_ptr<char[]> owned(buffer);
    const std::string data(buffer, static_cast<size_t>(size));
    EXPECT_EQ(data.compare(0, std::strlen(row.start), row.start), 0);
    std::vector<unsigned char> stored;
    // The simulated host files its resources under four-letter names, so the numeric type is
    // turned back into a name here. A row with a third type would need this choice extended.
    ASSERT_TRUE(resources.find(row.type == qdn::aip::kPNGResourceType ? "PNGI" : "PiPL", row.id, stored));
    EXPECT_EQ(data, std::string(stored.begin(), stored.end()));
  }
}

// The base layer's table: the destructor (two slots), then every operation
// in its order, which the layers above override in place.
TEST(BasePluginTable, ItsOperationsComeInTheirOrder) {
  // The list starts at slot 2, after the destructor's two. A virtual operation that is added,
  // removed or moved in the class shifts every slot behind it, so this list has to change together
  // with the class and with the layers that override it.
  qdntest::expectSlotsInOrder(
      2, {
             QDN_SLOT(qdn::aip::BasePlugin, moduleHandle),
             QDN_SLOT(qdn::aip::BasePlugin, pluginRef),
             QDN_SLOT(qdn::aip::BasePlugin, filePath),
             QDN_SLOT(qdn::aip::BasePlugin, fileName),
             QDN_SLOT(qdn::aip::BasePlugin, fileExists),
             QDN_SLOT(qdn::aip::BasePlugin, name),
             QDN_SLOT(qdn::aip::BasePlugin, setName),
             QDN_SLOT(qdn::aip::BasePlugin, options),
             QDN_SLOT(qdn::aip::BasePlugin, setOptions),
             QDN_SLOT(qdn::aip::BasePlugin, eventDispatcher),
             QDN_SLOT(qdn::aip::BasePlugin, preferencesObject),
             QDN_SLOT(qdn::aip::BasePlugin, startup),
             QDN_SLOT(qdn::aip::BasePlugin, postStartup),
             QDN_SLOT(qdn::aip::BasePlugin, preShutdown),
             QDN_SLOT(qdn::aip::BasePlugin, shutdown),
             QDN_SLOT(qdn::aip::BasePlugin, isStartingUp),
             QDN_SLOT(qdn::aip::BasePlugin, isStartedUp),
             QDN_SLOT(qdn::aip::BasePlugin, isPostStartingUp),
             QDN_SLOT(qdn::aip::BasePlugin, isPostStartedUp),
             QDN_SLOT(qdn::aip::BasePlugin, isPreShuttingDown),
             QDN_SLOT(qdn::aip::BasePlugin, isPreShutDown),
             QDN_SLOT(qdn::aip::BasePlugin, isShuttingDown),
             QDN_SLOT(qdn::aip::BasePlugin, isShutDown),
             QDN_SLOT(qdn::aip::BasePlugin, lock),
             QDN_SLOT(qdn::aip::BasePlugin, unlock),
             QDN_SLOT(qdn::aip::BasePlugin, menuGo),
             QDN_SLOT(qdn::aip::BasePlugin, menuUpdate),
             QDN_SLOT(qdn::aip::BasePlugin, currentTool),
             QDN_SLOT(qdn::aip::BasePlugin, undoToolChanges),
             QDN_SLOT(qdn::aip::BasePlugin, loadResourceNamed),
             QDN_SLOT(qdn::aip::BasePlugin, loadResource),
             QDN_SLOT(qdn::aip::BasePlugin, logStream),
             QDN_SLOT(qdn::aip::BasePlugin, addLogStream),
             QDN_SLOT(qdn::aip::BasePlugin, toolSelected),
             QDN_SLOT(qdn::aip::BasePlugin, toolDeselected),
             QDN_SLOT(qdn::aip::BasePlugin, toolReselected),
             QDN_SLOT(qdn::aip::BasePlugin, toolMouseUp),
             QDN_SLOT(qdn::aip::BasePlugin, toolMouseDown),
             QDN_SLOT(qdn::aip::BasePlugin, toolMouseDrag),
             QDN_SLOT(qdn::aip::BasePlugin, toolTrackCursor),
             QDN_SLOT(qdn::aip::BasePlugin, toolIncreaseDiameter),
             QDN_SLOT(qdn::aip::BasePlugin, toolDecreaseDiameter),
             QDN_SLOT(qdn::aip::BasePlugin, toolEditOptions),
         });
}

}  // namespace
