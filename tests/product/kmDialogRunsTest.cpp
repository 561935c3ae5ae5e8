// The About box asked for while one allocation of its showing fails, at
// points spread over the showing's allocations (every one of its some 250
// in this build; the host's own work not counted), the help panel's
// browser at rest before the first (so that what is counted is the same
// however long the browser took to start): the showing is whole or its failure told, no modal run is left, the host's
// main window is enabled again, and the box shows whole when it is asked
// for next. (The preferences dialog's and the search's alert's showings
// meet faults of their own at some points: a callback let go in a
// destructor that runs out of memory, the preferences' save that runs out
// in its filing.)

#include <gtest/gtest.h>
#include <SPPlugins.h>
#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "vhApplication.h"
#include "vhDialogs.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhMenus.h"
#include "vhRefusedAllocations.h"
#include "vorlProductHost.h"
#include "qdnTestSweepShare.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {
namespace kmDialogRunsTest {

using Lines = std::vector<std::string>;

// While counting is on: the allocations the plug-in asked for so far while
// it handled a message of the host on this thread (the depth of that
// handling in `handling`), and the number of the one that fails (0: none).
std::atomic<bool> counting{false};
std::atomic<long> counted{0};
std::atomic<long> failing{0};
thread_local int handling = 0;
thread_local bool paused = false;

bool refused(size_t, bool) {
  if (!counting || handling == 0 || paused || vhost::HostWork::running()) return false;
  return ++counted == failing.load();
}

extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

// Where a refused allocation ends the process (an exception out of a road
// that cannot throw): the point refused, and the stack where the sanitizers
// can print it. Writes without allocating.
[[noreturn]] void toldTermination() {
  std::fprintf(stderr, "terminated while allocation %ld was refused (%ld counted)\n", failing.load(), counted.load());
  if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
  std::abort();
}

// The product's entry point, its handling counted.
SPErr countedEntry(const char* caller, const char* selector, void* message) {
  ++handling;
  const SPErr answer = PluginMain(caller, selector, message);
  --handling;
  return answer;
}

// Counting held off in its scope: the test's own work is not the product's.
struct NotCounted {
  bool was = paused;
  NotCounted() { paused = true; }
  ~NotCounted() { paused = was; }
};

// Handles this thread's messages until every web view of it has come to
// rest (its browser started, its page made and loaded) and the browser has
// answered every command sent to it (the page's pictures among them);
// false when it takes longer than `ms`.
bool waitForTheBrowser(uint32_t ms) {
  const bool atRest = winauto::pumpMessagesUntil(
      [] {
        for (HWND host : winauto::findWindows("EdgeBrowserHost"))
          if (!winauto::webViewsSettled(host)) return false;
        return true;
      },
      ms);
  return atRest && winauto::waitForBrowserReplies(ms);
}

// How long the browser may take to start and load its page: only a broken
// one takes that long.
constexpr uint32_t kBrowserWaitMs = 120000;

const char kOutOfMemoryTold[] = "General plugin error: 558712141\n";

class DialogRuns : public vorltest::ProductInHost {
 protected:
  void SetUp() override {
    std::set_terminate(toldTermination);
    vhost::setAllocationRefusal(refused);
    ProductInHost::SetUp();
    host().setEntryOverride(&countedEntry);
  }
  void TearDown() override {
    counting = false;
    failing = 0;
    ProductInHost::TearDown();
    vhost::setAllocationRefusal(nullptr);
  }

  // Chooses the item with every dialog ended with Enter. Answers the
  // messages of the dialogs shown, in order.
  Lines chooseItem(const std::string& group) {
    Lines shown;
    winauto::setModalHandler([&](HWND window, int call) {
      if (call == 0) {
        NotCounted notCounted;
        shown.push_back(vhost::dialogMessage(window));
      }
      winauto::pressDefault(window);
    });
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    const bool picked = vhost::Menus::instance().choose(group, "Vorlane...", chosen, problem);
    NotCounted notCounted;
    winauto::setModalHandler(nullptr);
    EXPECT_TRUE(picked) << problem;
    return shown;
  }

  // Chooses the item while its allocation number `point` fails: the
  // showing is whole (as `whole`) or its failure told, no modal run is
  // left, the host's main window is enabled again, and the next showing is
  // whole. Whether the failure was told.
  bool showFailingAt(const std::string& group, long point, const Lines& whole) {
    winauto::clearDebugOutput();
    counted = 0;
    failing = point;
    counting = true;
    const Lines shown = chooseItem(group);
    counting = false;
    failing = 0;
    EXPECT_TRUE(winauto::modalWindows().empty()) << "no modal run is left";
    EXPECT_TRUE(::IsWindowEnabled(vhost::Application::instance().mainWindow()))
        << "the host's main window is enabled again";
    const Lines output = winauto::debugOutput();
    const bool told = !output.empty();
    if (told)
      EXPECT_EQ(output, Lines{kOutOfMemoryTold});
    else
      EXPECT_EQ(shown, whole) << "a showing not told is whole";
    winauto::clearDebugOutput();
    EXPECT_EQ(chooseItem(group), whole) << "the next showing is whole";
    EXPECT_TRUE(winauto::debugOutput().empty());
    return told;
  }
};

TEST_F(DialogRuns, ADialogWhoseShowingRunsOutOfMemoryIsToldAndShowsAgain) {
  struct Row {
    const char* group;
    // The dialogs it shows when nothing fails, at least.
    size_t dialogs;
  };
  launch();
  open(vorltest::documentWith("Over", {{"Long", 20, 5, false, false}}));
  HWND mainWindow = vhost::Application::instance().mainWindow();
  ASSERT_NE(mainWindow, nullptr);
  // The help panel's browser, started with the product, has come to rest:
  // none of its work is left for a showing's loop to handle at a moment
  // that only the time it took decides.
  ASSERT_TRUE(waitForTheBrowser(kBrowserWaitMs));
  for (const Row& row : {Row{"About About Kelmore Plugins", 1}}) {
    SCOPED_TRACE(row.group);
    events.clear();
    winauto::clearDebugOutput();
    // A whole showing, its allocations counted.
    counted = 0;
    failing = 0;
    counting = true;
    const Lines whole = chooseItem(row.group);
    counting = false;
    const long total = counted.load();
    ASSERT_GE(whole.size(), row.dialogs);
    ASSERT_TRUE(winauto::debugOutput().empty());
    // Some 150 points, every one when QDN_EVERY_POINT is set.
    const long stride = std::getenv("QDN_EVERY_POINT") ? 1 : std::max(1L, total / 150);
    int told = 0;
    for (long point = 1; point <= total; point += stride) {
      SCOPED_TRACE("failing at allocation " + std::to_string(point) + " of " + std::to_string(total));
      if (showFailingAt(row.group, point, whole)) ++told;
    }
    EXPECT_GE(told, 2) << "the showing failed at several of its " << total << " allocations";
    std::cerr << row.group << ": " << total << " allocations, points every " << stride << ", failures told: " << told
              << "\n";
  }
  EXPECT_TRUE(quit());
  vhost::Documents::instance().closeAll();
}

// The About box's first showing after start-up (its first painting: the
// banner's picture read from the plug-in's resources, the drawing objects
// made then) while one of its allocations fails, the product started
// afresh for each: told or whole, the box whole the next time, and nothing
// leaks. Without a browser, which the box does not need: starting one for
// each point would cost far more than the box.
TEST_F(DialogRuns, AFirstShowingThatRunsOutOfMemoryLeaksNothing) {
  const char* const group = "About About Kelmore Plugins";
  // The browser as the program started, when the test ends however.
  struct WithoutBrowser {
    WithoutBrowser() { winauto::setWebBrowserAvailable(false); }
    ~WithoutBrowser() {
      const char* setting = std::getenv("QDNWIN_WEB_BROWSER");
      winauto::setWebBrowserAvailable(!setting || std::string(setting) != "none");
    }
  } withoutBrowser;
  auto startAfresh = [this] {
    launch();
    host().setEntryOverride(&countedEntry);
  };
  startAfresh();
  counted = 0;
  failing = 0;
  counting = true;
  const Lines whole = chooseItem(group);
  counting = false;
  const long total = counted.load();
  ASSERT_FALSE(whole.empty());
  EXPECT_TRUE(quit());
  // Every point, or the share of them that QDN_SWEEP_SHARE names (CI's):
  // a fault that a few consecutive points meet (a picture's reading, some
  // seven allocations) is met by the share of one run or another.
  std::vector<long> table;
  for (long point = 1; point <= total; ++point) table.push_back(point);
  const std::vector<long> points = qdntest::sweepRows(table, [](long) { return false; });
  int told = 0;
  for (const long point : points) {
    SCOPED_TRACE("failing at allocation " + std::to_string(point) + " of " + std::to_string(total));
    startAfresh();
    if (showFailingAt(group, point, whole)) ++told;
    EXPECT_TRUE(quit());
  }
  EXPECT_GE(told, 2) << "the showing failed at several of its " << points.size() << " points";
  std::cerr << "first showing: " << total << " allocations, " << points.size() << " points, failures told: " << told
            << "\n";
  // What LeakSanitizer finds unreachable now, told with the allocations'
  // stacks (in the sanitizer build; elsewhere nothing is checked).
  if (__lsan_do_recoverable_leak_check) EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "nothing leaked";
}

// The search's result alert asked for while Windows makes no window (no
// window handles or desktop heap left): nothing shows, the failure is told,
// the host goes on, and the alert shows whole when the command is run next.
TEST_F(DialogRuns, AnAlertWhoseWindowsCannotBeMadeIsToldAndShowsNextTime) {
  launch();
  open(vorltest::documentWith("Over", {{"Long", 20, 5, false, false}}));
  const Lines whole = chooseItem("Object Utilities");
  ASSERT_EQ(whole.size(), 1u);
  winauto::clearDebugOutput();
  winauto::failNextCalls("CreateWindowExW", 1000);
  const Lines shown = chooseItem("Object Utilities");
  winauto::failNextCalls("CreateWindowExW", 0);
  EXPECT_EQ(shown, Lines{}) << "nothing showed in part";
  EXPECT_EQ(winauto::debugOutput(), Lines{"General plugin error: 1163412304\n"});
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_TRUE(::IsWindowEnabled(vhost::Application::instance().mainWindow()));
  winauto::clearDebugOutput();
  EXPECT_EQ(chooseItem("Object Utilities"), whole);
  EXPECT_TRUE(winauto::debugOutput().empty());
  EXPECT_TRUE(quit());
  vhost::Documents::instance().closeAll();
}

}  // namespace kmDialogRunsTest
}  // namespace
