// A launch (the start-up pair and the post-start-up after it) that fails
// leaves either the whole product or none of it, in the simulated host: one
// that runs out of memory while it reads a legal preferences file of some
// hundred kilobytes of numbers (this program's allocations of a large block fail
// one at a time, each as when memory ran out: the first large one, then the
// second, and so on until the start-up needs no more), one in which an
// allocation of any size fails (points spread evenly over the post-start-up's
// allocations), and one of the real plug-in library that the host refuses
// what its layers ask at each point in turn; and windows and widgets whose
// making runs out of memory, each allocation in turn.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <SPPlugins.h>
#include <winauto.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "qdncoreBox.h"
#include "qdncoreButton.h"
#include "qdncoreCallback.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreMenuItem.h"
#include "qdncoreTextField.h"
#include "qdnplatFailures.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncorePrefData.h"
#include "qdncorePreferences.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhPresence.h"
#include "vhRefusedAllocations.h"
#include "vorlProductHost.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {
namespace vorlFailedStartupTest {

// Blocks of at least this many bytes are large: the preferences file's text,
// its tree and the text a save writes take them, little else does.
constexpr size_t kLarge = size_t{256} << 10;
// While a failure is armed: the number of the large block that fails (the
// first is 1), and the large blocks asked for so far; or the number of the
// allocation of any size that fails, and the allocations asked for so far.
std::atomic<long> failingBlock{0};
std::atomic<long> largeBlocks{0};
std::atomic<long> failingAllocation{0};
std::atomic<long> allocations{0};
// The depth of the plug-in's handling of the counted launch message on this
// thread: only the allocations made there are counted, not the host's own.
thread_local int handling = 0;

// The launch's two phases: the start-up (the "SP Interface" "Startup"
// message) and the post-start-up (the application-started notification).
enum class Phase { kStartup, kPostStartup };
// The phase whose allocations countedEntry counts.
std::atomic<Phase> countedPhase{Phase::kPostStartup};

// Whether an allocation of `size` bytes is the one where the armed failure
// falls. The host's own work inside its suite functions is not counted.
bool refused(size_t size, bool) {
  if (vhost::HostWork::running()) return false;
  if (failingBlock.load() > 0) return size >= kLarge && ++largeBlocks == failingBlock.load();
  return handling > 0 && failingAllocation.load() > 0 && ++allocations == failingAllocation.load();
}

// The product's entry point, with its handling of the phase countedPhase
// counted.
SPErr countedEntry(const char* caller, const char* selector, void* message) {
  int counted = 0;
  if (countedPhase == Phase::kStartup) {
    counted = std::strcmp(caller, kSPInterfaceCaller) == 0 && std::strcmp(selector, kSPInterfaceStartupSelector) == 0;
  } else {
    const auto* notification = static_cast<const AINotifierMessage*>(message);
    counted = std::strcmp(caller, kCallerAINotify) == 0 && notification && notification->type &&
              std::strcmp(notification->type, kAIApplicationStartedNotifier) == 0;
  }
  handling += counted;
  const SPErr answer = PluginMain(caller, selector, message);
  handling -= counted;
  return answer;
}

// Runs `make` as the plug-in's own work with its allocation numbered
// `allocation` (from 1) refused; true when it ran out of memory. `reached`
// answers whether it made that many allocations.
bool runRefusing(long allocation, const std::function<void()>& make, bool& reached) {
  // Entered as the host's messages enter the plug-in's code: a message that
  // the work sends to its windows fails it with the window's failure.
  const qdn::plat::__EnteredPluginCode entered;
  allocations = 0;
  failingAllocation = allocation;
  ++handling;
  bool ranOut = false;
  try {
    make();
  } catch (const std::bad_alloc&) {
    ranOut = true;
  }
  --handling;
  failingAllocation = 0;
  reached = allocations >= allocation;
  return ranOut;
}

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The product's items when it stands whole.
const Lines kProductItems{"Preferences Kelmore Plugins", "Preferences Kelmore Plugins Vorlane...",
                          "About About Kelmore Plugins", "About About Kelmore Plugins Vorlane...",
                          "Object Utilities Vorlane..."};
const char kOverflowAlert[] = "alert: This document contains text frames with overflow text!";
// Each menu group of the product's items but the command's, and what its
// item shows.
const std::vector<std::pair<std::string, std::string>> kItemWindows{
    {"Preferences Kelmore Plugins", "alert: Reporting method:"},
    {"About About Kelmore Plugins", "alert: Version 25.1.1"},
    {"Object Utilities", kOverflowAlert}};

class FailedProductStartup : public vorltest::ProductInHost {
 protected:
  void SetUp() override {
    vhost::setAllocationRefusal(refused);
    ProductInHost::SetUp();
  }
  void TearDown() override {
    failingBlock = 0;
    failingAllocation = 0;
    ProductInHost::TearDown();
    vhost::setAllocationRefusal(nullptr);
  }

  // A legal preferences file: the product's own values and a member that
  // holds `count` numbers.
  static void writePreferences(size_t count) {
    const std::string folder = winauto::localAppDataFolder() + "/Kelmore/Vorlane 23";
    fs::create_directories(folder);
    std::ofstream file(folder + "/Preferences", std::ios::binary);
    file << "{\"Prefs\":{\"serialReport\":false,\"skipLockedHidden\":true,\"numbers\":[";
    for (size_t k = 0; k < count; ++k) file << (k ? "," : "") << 1000000 + k;
    file << "]}}";
  }

  // Launches the product with `fail` armed to make the launch fail at point
  // `point` (1, 2, ...), which answers whether the launch reached that
  // point (`arm`, when given, is run right before the launch); then checks
  // that the product stands whole, or that the launch told `told` (empty:
  // any failure, once) and left the host as it found it; and quits. True
  // while the point was reached; `failed` counts the launches that failed.
  bool launchFailingAt(long point, const std::function<bool(long)>& fail, const std::string& told, int& failed,
                       const std::function<void()>& arm = {}) {
    SCOPED_TRACE("failing at point " + std::to_string(point));
    events.clear();
    winauto::clearDebugOutput();
    const vhost::Presence before = vhost::pluginPresence();
    if (arm) arm();
    launch();
    const bool reached = fail(point);
    const vhost::Presence after = vhost::pluginPresence();
    open(vorltest::documentWith("Over", {{"Long", 20, 5, false, false}}));
    if (!winauto::debugOutput().empty()) {
      // None of the product: the launch told its failure once, and the
      // host is as it was; opening a document runs no search.
      ++failed;
      if (told.empty()) {
        EXPECT_EQ(winauto::debugOutput().size(), 1u);
        EXPECT_EQ(winauto::debugOutput().front().rfind("General plugin error: ", 0), 0u);
      } else {
        EXPECT_EQ(winauto::debugOutput(), Lines{told});
      }
      EXPECT_TRUE(after == before) << "before:\n" << before.text() << "after:\n" << after.text();
      EXPECT_EQ(alerts(), Lines{});
    } else {
      // The whole product (a failure it took in its stride, or none): the
      // search ran on the opening, and each of its items shows its window.
      EXPECT_EQ(after.menuItems, kProductItems);
      EXPECT_EQ(after.locks, 1);
      EXPECT_FALSE(alerts().empty());
      if (!alerts().empty()) {
        EXPECT_EQ(alerts().back(), kOverflowAlert);
      }
      for (const auto& [group, shown] : kItemWindows) {
        events.clear();
        AIMenuItemHandle chosen = nullptr;
        std::string problem;
        EXPECT_TRUE(vhost::Menus::instance().choose(group, "Vorlane...", chosen, problem)) << group << ": " << problem;
        EXPECT_EQ(alerts(), Lines{shown}) << group;
      }
    }
    EXPECT_TRUE(quit());
    // The next launch finds the host as this one did: a document left open
    // would give every later start-up more windows to go through.
    vhost::Documents::instance().closeAll();
    return reached;
  }
};

TEST_F(FailedProductStartup, AStartupThatRunsOutOfMemoryLeavesTheWholeProductOrNone) {
  writePreferences(40000);  // about 320 KB
  int failed = 0;
  auto armed = [](long block) {
    failingBlock = 0;
    return largeBlocks >= block;
  };
  for (long block = 1;; ++block) {
    largeBlocks = 0;
    failingBlock = block;
    if (!launchFailingAt(block, armed, "General plugin error: 558712141\n", failed)) break;
  }
  EXPECT_GE(failed, 2) << "the start-up failed at several points";
}

// A launch in which one allocation of any size fails, at points spread
// evenly over the start-up's allocations or the post-start-up's, with the
// product's file there and on the first run without it. The machine has no
// browser for the help panel's view (which then stays blank): a browser
// started at each of the some 330 launches would cost most of the test's
// time, and the view's starting one fails whole in tests of its own.
struct LaunchRow {
  Phase phase;
  bool firstRun;
  // The allocations tried: the first and every stride-th after it.
  long stride;
};

class FailedLaunch : public FailedProductStartup, public ::testing::WithParamInterface<LaunchRow> {
 protected:
  void SetUp() override {
    winauto::setWebBrowserAvailable(false);
    countedPhase = GetParam().phase;
    FailedProductStartup::SetUp();
  }
  void TearDown() override {
    FailedProductStartup::TearDown();
    countedPhase = Phase::kPostStartup;
    winauto::setWebBrowserAvailable(true);
  }
};

TEST_P(FailedLaunch, AnyOneAllocationThatFailsLeavesTheWholeProductOrNone) {
  const LaunchRow& row = GetParam();
  const std::string file = winauto::localAppDataFolder() + "/Kelmore/Vorlane 23/Preferences";
  int failed = 0;
  long points = 0;
  auto arm = [](long allocation) {
    return [allocation] {
      allocations = 0;
      failingAllocation = allocation;
    };
  };
  auto disarm = [](long allocation) {
    failingAllocation = 0;
    return allocations >= allocation;
  };
  for (long allocation = 1;; allocation += row.stride) {
    std::string error;
    if (!host().pluginLoaded()) {
      ASSERT_TRUE(host().loadPlugin(VORLANE_PLUGIN_PATH, error)) << error;
    }
    host().setEntryOverride(&countedEntry);
    std::error_code ignored;
    fs::remove(file, ignored);
    if (!row.firstRun) writePreferences(10);
    if (!launchFailingAt(allocation, disarm, "", failed, arm(allocation))) break;
    points = allocation;
  }
  EXPECT_GE(failed, 2) << "the launch failed at several of its " << points << " allocations";
  std::cerr << "points tried: " << points / row.stride + 1 << ", the last at allocation " << points
            << ", failed launches: " << failed << "\n";
}

INSTANTIATE_TEST_SUITE_P(Launch, FailedLaunch,
                         ::testing::Values(LaunchRow{Phase::kStartup, false, 373}, LaunchRow{Phase::kStartup, true, 373},
                                           LaunchRow{Phase::kPostStartup, false, 37},
                                           LaunchRow{Phase::kPostStartup, true, 37}),
                         [](const ::testing::TestParamInfo<LaunchRow>& info) {
                           return std::string(info.param.phase == Phase::kStartup ? "StartUp" : "PostStartUp") +
                                  (info.param.firstRun ? "OnTheFirstRun" : "WithTheProductsFile");
                         });

// A window made while the product runs (a panel, a floating dialog, a modal
// dialog), with each of its allocations in turn refused (the host's and the
// Windows layer's among them): one whose making fails leaves no window and
// no memory behind (not the host's panel, the dialog's frame, nor the view in
// them), and one made goes with its handle.
TEST_F(FailedProductStartup, AWindowWhoseMakingRunsOutOfMemoryLeavesNoWindowBehind) {
  struct Row {
    const char* what;
    std::function<std::shared_ptr<void>()> make;
  };
  const qdn::core::Size size(200, 100);
  const std::vector<Row> rows{
      {"a panel", [&] { return std::make_shared<qdn::core::Panel>("Spare", size, true, true, qdn::core::ImageIDs()); }},
      {"a floating dialog", [&] { return std::make_shared<qdn::core::FloatingDialog>("Spare", size); }},
      {"a modal dialog", [&] { return std::make_shared<qdn::core::ModalDialog>("Spare", size); }}};
  host().setEntryOverride(&countedEntry);
  launch();
  const size_t windows = winauto::listWindows().size();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    int failed = 0;
    for (long allocation = 1;; ++allocation) {
      SCOPED_TRACE("failing at allocation " + std::to_string(allocation));
      std::shared_ptr<void> made;
      bool reached = false;
      failed += runRefusing(allocation, [&] { made = row.make(); }, reached);
      made.reset();
      EXPECT_EQ(winauto::listWindows().size(), windows);
      if (!reached) break;
    }
    EXPECT_GE(failed, 2) << "the making failed at several of its allocations";
  }
  EXPECT_TRUE(quit());
}

// Widgets added to a window while the product runs (a label, a box, a
// button, a text field, each with its text), with each allocation of the
// adding refused in turn: an adding that fails leaves the widget in no
// window (no control, in neither the window's list nor the toolkit's, naming
// no window) and the window and the widget go afterwards either way; one
// that succeeds shows the whole widget, its text included.
TEST_F(FailedProductStartup, AWidgetWhoseAddingRunsOutOfMemoryIsInNoWindow) {
  using qdn::core::Point;
  struct Row {
    const char* what;
    std::function<std::shared_ptr<qdn::core::Widget>()> make;
  };
  const std::string text = "Reporting method:";
  const std::vector<Row> rows{
      {"a label", [&] { return std::make_shared<qdn::core::Label>(Point(10, 10), text, 120); }},
      {"a box", [&] { return std::make_shared<qdn::core::Box>(qdn::core::Rect(10, 10, 150, 60), text); }},
      {"a button", [&] { return std::make_shared<qdn::core::Button>(Point(10, 10), text, 120); }},
      {"a text field", [&] { return std::make_shared<qdn::core::TextField>(Point(10, 10), text, 120); }}};
  const qdn::core::Size size(200, 100);
  struct Kind {
    const char* what;
    std::function<std::shared_ptr<qdn::core::Window>()> make;
  };
  const std::vector<Kind> kinds{
      {"in a modal dialog", [&] { return std::make_shared<qdn::core::ModalDialog>("Spare", size); }},
      {"in a floating dialog", [&] { return std::make_shared<qdn::core::FloatingDialog>("Spare", size); }},
      {"in a panel",
       [&] { return std::make_shared<qdn::core::Panel>("Spare", size, true, true, qdn::core::ImageIDs()); }}};
  // The windows that show the text (a widget's control, and the frame of a
  // box).
  auto showing = [&] {
    size_t count = 0;
    for (HWND window : winauto::listWindows()) {
      winauto::WindowInfo info;
      count += winauto::windowInfo(window, info) && info.text == text;
    }
    return count;
  };
  host().setEntryOverride(&countedEntry);
  launch();
  for (const Kind& kind : kinds) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + " " + kind.what);
      int failed = 0;
      for (long allocation = 1;; ++allocation) {
        SCOPED_TRACE("failing at allocation " + std::to_string(allocation));
        const std::shared_ptr<qdn::core::Window> window = kind.make();
        const std::shared_ptr<qdn::core::Widget> widget = row.make();
        const size_t windows = winauto::listWindows().size();
        const size_t shown = showing();
        bool added = false;
        bool reached = false;
        failed += runRefusing(allocation, [&] { added = window->addWidget(*widget); }, reached);
        if (added) {
          EXPECT_EQ(window->widgets().size(), 1u);
          EXPECT_GT(showing(), shown) << "the widget shows its text";
        } else {
          EXPECT_TRUE(window->widgets().empty());
          EXPECT_EQ(widget->window(), nullptr);
          EXPECT_EQ(winauto::listWindows().size(), windows) << "no control left";
          // Added again once memory is there, it stands whole.
          EXPECT_TRUE(window->addWidget(*widget));
          EXPECT_GT(showing(), shown);
        }
        if (!reached) break;
      }
      EXPECT_GE(failed, 2) << "the adding failed at several of its allocations";
    }
  }
  EXPECT_TRUE(quit());
}

// A menu item added while the product runs, each allocation of its making
// refused in turn: one whose making fails leaves no item in the host's
// menus (the host may have added it before its record could be made).
TEST_F(FailedProductStartup, AMenuItemWhoseMakingRunsOutOfMemoryLeavesNoItemInTheHost) {
  struct Chosen {
    void choose() {}
  } chosen;
  host().setEntryOverride(&countedEntry);
  launch();
  const Lines items = vhost::pluginPresence().menuItems;
  int failed = 0;
  for (long allocation = 1;; ++allocation) {
    SCOPED_TRACE("failing at allocation " + std::to_string(allocation));
    std::unique_ptr<qdn::core::MenuItem> item;
    bool reached = false;
    failed += runRefusing(allocation, [&] {
      item = std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, "Spare...",
                                                   qdn::core::__Callback<Chosen>(&chosen, &Chosen::choose));
    }, reached);
    if (!item) {
      EXPECT_EQ(vhost::pluginPresence().menuItems, items);
    } else {
      item->remove();
      item.reset();
    }
    if (!reached) break;
  }
  EXPECT_GE(failed, 2) << "the making failed at several of its allocations";
  EXPECT_TRUE(quit());
}

// A callback that takes a button out of its dialog, each allocation of its
// run refused in turn (the end of the run asks the message loop to delete
// what was let go meanwhile): the host goes on, and the button's control
// goes at the end of the next callback at the latest.
TEST_F(FailedProductStartup, ACallbackWhoseEndRunsOutOfMemoryLeavesWhatItLetGoToTheNext) {
  struct Step {
    std::function<void()> action;
    void run() { action(); }
  };
  const qdn::core::Size size(200, 100);
  host().setEntryOverride(&countedEntry);
  launch();
  for (long allocation = 1;; ++allocation) {
    SCOPED_TRACE("failing at allocation " + std::to_string(allocation));
    qdn::core::FloatingDialog dialog("Spare", size);
    const size_t windows = winauto::listWindows().size();
    qdn::core::Button button(qdn::core::Point(10, 10), "Go", 80);
    ASSERT_TRUE(dialog.addWidget(button));
    Step remove{[&] { dialog.removeWidget(button); }};
    qdn::core::__Callback<Step> removing(&remove, &Step::run);
    bool reached = false;
    runRefusing(allocation, [&] { qdn::core::__runCounted(&removing); }, reached);
    dialog.removeWidget(button);
    Step nothing{[] {}};
    qdn::core::__Callback<Step> next(&nothing, &Step::run);
    qdn::core::__runCounted(&next);
    vhost::Loop::instance().runUntilIdle();
    EXPECT_EQ(winauto::listWindows().size(), windows);
    if (!reached) break;
  }
  // Keeping what the run let go needs no memory: the run may make no
  // allocation at all, and then the first row alone shows the rest.
  EXPECT_TRUE(quit());
}

// A preferences handle (and a copy sharing its file) that loads another
// file, each allocation of the loading refused in turn: a load that fails
// leaves both on the old file; one that succeeds moves the handle alone to
// the new file; either way the handles go without a sanitizer report.
TEST_F(FailedProductStartup, APreferencesFileWhoseLoadingRunsOutOfMemoryLeavesTheHandleAsItWas) {
  qdntest::TempDir dir;
  const std::string oldFile = dir.write("old.json", "{\"Prefs\":{\"k\":1}}");
  const std::string newFile = dir.write("new.json", "{\"Prefs\":{\"k\":2,\"d\":{\"e\":[3]}}}");
  auto valueOf = [](qdn::core::Preferences& prefs) {
    qdn::core::PrefData* found = nullptr;
    if (!prefs.item("k", found) || !found) return std::string("(none)");
    const std::string text = found->jsonText();
    delete found;
    return text;
  };
  host().setEntryOverride(&countedEntry);
  launch();
  int failed = 0;
  for (long allocation = 1;; ++allocation) {
    SCOPED_TRACE("failing at allocation " + std::to_string(allocation));
    qdn::core::Preferences prefs;
    ASSERT_TRUE(prefs.load(oldFile));
    const qdn::core::Preferences shared(prefs);
    bool loaded = false;
    bool reached = false;
    failed += runRefusing(allocation, [&] { loaded = prefs.load(newFile); }, reached);
    EXPECT_EQ(valueOf(prefs), loaded ? "2" : "1");
    qdn::core::Preferences copy(shared);
    EXPECT_EQ(valueOf(copy), "1");
    if (!reached) break;
  }
  EXPECT_GE(failed, 2) << "the loading failed at several of its allocations";
  EXPECT_TRUE(quit());
}

// The real library: the host refuses, at each request in turn, the
// plug-in's file (which the layers ask for as they start, the product
// later), or the bytes of a text in the platform code page (which the
// layers and the product ask for as they register their notifiers, before
// and after the product's menu items are there).
TEST_F(FailedProductStartup, TheLibraryWhoseStartupTheHostBreaksOffLeavesTheWholeProductOrNone) {
  struct Row {
    const char* suite;
    int version;
    int function;
  };
  const SPErr refused = SPFourCC("Fail");
  for (const Row& row : {Row{"SP Plug-ins Suite", 6, 8}, Row{"AI Unicode String Suite", 10, 8}}) {
    SCOPED_TRACE(row.suite);
    int failed = 0;
    for (long request = 1;; ++request) {
      // The library's own entry point, the library loaded again after a
      // quit.
      std::string error;
      if (!host().pluginLoaded()) {
        ASSERT_TRUE(host().loadPlugin(VORLANE_PLUGIN_PATH, error)) << error;
      }
      host().setEntryOverride(nullptr);
      host().clearLog();
      host().failFunction(row.suite, row.version, row.function, refused, 1, static_cast<int>(request - 1));
      auto refusedOnce = [&](long) {
        host().clearFailures();
        return host().callCount(row.suite, row.version, row.function) >= static_cast<size_t>(request);
      };
      if (!launchFailingAt(request, refusedOnce, "General plugin error: " + std::to_string(refused) + "\n", failed))
        break;
    }
    EXPECT_GE(failed, 2) << "the start-up failed at several points";
  }
}

}  // namespace vorlFailedStartupTest
}  // namespace
