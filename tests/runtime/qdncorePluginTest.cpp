// The plug-in handle and the intermediate plug-in, built in the test's
// process beside the simulated host.

#include "qdncorePlugin.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "vhApplication.h"
#include "vhPlugin.h"
#include "vhResources.h"
#include "vhUndo.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncoreTool.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiUIGlobals.h"

namespace {

using qdn::core::Callback;
using qdn::core::Plugin;

// A callback that counts its live copies and appends its mark to a log when
// called.
class MarkCallback : public Callback {
 public:
  // Both constructors add to the count because the destructor takes one away for copies too. If
  // the copy constructor left it out, one clone made and deleted would pull the count below the
  // number of live objects.
  MarkCallback(std::string mark, std::vector<std::string>* log) : mark_(std::move(mark)), log_(log) { ++live; }
  // The copy gets the same log pointer, so a clone held by the plug-in writes its mark where the
  // test can read it. The base class is default-constructed on purpose, since only the mark and
  // the log matter here.
  MarkCallback(const MarkCallback& other) : Callback(), mark_(other.mark_), log_(other.log_) { ++live; }
  ~MarkCallback() override { --live; }
  void call() override { log_->push_back(mark_); }
  // Returns a new object that the receiver must delete. Because the plug-in stores a clone, tests
  // can pass a temporary to a setter and let it die at the end of the statement.
  Callback* clone() const override { return new MarkCallback(*this); }

  // Shared by the whole process, so a clone leaked by one test would also upset the counts in
  // later ones. The fixture's TearDown therefore expects zero.
  static int live;

 private:
  std::string mark_;
  // Borrowed, not owned. The vector must outlive every clone that may still be called.
  std::vector<std::string>* log_;
};
int MarkCallback::live = 0;

// Every callback pair of the handle, by name.
struct CallbackPair {
  const char* name;
  // Member pointers, used as (plugin.*pair.get)(). The getter hands out the stored clone itself,
  // or null when none is set, and the setter takes a reference that it copies from.
  Callback* (Plugin::*get)() const;
  void (Plugin::*set)(const Callback&);
};

// The table is built on the first call and shared by the tests that walk over all callbacks. A
// pair added to the handle needs a row here too, as nothing else makes those tests cover it.
const std::vector<CallbackPair>& callbackPairs() {
  static const std::vector<CallbackPair> pairs = {
      {"startup", &Plugin::startupCallback, &Plugin::setStartupCallback},
      {"postStartup", &Plugin::postStartupCallback, &Plugin::setPostStartupCallback},
      {"preShutdown", &Plugin::preShutdownCallback, &Plugin::setPreShutdownCallback},
      {"shutdown", &Plugin::shutdownCallback, &Plugin::setShutdownCallback},
      {"menuGo", &Plugin::menuGoCallback, &Plugin::setMenuGoCallback},
      {"menuUpdate", &Plugin::menuUpdateCallback, &Plugin::setMenuUpdateCallback},
      {"brightnessChanged", &Plugin::brightnessChangedCallback, &Plugin::setBrightnessChangedCallback},
      {"preToolSelect", &Plugin::preToolSelectCallback, &Plugin::setPreToolSelectCallback},
      {"postToolSelect", &Plugin::postToolSelectCallback, &Plugin::setPostToolSelectCallback},
      {"preToolDeselect", &Plugin::preToolDeselectCallback, &Plugin::setPreToolDeselectCallback},
      {"postToolDeselect", &Plugin::postToolDeselectCallback, &Plugin::setPostToolDeselectCallback},
      {"preToolReselect", &Plugin::preToolReselectCallback, &Plugin::setPreToolReselectCallback},
      {"postToolReselect", &Plugin::postToolReselectCallback, &Plugin::setPostToolReselectCallback},
      {"preToolTrackCursor", &Plugin::preToolTrackCursorCallback, &Plugin::setPreToolTrackCursorCallback},
      {"postToolTrackCursor", &Plugin::postToolTrackCursorCallback, &Plugin::setPostToolTrackCursorCallback},
      {"preToolMouseDown", &Plugin::preToolMouseDownCallback, &Plugin::setPreToolMouseDownCallback},
      {"postToolMouseDown", &Plugin::postToolMouseDownCallback, &Plugin::setPostToolMouseDownCallback},
      {"preToolMouseDrag", &Plugin::preToolMouseDragCallback, &Plugin::setPreToolMouseDragCallback},
      {"postToolMouseDrag", &Plugin::postToolMouseDragCallback, &Plugin::setPostToolMouseDragCallback},
      {"preToolMouseUp", &Plugin::preToolMouseUpCallback, &Plugin::setPreToolMouseUpCallback},
      {"postToolMouseUp", &Plugin::postToolMouseUpCallback, &Plugin::setPostToolMouseUpCallback},
      {"preToolDecreaseDiameter", &Plugin::preToolDecreaseDiameterCallback,
       &Plugin::setPreToolDecreaseDiameterCallback},
      {"postToolDecreaseDiameter", &Plugin::postToolDecreaseDiameterCallback,
       &Plugin::setPostToolDecreaseDiameterCallback},
      {"preToolIncreaseDiameter", &Plugin::preToolIncreaseDiameterCallback,
       &Plugin::setPreToolIncreaseDiameterCallback},
      {"postToolIncreaseDiameter", &Plugin::postToolIncreaseDiameterCallback,
       &Plugin::setPostToolIncreaseDiameterCallback},
      {"preToolEditOptions", &Plugin::preToolEditOptionsCallback, &Plugin::setPreToolEditOptionsCallback},
      {"postToolEditOptions", &Plugin::postToolEditOptionsCallback, &Plugin::setPostToolEditOptionsCallback},
  };
  return pairs;
}

// A plug-in handle for the loaded test plug-in's reference, shut down and
// deleted at the end of each test.
class PluginTest : public qdntest::TestHost {
 protected:
  // The base fixture goes first because loading needs the host. The handle is then built on the
  // reference that the load produced. A failed load returns from here with plugin_ still null, and
  // googletest runs TearDown all the same.
  void SetUp() override {
    TestHost::SetUp();
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
    plugin_.reset(new Plugin(host().pluginRef(), "Vorlane Test"));
  }
  // The null check covers a failed load and tests that delete the handle themselves. A test that
  // only calls shutdown() gets a second one here, so shutdown must bear being repeated. The handle
  // goes before the host unloads the plug-in it refers to.
  void TearDown() override {
    if (plugin_) {
      plugin_->shutdown();
      plugin_.reset();
    }
    host().unloadPlugin();
    // Checked only after the handle is deleted and the plug-in unloaded, when no clone has an
    // owner left. A count above zero means a stored callback was never deleted.
    EXPECT_EQ(MarkCallback::live, 0);
    TestHost::TearDown();
  }

  // Dereferences without a check, so it must not be used once a test has reset plugin_.
  Plugin& plugin() { return *plugin_; }

  // What the callbacks stored in the plug-in record, and streams registered
  // with it; they outlive the plug-in.
  std::vector<std::string> log;
  std::ostringstream firstStream, secondStream;
  // Declared last because members are destroyed in reverse order: the handle goes first, while the
  // log and the streams it may still write to are alive.
  std::unique_ptr<Plugin> plugin_;
};

// Looks at the state straight after construction, before any phase has run, and again after
// shutdown and deletion. The instance pointers and the core registry must be there from the
// constructor on and be null once the handle is gone.
TEST_F(PluginTest, ConstructionBuildsEveryLayerAndTheRegistries) {
  EXPECT_EQ(plugin().pluginRef(), host().pluginRef());
  EXPECT_EQ(plugin().name(), "Vorlane Test");
  ASSERT_NE(qdn::pui::BasePlugin::instance(), nullptr);
  // Both layers must report one and the same object: the user interface layer's plug-in is also
  // the base layer's instance, not a second one beside it.
  EXPECT_EQ(qdn::aip::BasePlugin::instance(), qdn::pui::BasePlugin::instance());
  EXPECT_NE(qdn::core::coreGlobals(), nullptr);
  ASSERT_NE(plugin().dispatcher(), nullptr);
  EXPECT_NE(plugin().dispatcher()->data, nullptr);
  ASSERT_NE(plugin().tool(), nullptr);
  // The tool handle exists from the start but refers to no tool yet, so callers must test
  // isEmpty() and not only the pointer.
  EXPECT_TRUE(plugin().tool()->isEmpty());
  EXPECT_EQ(plugin().aboutMenuItem(), nullptr);
  EXPECT_EQ(plugin().preferencesMenuItem(), nullptr);
  for (const CallbackPair& pair : callbackPairs()) EXPECT_EQ((plugin().*pair.get)(), nullptr) << pair.name;

  plugin().shutdown();
  plugin_.reset();
  EXPECT_EQ(qdn::pui::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::core::coreGlobals(), nullptr);  // the toolkit state that led to it is gone
}

// Callbacks set in earlier rounds stay in place, so the count at the end covers all 27 pairs. If
// two pairs shared a field, the later setter would replace the earlier clone and the count would
// be 26.
TEST_F(PluginTest, EachCallbackSetterFillsItsOwnFieldWithAClone) {
  for (const CallbackPair& pair : callbackPairs()) {
    SCOPED_TRACE(pair.name);
    // Lives for one round only, so at the end of the loop the count holds nothing but the
    // plug-in's clones.
    const MarkCallback mine(pair.name, &log);
    (plugin().*pair.set)(mine);
    Callback* stored = (plugin().*pair.get)();
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &mine);
    log.clear();
    stored->call();
    EXPECT_EQ(log, std::vector<std::string>{pair.name});
  }
  // One clone per field, none lost or shared.
  EXPECT_EQ(MarkCallback::live, static_cast<int>(callbackPairs().size()));
}

// The temporaries die with their statements, so a count of 1 means that the second setter deleted
// the first clone.
TEST_F(PluginTest, SettingACallbackAgainKeepsOnlyTheNewClone) {
  plugin().setStartupCallback(MarkCallback("first", &log));
  plugin().setStartupCallback(MarkCallback("second", &log));
  EXPECT_EQ(MarkCallback::live, 1);
  plugin().startupCallback()->call();
  EXPECT_EQ(log, std::vector<std::string>{"second"});

  // The stored callback handed back to its own setter.
  plugin().setStartupCallback(*plugin().startupCallback());
  // The setter's argument is here the very object it replaces, so it has to be cloned before the
  // old one is deleted. The mark "second" must still be readable in the new clone.
  EXPECT_EQ(MarkCallback::live, 1);
  plugin().startupCallback()->call();
  // The log was not cleared in between, so it holds one mark from before the self-assignment and
  // one from after.
  EXPECT_EQ(log, (std::vector<std::string>{"second", "second"}));
}

// The two setters get the same item but must hold separate copies, neither of them the test's own
// object.
TEST_F(PluginTest, HeldMenuItemsAreCopiesOwnedByThePlugin) {
  const qdn::core::MenuItem item;
  plugin().setAboutMenuItem(item);
  plugin().setPreferencesMenuItem(item);
  ASSERT_NE(plugin().aboutMenuItem(), nullptr);
  ASSERT_NE(plugin().preferencesMenuItem(), nullptr);
  EXPECT_NE(plugin().aboutMenuItem(), &item);
  EXPECT_NE(plugin().aboutMenuItem(), plugin().preferencesMenuItem());
  // The held item is passed back to its own setter, which must copy it before letting go of the
  // old one, as with the callbacks.
  plugin().setAboutMenuItem(*plugin().aboutMenuItem());
  EXPECT_NE(plugin().aboutMenuItem(), nullptr);
}

// The handle objects and the toolkit dialogs they refer to have different lifetimes. Pre-shutdown
// destroys the dialogs, while the test's handles and the plug-in's remain as objects that answer
// null for their window.
TEST_F(PluginTest, HeldDialogsAreDestroyedAtPreShutdownWhileTheirHandlesStayHeld) {
  plugin().setLogStream("StartupLog", &firstStream);
  ASSERT_EQ(plugin().startup(), 0);
  const qdn::core::Size size(200, 100);
  {
    // The test's own handles go before the plug-in, as a client's do.
    qdn::core::ModalDialog about("About", size), preferences("Preferences", size);
    plugin().setAboutDialog(about);
    plugin().setPreferencesDialog(preferences);
    ASSERT_NE(plugin().aboutDialog(), nullptr);
    EXPECT_NE(plugin().aboutDialog(), &about);
    ASSERT_NE(about.platformWindow(), nullptr);
    ASSERT_NE(qdn::pui::uiGlobals(), nullptr);
    // Four handles exist by now, two of the test's and two of the plug-in's, but only two dialogs.
    // Setting a dialog shares it and does not create another.
    EXPECT_EQ(qdn::pui::uiGlobals()->modalDialogs.size(), 2u);

    plugin().setPreShutdownCallback(MarkCallback("preShutdown", &log));
    plugin().preShutdown();
    const std::string text = firstStream.str();
    // Searched as one unbroken text, so it also fixes the order: client first, then the "about"
    // dialog, then preferences, then the intermediate plug-in, with nothing written in between.
    EXPECT_NE(text.find("Passing pre-shutdown event to client of qdn_core plugin\n"
                        "Cleaning up \"about\" dialog\n"
                        "Cleaning up prefs dialog\n"
                        "Passing pre-shutdown event to intermediate plugin\n"),
              std::string::npos);
    // The toolkit dialogs are gone; every handle of them is empty.
    EXPECT_EQ(about.platformWindow(), nullptr);
    EXPECT_EQ(preferences.platformWindow(), nullptr);
    ASSERT_NE(plugin().aboutDialog(), nullptr);
    EXPECT_EQ(plugin().aboutDialog()->platformWindow(), nullptr);
    EXPECT_TRUE(qdn::pui::uiGlobals()->modalDialogs.empty());
  }

  // Drops earlier output, so the search below sees only what shutdown and deletion write. Both run
  // here and not in TearDown so that the test can still read that output.
  winauto::clearDebugOutput();
  plugin().shutdown();
  plugin_.reset();
  for (const std::string& line : winauto::debugOutput())
    EXPECT_EQ(line.find("Not all ModalDialog instances"), std::string::npos) << line;
}

TEST_F(PluginTest, PreShutdownWithoutHeldDialogsWritesNoDialogLine) {
  plugin().setLogStream("StartupLog", &firstStream);
  ASSERT_EQ(plugin().startup(), 0);
  plugin().preShutdown();
  const std::string text = firstStream.str();
  // The two lines must follow each other directly, which leaves no room for a cleanup line between
  // them.
  EXPECT_NE(text.find("Passing pre-shutdown event to client of qdn_core plugin\n"
                      "Passing pre-shutdown event to intermediate plugin\n"),
            std::string::npos);
  // Covers the whole log, startup included.
  EXPECT_EQ(text.find("dialog"), std::string::npos);
}

// Each phase must set its finished flag and call its client callback once. The log is compared
// only at the end, so it proves the order across the four phases as well.
TEST_F(PluginTest, PhasesRunTheClientCallbacksAroundTheLayersAndSetTheFlags) {
  plugin().setStartupCallback(MarkCallback("startup", &log));
  plugin().setPostStartupCallback(MarkCallback("postStartup", &log));
  plugin().setPreShutdownCallback(MarkCallback("preShutdown", &log));
  plugin().setShutdownCallback(MarkCallback("shutdown", &log));

  EXPECT_FALSE(plugin().isStartedUp());
  EXPECT_EQ(plugin().startup(), 0);
  EXPECT_TRUE(plugin().isStartedUp());
  EXPECT_FALSE(plugin().isStartingUp());
  EXPECT_EQ(plugin().postStartup(), 0);
  EXPECT_TRUE(plugin().isPostStartedUp());
  EXPECT_EQ(plugin().preShutdown(), 0);
  EXPECT_TRUE(plugin().isPreShutDown());
  EXPECT_EQ(plugin().shutdown(), 0);
  EXPECT_TRUE(plugin().isShutDown());
  EXPECT_FALSE(plugin().isShuttingDown());
  // The shutdown phase deletes the dispatcher.
  EXPECT_EQ(plugin().dispatcher(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"startup", "postStartup", "preShutdown", "shutdown"}));
}

TEST_F(PluginTest, UndoContextKindsBecomeTheHostsKinds) {
  struct Row {
    int32_t kind;
    bool answer;
    int32_t host;
    size_t calls;
  };
  // The order of the rows matters, because a refused kind must leave the host's value as it was.
  // Kinds 10, 30 and 20 become 0, 2 and 1; then 40, 0 and 15 are refused without a host call, so
  // the host still shows the 1 left by 20. The value 15 is not rounded to a neighbour.
  for (const Row& row : {Row{10, true, 0, 1}, Row{30, true, 2, 1}, Row{20, true, 1, 1}, Row{40, false, 1, 0},
                         Row{0, false, 1, 0}, Row{15, false, 1, 0}}) {
    SCOPED_TRACE(row.kind);
    host().clearLog();
    EXPECT_EQ(plugin().setUndoContextKind(static_cast<qdn::core::UndoContextKind>(row.kind)), row.answer);
    EXPECT_EQ(vhost::undoState().contextKind, row.host);
    EXPECT_EQ(host().callCount("AI Undo Suite", 12, 10), row.calls);
  }
  // A valid kind now reaches the host and is refused there, so false stands for a failed host call
  // as well as for an unknown kind.
  host().failFunction("AI Undo Suite", 12, 10, SPFourCC("NoNo"));
  EXPECT_FALSE(plugin().setUndoContextKind(qdn::core::UndoContextKindStandard));
}

// The accented letters show that text outside ASCII arrives at the host unchanged.
TEST_F(PluginTest, UndoTextsAndUndoGoToTheHost) {
  plugin().setUndoText("Undo Sélection", "Redo Sélection");
  EXPECT_EQ(vhost::undoState().undoText, "Undo Sélection");
  EXPECT_EQ(vhost::undoState().redoText, "Redo Sélection");
  plugin().undo();
  EXPECT_EQ(host().callCount("AI Undo Suite", 12, 4), 1u);
}

TEST_F(PluginTest, TheMenuHandlersOfTheLayersEndWithTheClientsMenuCallbacks) {
  plugin().setMenuGoCallback(MarkCallback("menuGo", &log));
  plugin().setMenuUpdateCallback(MarkCallback("menuUpdate", &log));
  // The host bridge calls the handlers through the base layer.
  qdn::aip::BasePlugin* base = qdn::aip::BasePlugin::instance();
  // The calls below go through a base layer pointer and still have to end at callbacks that were
  // set on the core handle.
  ASSERT_NE(base, nullptr);
  // Update is called before go, the reverse of the order in which the callbacks were set, so the
  // log shows that each handler finds its own callback.
  base->menuUpdate();
  base->menuGo();
  EXPECT_EQ(log, (std::vector<std::string>{"menuUpdate", "menuGo"}));
}

TEST_F(PluginTest, IdentityComesFromTheBaseLayer) {
  EXPECT_EQ(plugin().fileName(), "Vorlane Test.aip");
  EXPECT_EQ(plugin().filePath(), VORLANE_TEST_PLUGIN_PATH);
  plugin().setName("Renamed");
  EXPECT_EQ(plugin().name(), "Renamed");
  // The new name must reach the host's plug-in record and not just the handle's own answer.
  EXPECT_EQ(host().pluginRef()->assignedName, "Renamed");

  // A refused host call is raised: no empty path to build on.
  host().failFunction("SP Plug-ins Suite", 6, 8, SPFourCC("NoNo"));
  // The same path was read successfully above, yet the call throws now: it is asked from the host
  // each time and not kept. The file name fails with it, so it depends on the same host call.
  EXPECT_THROW(plugin().filePath(), ai::Error);
  EXPECT_THROW(plugin().fileName(), ai::Error);
  host().clearFailures();
  EXPECT_EQ(plugin().fileName(), "Vorlane Test.aip");
}

// Setting keeps the two lowest bits of the argument and moves them up by one; reading moves them
// back down. For 7, 7 & 3 is 3, stored as 6 and read as 3. For 8 both bits are clear, so 0 is
// stored, and -1 has both set and gives 6.
TEST_F(PluginTest, OptionsAreTwoBitsAboveTheHostsLowestBit) {
  struct Row {
    int32_t set;
    int32_t host;
    int32_t read;
  };
  for (const Row& row : {Row{7, 6, 3}, Row{0, 0, 0}, Row{1, 2, 1}, Row{2, 4, 2}, Row{8, 0, 0}, Row{-1, 6, 3}}) {
    SCOPED_TRACE(row.set);
    plugin().setOptions(row.set);
    EXPECT_EQ(host().pluginRef()->options, row.host);
    EXPECT_EQ(plugin().options(), row.read);
  }
  // All seven low bits are set directly in the host's record. Reading must drop the lowest bit and
  // those above the two options: 0x7F moved down by one is 0x3F, and its two lowest bits give 3.
  host().pluginRef()->options = 0x7F;
  EXPECT_EQ(plugin().options(), 3);
}

TEST_F(PluginTest, ResourcesReplaceTheCallersBytesOnlyWhenRead) {
  vhost::Resources::instance().add("PNGI", 612, {1, 2, 3});
  // Starts with a byte that is not in the resource, so the check can tell replacing from
  // appending.
  std::vector<char> data = {9};
  // The type is packed as four characters with the first in the highest byte: 0x50, 0x4E, 0x47,
  // 0x49 spell PNGI, the type the resource was added under.
  ASSERT_TRUE(plugin().resourceData(0x504E4749, 612, data));
  EXPECT_EQ(data, (std::vector<char>{1, 2, 3}));

  data = {9};
  EXPECT_FALSE(plugin().resourceData(0x504E4749, 613, data));
  EXPECT_FALSE(plugin().resourceData(0x504E4749, 0, data));
  EXPECT_FALSE(plugin().resourceDataNamed(0x504E4749, "missing", data));
  EXPECT_FALSE(plugin().resourceDataNamed(0x504E4749, "", data));
  // One check serves the four failed reads above, by unknown number, zero, unknown name and empty
  // name. None of them may clear or change the buffer.
  EXPECT_EQ(data, std::vector<char>{9});
}

TEST_F(PluginTest, LogStreamsAreTheBaseLayers) {
  EXPECT_EQ(plugin().logStream("StartupLog"), nullptr);
  plugin().setLogStream("StartupLog", &firstStream);
  plugin().setLogStream("StartupLog", &secondStream);
  // The first stream registered for a channel stays. The second call was ignored and did not
  // replace it, so changing a stream means passing null first.
  EXPECT_EQ(plugin().logStream("StartupLog"), &firstStream);
  EXPECT_EQ(plugin().logStream("Other"), nullptr);
  // A null stream takes the registered one back; the channel is free again.
  plugin().setLogStream("StartupLog", nullptr);
  EXPECT_EQ(plugin().logStream("StartupLog"), nullptr);
  plugin().setLogStream("StartupLog", &secondStream);
  EXPECT_EQ(plugin().logStream("StartupLog"), &secondStream);
}

TEST_F(PluginTest, StartupCodesOfTheBaseLayerAreToldApartInStepsOfTen) {
  struct Row {
    const char* suite;
    int version;
    int function;
    int32_t code;
  };
  // Each row makes one host call of the startup fail. A refused function 0 of the access suite
  // gives 1000 and a refused function 23 of the plug-ins suite gives 1010, so the code tells which
  // step failed.
  for (const Row& row : {Row{"SP Access Suite", 3, 0, 1000}, Row{"SP Plug-ins Suite", 6, 23, 1010}}) {
    SCOPED_TRACE(row.code);
    log.clear();
    plugin().setStartupCallback(MarkCallback("startup", &log));
    // The last argument is needed because the loop starts the same plug-in twice: the first row's
    // failure must be used up before the second row, which expects its own code. Without that
    // argument a failure lasts until it is cleared.
    host().failFunction(row.suite, row.version, row.function, SPFourCC("NoNo"), 1);
    EXPECT_EQ(plugin().startup(), row.code);
    // The client runs all the same, and the phase ends.
    EXPECT_EQ(log, std::vector<std::string>{"startup"});
    EXPECT_TRUE(plugin().isStartedUp());
  }
}

TEST_F(PluginTest, AFailedUnlockGivesShutdownItsCode) {
  ASSERT_EQ(plugin().startup(), 0);
  host().failFunction("SP Access Suite", 3, 1, SPFourCC("NoNo"), 1);
  // Shutdown reports the failure through its code but still runs to its end, as the flag below
  // shows.
  EXPECT_EQ(plugin().shutdown(), 4000);
  EXPECT_TRUE(plugin().isShutDown());
  // The base layer keeps its suites when it could not unlock.
  qdn::aip::releaseAllSuites();
  // Leaves plugin_ null, so TearDown does not run shutdown a second time after the suites were
  // released by hand.
  plugin_.reset();
}

TEST_F(PluginTest, AStartupThatCouldNotLockEndsWithACleanShutdown) {
  // The refused lock never locked the plug-in: shutdown has nothing to
  // unlock, reports no failure and gives every suite back.
  host().failFunction("SP Access Suite", 3, 0, SPFourCC("NoNo"), 1);
  ASSERT_EQ(plugin().startup(), 1000);
  EXPECT_EQ(plugin().shutdown(), 0);
  // Function 1 of the access suite is the unlock, which may be called only when the lock
  // succeeded.
  EXPECT_FALSE(host().wasCalled("SP Access Suite", 3, 1));
  EXPECT_EQ(vhost::Application::instance().pluginLocks(), 0);
  EXPECT_TRUE(host().suitesStillAcquired().empty());
}

TEST_F(PluginTest, SnapOptionsAreTheBaseLayersAllOnAtFirst) {
  // The options are set through the core handle and read back through this pointer, which shows
  // that both work on one state and not on two copies.
  qdn::aip::BasePlugin* base = qdn::pui::BasePlugin::instance();
  struct Row {
    const char* name;
    bool (Plugin::*get)() const;
    void (Plugin::*set)(bool);
    bool (qdn::aip::BasePlugin::*baseGet)() const;
  };
  // Each row pairs the handle's getter and setter with the base layer's getter for the same
  // option, and puts the option back to true before the next row.
  for (const Row& row : {Row{"AF", &Plugin::snapOptionAF, &Plugin::setSnapOptionAF, &qdn::aip::BasePlugin::snapOptionAF},
                         Row{"L", &Plugin::snapOptionL, &Plugin::setSnapOptionL, &qdn::aip::BasePlugin::snapOptionL},
                         Row{"PM", &Plugin::snapOptionPM, &Plugin::setSnapOptionPM, &qdn::aip::BasePlugin::snapOptionPM},
                         Row{"G", &Plugin::snapOptionG, &Plugin::setSnapOptionG, &qdn::aip::BasePlugin::snapOptionG}}) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE((plugin().*row.get)());
    (plugin().*row.set)(false);
    EXPECT_FALSE((plugin().*row.get)());
    EXPECT_FALSE((base->*row.baseGet)());
    (plugin().*row.set)(true);
    EXPECT_TRUE((base->*row.baseGet)());
  }
}

TEST_F(PluginTest, APhaseHasFinishedOnlyWhenTheCoreAndTheBaseLayerHaveFinishedIt) {
  // The base layer alone has started up: the core has not.
  ASSERT_EQ(qdn::pui::BasePlugin::instance()->qdn::aip::BasePlugin::startup(), 0);
  // The qualified call above bypasses virtual dispatch and runs the base layer's startup alone.
  // The core has not begun its own part, so neither "started" nor "starting" may be reported.
  EXPECT_FALSE(plugin().isStartedUp());
  EXPECT_FALSE(plugin().isStartingUp());
  // The full startup includes the base layer again, which must accept a second run and still
  // return 0.
  ASSERT_EQ(plugin().startup(), 0);
  EXPECT_TRUE(plugin().isStartedUp());
}

TEST_F(PluginTest, WithoutTheCoreRegistryStartupEndsEarlyAndTheClientIsNotCalled) {
  qdn::pui::__UIGlobals* state = qdn::aip::existingPluginGlobals()->uiGlobals;
  qdn::core::CoreGlobals* registry = state->coreGlobals;
  // Only the pointer is taken away; the registry itself lives on in the local variable. The checks
  // from here on are EXPECT and not ASSERT, since an ASSERT that failed would return before the
  // pointer is put back.
  state->coreGlobals = nullptr;
  plugin().setStartupCallback(MarkCallback("startup", &log));
  plugin().setLogStream("StartupLog", &firstStream);
  // The result is 0 although the phase was cut short, so only the flags and the log reveal it: the
  // phase stays "starting up" and never becomes "started up".
  EXPECT_EQ(plugin().startup(), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(plugin().isStartingUp());
  EXPECT_FALSE(plugin().isStartedUp());
  const std::string text = firstStream.str();
  // Takes the text from the last such line to the end, so the message about the missing globals
  // must be the final thing written.
  EXPECT_EQ(text.substr(text.rfind("Ending intermediate plugin startup\n")),
            "Ending intermediate plugin startup\n"
            "qdn_core plugin globals appear to be missing\n");
  // Put back before TearDown, so that shutdown and deletion run with the registry in place.
  state->coreGlobals = registry;
}

// Uses no fixture and so no simulated host: a handle made from a null reference must get by
// without one. Setters have no effect, and getters answer null, false, zero or an empty string.
TEST(PluginWithoutReference, AnswersEverythingNeutrallyAndSetsNothing) {
  Plugin plugin(nullptr, "Nothing");
  std::vector<std::string> log;
  for (const CallbackPair& pair : callbackPairs()) {
    (plugin.*pair.set)(MarkCallback(pair.name, &log));
    EXPECT_EQ((plugin.*pair.get)(), nullptr) << pair.name;
  }
  // The temporaries are gone by now, so zero means that no setter kept a clone it had nowhere to
  // store.
  EXPECT_EQ(MarkCallback::live, 0);
  plugin.setAboutMenuItem(qdn::core::MenuItem());
  plugin.setPreferencesMenuItem(qdn::core::MenuItem());
  EXPECT_EQ(plugin.aboutMenuItem(), nullptr);
  EXPECT_EQ(plugin.preferencesMenuItem(), nullptr);
  EXPECT_EQ(plugin.pluginRef(), nullptr);
  // Even the name given to the constructor is not kept.
  EXPECT_EQ(plugin.name(), "");
  EXPECT_EQ(plugin.dispatcher(), nullptr);
  EXPECT_EQ(plugin.tool(), nullptr);
  for (bool flag : {plugin.isStartingUp(), plugin.isStartedUp(), plugin.isPostStartingUp(), plugin.isPostStartedUp(),
                    plugin.isPreShuttingDown(), plugin.isPreShutDown(), plugin.isShuttingDown(), plugin.isShutDown()})
    EXPECT_FALSE(flag);
  EXPECT_FALSE(plugin.setUndoContextKind(qdn::core::UndoContextKindStandard));
  plugin.setUndoText("Undo", "Redo");
  plugin.undo();
  std::vector<char> data = {1};
  EXPECT_FALSE(plugin.resourceData(0x504E4749, 1, data));
  EXPECT_FALSE(plugin.resourceDataNamed(0x504E4749, "a", data));
  EXPECT_EQ(data, std::vector<char>{1});
  // Without a reference the answer is an empty string, unlike a refused host call, which throws.
  EXPECT_EQ(plugin.filePath(), "");
  EXPECT_EQ(plugin.fileName(), "");
  plugin.setName("Other");
  EXPECT_EQ(plugin.name(), "");
  plugin.setOptions(3);
  EXPECT_EQ(plugin.options(), 0);
  std::ostringstream stream;
  plugin.setLogStream("StartupLog", &stream);
  EXPECT_EQ(plugin.logStream("StartupLog"), nullptr);
  // All four phases return 0 without doing anything. Success alone therefore does not mean that a
  // phase has run, and the flag checked below stays false.
  EXPECT_EQ(plugin.startup(), 0);
  EXPECT_EQ(plugin.postStartup(), 0);
  EXPECT_EQ(plugin.preShutdown(), 0);
  EXPECT_EQ(plugin.shutdown(), 0);
  EXPECT_FALSE(plugin.isStartedUp());
  // Neither construction nor the phases may have created the toolkit layers or their global state.
  EXPECT_EQ(qdn::pui::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
}

}  // namespace
