// The toolkit's host panel in the simulated host: its icons, size limits
// and place, showing and hiding, frames at two UI scales, size requests and
// their re-check on the host's clock, the user's resizing, the flyout menu
// with its check marks, and the callbacks the host's handlers run.

#include "qdnpuiPanel.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcButton.h"
#include "WinMfcView.h"
#include "qdnpuiBox.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiLabel.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"
#include "vhHost.h"
#include "vhPanels.h"

namespace {

using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::Panel;
using qdn::pui::PanelIconIDs;
using qdntest::FunctionCallback;
using vhost::Panels;

// Tests address a host function by its suite, its version and its number within that suite, both
// to count calls and to make them fail. A number means something just together with its suite:
// function 14 of the flyout suite has nothing to do with a 14 of the panel suite.
constexpr const char* kSuite = kAIPanelSuite;
constexpr int kVersion = kAIPanelSuiteVersion;
constexpr const char* kMenuSuite = kAIPanelFlyoutMenuSuite;
constexpr int kMenuVersion = kAIPanelFlyoutMenuSuiteVersion;

// Fills both themes from one set of arguments, given in the order 1x, 1.5x, 2x, 3x. A dark ID is
// its light one plus 100, but a zero stays zero, so a missing scale is missing in both lists:
// icons(10, 11, 0, 13) gives light 10, 11, 0, 13, 0 and dark 110, 111, 0, 113, 0. The fifth entry
// is a closing zero.
PanelIconIDs icons(uint16_t x1, uint16_t x15, uint16_t x2, uint16_t x3) {
  PanelIconIDs ids;
  const uint16_t light[5] = {x1, x15, x2, x3, 0};
  for (int k = 0; k < 5; ++k) {
    ids.light[k] = light[k];
    ids.dark[k] = light[k] ? static_cast<uint16_t>(light[k] + 100) : 0;
  }
  return ids;
}

// Without a 3x icon, this set reaches the host as 2501, 2503, 2502, in the order that the icon
// list test checks.
PanelIconIDs defaultIcons() { return icons(2501, 2502, 2503, 0); }

// Its helpers read the host's side of a panel (window rectangles, the call log, the plug-in's
// globals), so that a test can compare what the panel says of itself with what the host really
// holds.
class PanelTest : public qdntest::UIToolkitTest {
 protected:
  // The scale belongs to the shared application object, not to a panel. Without the reset, a test
  // that ends at 1.5 would hand that scale to the next one.
  void TearDown() override {
    vhost::Application::instance().setUIScale(1.0);
    UIToolkitTest::TearDown();
  }

  // The two flags say whether the user may resize the width and the height. The icon IDs are a
  // local whose address is good just for the constructor call, so the panel must take what it
  // needs from them before it returns.
  std::unique_ptr<Panel> make(const std::string& title, const Size& size, bool width = true, bool height = true) {
    const PanelIconIDs ids = defaultIcons();
    return std::make_unique<Panel>(title, size, width, height, &ids);
  }
  // Screen pixels with the window's edges included: for a host frame that counts the tab and
  // borders, which clientSize leaves out.
  static RECT screenRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
  }
  static SIZE clientSize(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  // Dereferences the plug-in's globals without a check, so it can be called just while they exist.
  static qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }
  // The host's outer window. The toolkit's own view, which viewOf returns, lies further in, as a
  // child of the host's content window.
  static HWND frameOf(Panel& panel) { return panel.hostPanel()->frame; }
  static HWND viewOf(Panel& panel) { return panel.contentView()->GetSafeHwnd(); }
  // Counts from the last clearLog, so a test clears the log right before the step whose calls it
  // wants to measure.
  static size_t calls(int function) { return vhost::Host::instance().callCount(kSuite, kVersion, function); }
};

// The expected lists show the order in which scales are taken: 1x, 2x, 1.5x, 3x, ending at the
// first zero. For 10, 11, 0, 13 the 2x is missing, so the list is just 10, though 1.5x and 3x are
// there. For 10, 0, 12, 13 it is 10, 12, and the 3x is dropped.
TEST_F(PanelTest, IconListsKeepTheScalesUpToTheFirstMissingOne) {
  struct Row {
    const char* name;
    PanelIconIDs ids;
    std::vector<ASUInt32> light;
  };
  const Row rows[] = {
      {"2x zero", icons(10, 11, 0, 13), {10}},
      {"1.5x zero", icons(10, 0, 12, 13), {10, 12}},
      {"3x zero", icons(10, 11, 12, 0), {10, 12, 11}},
      {"all four", icons(10, 11, 12, 13), {10, 12, 11, 13}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Panel panel("Icons", Size(100, 100), false, false, &row.ids);
    ASSERT_NE(panel.hostPanel(), nullptr);
    EXPECT_EQ(row.light, panel.hostPanel()->lightIcons);
    std::vector<ASUInt32> dark;
    // The dark list must be cut at the same place and put in the same order as the light one, so
    // it is derived from the expected light IDs.
    for (ASUInt32 id : row.light) dark.push_back(id + 100);
    EXPECT_EQ(dark, panel.hostPanel()->darkIcons);
  }
}

// A panel without icons is still a usable object: it raises nothing, answers that it is hidden,
// reports an empty frame and has a window of the panel kind, but its host panel is null.
TEST_F(PanelTest, APanelWithoutIconsIsNotMadeWithTheHost) {
  Panel panel("Bare", Size(100, 100), true, true, nullptr);
  EXPECT_EQ(panel.hostPanel(), nullptr);
  // No call at all, which tells a making that was not tried from one that the host turned down.
  EXPECT_EQ(0u, calls(0));
  EXPECT_FALSE(panel.isShown());
  EXPECT_EQ(panel.frame().size.width, 0) << "nothing stored without icons";
  EXPECT_EQ(panel.window()->kind(), qdn::pui::Window::kPanel);
}

// A handler of the host's showing, sizing or flyout picks that the host
// refused would leave the panel deaf to its user: the making fails with the
// refusal, and no host panel is left behind.
TEST_F(PanelTest, APanelWhoseHandlerTheHostRefusesIsNotMade) {
  for (int function : {33, 34, 35, 36}) {
    SCOPED_TRACE(function);
    // The last argument is how many calls to refuse. One is enough to spoil this making, and
    // nothing is left over for the next round of the loop.
    vhost::Host::instance().failFunction(kSuite, kVersion, function, kSPBadParameterError, 1);
    EXPECT_THROW(make("Deaf", Size(100, 100)), ai::Error);
    // The constructor threw, so there is no object to ask. The host's own list, searched by title,
    // is the one place where a leftover would show.
    EXPECT_EQ(Panels::instance().named("Deaf"), nullptr);
  }
  EXPECT_NE(make("Heard", Size(100, 100))->hostPanel(), nullptr);
}

// A direction the user may resize gets a wide limit (6000 across, 3000 down), and a fixed one
// keeps the size given at the making as its maximum. The minimum is the given size in all four
// cases, and the host panel counts as resizable when either flag is set.
TEST_F(PanelTest, TheMaximumSizeFollowsTheResizableFlags) {
  struct Row {
    const char* name;
    bool width, height;
    double maxWidth, maxHeight;
  };
  const Row rows[] = {
      {"both", true, true, 6000, 3000},
      {"width only", true, false, 6000, 800},
      {"height only", false, true, 600, 3000},
      {"neither", false, false, 600, 800},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto panel = make("Limits", Size(600, 800), row.width, row.height);
    EXPECT_EQ(panel->hostPanel()->minimum.width, 600);
    EXPECT_EQ(panel->hostPanel()->minimum.height, 800);
    EXPECT_EQ(panel->maximumSize().width, row.maxWidth);
    EXPECT_EQ(panel->maximumSize().height, row.maxHeight);
    EXPECT_EQ(panel->hostPanel()->resizable, row.width || row.height);
    // The making may set limits itself, so the log is emptied to count just the two setters below.
    vhost::Host::instance().clearLog();
    panel->setMinimumSize(Size(300, 300));
    panel->setMaximumSize(Size(900, 900));
    // New limits are passed to the host when at least one direction is resizable. With both fixed,
    // neither setter makes its call.
    const size_t expected = (row.width || row.height) ? 1u : 0u;
    EXPECT_EQ(expected, calls(13));
    EXPECT_EQ(expected, calls(15));
  }
}

// Places come from a running count, not from the number of living panels: 230, 260, 290, and then
// 320 although the second panel is gone. Counting the two survivors would have put the fourth at
// 290, right on top of the third.
TEST_F(PanelTest, PanelsLandThirtyPixelsApartAndAPlaceIsNeverReused) {
  auto first = make("One", Size(100, 100));
  auto second = make("Two", Size(100, 100));
  auto third = make("Three", Size(100, 100));
  EXPECT_EQ(screenRect(frameOf(*first)).left, 230);
  EXPECT_EQ(screenRect(frameOf(*first)).top, 230);
  EXPECT_EQ(screenRect(frameOf(*second)).left, 260);
  EXPECT_EQ(screenRect(frameOf(*third)).top, 290);
  second.reset();
  auto fourth = make("Four", Size(100, 100));
  EXPECT_EQ(screenRect(frameOf(*fourth)).left, 320);
  EXPECT_EQ(ui()->panels.size(), 3u);
  // The view carries the address of its Panel as a window property, so code that has just the
  // native window can find the object it belongs to.
  EXPECT_EQ(static_cast<HANDLE>(first.get()), ::GetPropA(viewOf(*first), qdn::pui::kWindowIdProperty));
  EXPECT_EQ(::GetParent(viewOf(*first)), first->hostPanel()->content);
}

// The user's actions come in through the host's handlers, which must open an application context
// around the callback and close it again. The callbacks record the number of open contexts while
// they run, and the count must be back at zero afterwards.
TEST_F(PanelTest, HideAsksTwiceAndTheUsersShowAndHideRunTheCallbacksInAContext) {
  auto panel = make("Shown", Size(200, 100));
  std::vector<std::string> events;
  auto& app = vhost::Application::instance();
  panel->setShowCallback(
      new FunctionCallback([&] { events.push_back("show in context " + std::to_string(app.openContexts())); }));
  panel->setHideCallback(
      new FunctionCallback([&] { events.push_back("hide in context " + std::to_string(app.openContexts())); }));
  EXPECT_FALSE(panel->isShown());
  ASSERT_TRUE(Panels::instance().userShow(panel->hostPanel(), true));
  EXPECT_TRUE(panel->isShown());
  ASSERT_TRUE(Panels::instance().userShow(panel->hostPanel(), false));
  EXPECT_EQ((std::vector<std::string>{"show in context 1", "hide in context 1"}), events);
  EXPECT_EQ(app.openContexts(), 0);

  panel->show();
  // Cleared after show, so that the count below holds nothing but the calls of hide.
  vhost::Host::instance().clearLog();
  panel->hide();
  EXPECT_EQ(2u, calls(3));
  EXPECT_FALSE(panel->isShown());
  panel->toggle();
  EXPECT_TRUE(panel->isShown());
  panel->setShown(false);
  EXPECT_FALSE(panel->isShown());
}

// A hidden panel answers from its stored size, a shown one from the host's window, and both must
// agree. At scale 1.5 a panel of 200 by 100 points is 300 by 150 pixels either way, while frame()
// gives 200 by 100 again.
TEST_F(PanelTest, FramesShownAndHiddenAtTwoScales) {
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    // Set before the panel is made, so that its windows are created at this scale.
    setUIScale(scale);
    auto panel = make("Frames", Size(200, 100));
    // Measured while hidden and used again after show: showing must not move or resize the host's
    // frame.
    const RECT outer = screenRect(frameOf(*panel));
    // Hidden: the stored size.
    Rect native = panel->nativeFrame();
    EXPECT_EQ(native.origin.x, outer.left);
    EXPECT_EQ(native.origin.y, outer.top);
    EXPECT_DOUBLE_EQ(native.size.width, 200 * scale);
    EXPECT_DOUBLE_EQ(native.size.height, 100 * scale);
    EXPECT_DOUBLE_EQ(panel->frame().size.width, 200);
    // Shown: the host's frame less its tab and borders.
    panel->show();
    native = panel->nativeFrame();
    // The host's frame is wider by 2 and taller by 30 pixels at scale 1, both growing with the
    // scale and rounded to whole pixels. At 1.5 that is 3 and 45, so a frame of 303 by 195 leaves
    // 300 by 150.
    EXPECT_DOUBLE_EQ(native.size.width, (outer.right - outer.left) - std::lround(2 * scale));
    EXPECT_DOUBLE_EQ(native.size.height, (outer.bottom - outer.top) - std::lround(30 * scale));
    EXPECT_DOUBLE_EQ(native.size.width, 200 * scale);
    const Rect points = panel->frame();
    EXPECT_DOUBLE_EQ(points.size.width, 200);
    EXPECT_DOUBLE_EQ(points.size.height, 100);
    EXPECT_EQ(points.origin.x, outer.left) << "the origin stays in pixels";
    EXPECT_EQ(clientSize(viewOf(*panel)).cx, std::lround(200 * scale));
  }
}

TEST_F(PanelTest, ASizeRequestIsRecheckedOnTheHostsClockUntilTheHostAppliedIt) {
  auto panel = make("Sized", Size(200, 100));
  panel->show();
  vhost::Host::instance().clearLog();
  // Asking for the present size still sends one request to the host, but as the view already has
  // that size there is nothing to wait for.
  panel->setSize(Size(200, 100));
  EXPECT_EQ(1u, calls(19));
  const size_t before = calls(2);
  advance(200);
  EXPECT_EQ(before, calls(2)) << "the size it has: no re-check";

  // From here the host applies a size 100 ms after the request. The steps below look at 60 ms
  // (still the old size), at 80 ms (another look was taken) and at 140 ms (applied).
  Panels::instance().setSizeDelay(100);
  panel->setSize(Size(300, 150));
  advance(60);
  EXPECT_EQ(clientSize(viewOf(*panel)).cx, 200) << "not applied yet";
  const size_t looked = calls(2);
  advance(20);
  EXPECT_GT(calls(2), looked) << "looked again 0.02 s later";
  advance(60);
  EXPECT_EQ(clientSize(viewOf(*panel)).cx, 300);
  EXPECT_EQ(clientSize(viewOf(*panel)).cy, 150);
  // Once the host's size matches the request the looking must end, so this count may not grow any
  // more, however far the clock runs.
  const size_t settled = calls(2);
  advance(200);
  EXPECT_EQ(settled, calls(2)) << "the re-check ended";
  EXPECT_DOUBLE_EQ(panel->frame().size.width, 300);

  // Changes one direction alone: the width of 300 from the request before must survive.
  panel->setHeight(120);
  advance(200);
  EXPECT_EQ(clientSize(viewOf(*panel)).cx, 300);
  EXPECT_EQ(clientSize(viewOf(*panel)).cy, 120);

  // Sets place and size in one call. The size still arrives late, while the left and top given are
  // screen pixels and are compared with the host's frame directly.
  panel->setFrame(Rect(400, 410, 250, 130));
  advance(200);
  EXPECT_EQ(screenRect(frameOf(*panel)).left, 400);
  EXPECT_EQ(screenRect(frameOf(*panel)).top, 410);
  EXPECT_EQ(clientSize(viewOf(*panel)).cx, 250);
}

// The re-check once held the panel without owning it and looked forever
// while the host kept the old size.
TEST_F(PanelTest, AReCheckStopsAfterItsLimitAndNeverOutlivesThePanel) {
  // The host now accepts size requests and does nothing with them, so the wanted size is never
  // reached and just the limit can end the re-check.
  Panels::instance().setSizeRequests(Panels::SizeRequests::kIgnore);
  auto panel = make("Stuck", Size(200, 100));
  panel->show();
  panel->setSize(Size(400, 300));
  // Cleared after the request, so that its own look at the size is not counted among the
  // re-checks.
  vhost::Host::instance().clearLog();
  // Looks come 20 ms apart, so this is time for the full number of them and 500 ms more, in which
  // a re-check without an end would be noticed.
  advance(Panel::kRecheckLimit * 20 + 500);
  const size_t looks = calls(2);
  EXPECT_GT(looks, 50u);
  // Leaves room for two size queries per look, and no more.
  EXPECT_LE(looks, static_cast<size_t>(Panel::kRecheckLimit) * 2);
  advance(1000);
  EXPECT_EQ(looks, calls(2)) << "gave up";

  // A new size starts a new re-check, and the panel is deleted while that one is still pending.
  // 500 ms would be time for 25 looks.
  panel->setSize(Size(500, 300));
  panel.reset();
  // Deleting the panel may query the host too. Those calls are dropped, so whatever is counted
  // after this came from the clock.
  vhost::Host::instance().clearLog();
  advance(500);
  EXPECT_EQ(0u, calls(2)) << "nothing ran for the deleted panel";
}

// The host starts this change, not the panel. The handler has to bring the view to the new size,
// keep that size and run the callback once, inside a context.
TEST_F(PanelTest, TheUsersResizeResizesTheViewStoresTheSizeAndRunsTheCallback) {
  auto panel = make("Resized", Size(200, 100));
  int resized = 0;
  panel->setResizeCallback(new FunctionCallback([&] {
    ++resized;
    EXPECT_EQ(vhost::Application::instance().openContexts(), 1);
  }));
  panel->show();
  ASSERT_TRUE(Panels::instance().userResize(panel->hostPanel(), AIPanelSize{320, 240}));
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(clientSize(viewOf(*panel)).cx, 320);
  EXPECT_EQ(clientSize(viewOf(*panel)).cy, 240);
  // Hidden, the panel answers from its stored size instead of the host's window, so the 320 by 240
  // read next proves that the handler stored it.
  panel->hide();
  EXPECT_DOUBLE_EQ(panel->frame().size.width, 320) << "stored while shown";
  EXPECT_DOUBLE_EQ(panel->frame().size.height, 240);
}

// A size the host refuses is raised: the hidden panel's frame keeps the size
// it had, and no re-check waits for a size that will not come.
TEST_F(PanelTest, ASizeTheHostRefusesIsRaisedAndTheFrameKeepsItsSize) {
  auto panel = make("Refused size", Size(200, 100));
  vhost::Host::instance().failFunction(kSuite, kVersion, 19, qdntest::kRefused, 1);
  EXPECT_THROW(panel->setSize(Size(320, 240)), ai::Error);
  EXPECT_DOUBLE_EQ(panel->frame().size.width, 200);
  EXPECT_DOUBLE_EQ(panel->frame().size.height, 100);
  // The first refusal was used up by setSize, so setFrame needs one of its own.
  vhost::Host::instance().failFunction(kSuite, kVersion, 19, qdntest::kRefused, 1);
  EXPECT_THROW(panel->setFrame(Rect(10, 10, 300, 50)), ai::Error);
  EXPECT_DOUBLE_EQ(panel->frame().size.width, 200);
  // With no refusal left the same request goes through, so the failures before did not leave the
  // panel stuck.
  panel->setSize(Size(320, 240));
  EXPECT_DOUBLE_EQ(panel->frame().size.width, 320);
}

// Adds a builder for the toolkit's menu and a reader for the host's, so that a test can state the
// expected flyout as a list of short strings.
class FlyoutTest : public PanelTest {
 protected:
  // Each pair is an entry's ID and its text. The tests hand the result to setFlyoutMenu and do not
  // delete it; they keep the pointer to change entries and to read which one is current.
  qdn::pui::PopupMenu* menu(const std::vector<std::pair<std::string, std::string>>& rows) {
    auto* popup = new qdn::pui::PopupMenu(Rect(0, 0, 100, 20));
    for (const auto& [id, value] : rows) popup->pushEntry(new qdn::pui::EntryData(id, value, false, true));
    return popup;
  }
  // Writes each host item as its number and text, with a dash for a separator, then "disabled" and
  // "checked" where they apply, as in "3 Beta checked".
  static std::vector<std::string> items(AIPanelFlyoutMenuRef menu) {
    std::vector<std::string> out;
    for (const VHFlyoutItem& item : menu->items)
      out.push_back(std::to_string(item.number) + (item.separator ? " -" : " " + item.text) +
                    (item.enabled ? "" : " disabled") + (item.mark ? " checked" : ""));
    return out;
  }
};

TEST_F(FlyoutTest, EntriesBecomeItemsAndAChoiceMakesItsEntryCurrentBeforeTheCallback) {
  auto panel = make("Flyout", Size(200, 100));
  // An entry whose text is "-" becomes a separator. It still takes a number, so Home is item 3 for
  // the host and index 2 among the entries.
  auto* popup = menu({{"back", "Back"}, {"sep", "-"}, {"home", "Home"}});
  popup->entries()->at(2)->setEnabled(false);
  panel->setFlyoutMenu(popup);
  AIPanelFlyoutMenuRef hostMenu = panel->hostPanel()->flyout;
  ASSERT_NE(hostMenu, nullptr);
  EXPECT_EQ((std::vector<std::string>{"1 Back", "2 -", "3 Home disabled"}), items(hostMenu));

  // Changing the entry does not reach the host by itself. The menu has to be updated, or Home
  // would still be disabled there when it is picked below.
  popup->entries()->at(2)->setEnabled(true);
  panel->updateFlyoutMenu();
  std::vector<std::string> events;
  panel->setFlyoutPreVisibilityCallback(new FunctionCallback([&] { events.push_back("about to open"); }));
  // Reads the current index at the moment it runs. "chose 2" can therefore appear just if the pick
  // made Home current before the callback was called.
  panel->setFlyoutCallback(
      new FunctionCallback([&] { events.push_back("chose " + std::to_string(popup->currentIndex())); }));
  ASSERT_TRUE(Panels::instance().userChooseFlyoutItem(panel->hostPanel(), "Home"));
  EXPECT_EQ((std::vector<std::string>{"about to open", "chose 2"}), events);
  EXPECT_EQ(popup->currentID(), "home");
}

// The host's handlers reach the panel the host names even where the host
// refuses its user data, and raise nothing into the host that called them:
// the user's choice, showing, hiding and resizing each run their callback.
TEST_F(FlyoutTest, EachHandlerReachesItsPanelWhenTheHostRefusesItsUserData) {
  auto panel = make("Refused user data", Size(200, 100));
  auto* popup = menu({{"back", "Back"}, {"home", "Home"}});
  panel->setFlyoutMenu(popup);
  std::vector<std::string> events;
  panel->setFlyoutPreVisibilityCallback(new FunctionCallback([&] { events.push_back("about to open"); }));
  panel->setFlyoutCallback(new FunctionCallback([&] { events.push_back("chose " + popup->currentID()); }));
  panel->setShowCallback(new FunctionCallback([&] { events.push_back("shown"); }));
  panel->setHideCallback(new FunctionCallback([&] { events.push_back("hidden"); }));
  panel->setResizeCallback(new FunctionCallback([&] { events.push_back("resized"); }));
  // Given no count, the refusal lasts until clearFailures. It starts after the panel and its menu
  // are set up, so it meets the handlers and not the making.
  vhost::Host::instance().failFunction(kSuite, kVersion, 5, qdntest::kRefused);
  ASSERT_NO_THROW(EXPECT_TRUE(Panels::instance().userShow(panel->hostPanel(), true)));
  ASSERT_NO_THROW(EXPECT_TRUE(Panels::instance().userChooseFlyoutItem(panel->hostPanel(), "Home")));
  ASSERT_NO_THROW(EXPECT_TRUE(Panels::instance().userResize(panel->hostPanel(), AIPanelSize{320, 240})));
  ASSERT_NO_THROW(EXPECT_TRUE(Panels::instance().userShow(panel->hostPanel(), false)));
  // The program's own show and hide end in the same callbacks as the user's, which accounts for
  // the last "shown" and "hidden" in the expected list.
  ASSERT_NO_THROW(panel->show());
  ASSERT_NO_THROW(panel->hide());
  EXPECT_EQ((std::vector<std::string>{"shown", "about to open", "chose home", "resized", "hidden", "shown", "hidden"}),
            events);
  EXPECT_EQ(clientSize(viewOf(*panel)).cx, 320);
  vhost::Host::instance().clearFailures();
}

TEST_F(FlyoutTest, FlyoutCallbacksNeedAFlyoutMenu) {
  auto panel = make("No flyout", Size(200, 100));
  qdntest::CountingCallback::Counts counts;
  // The panel takes the callback over even when it has no menu to attach it to. It must delete it
  // at once, because the caller no longer holds a pointer to do so.
  panel->setFlyoutCallback(new qdntest::CountingUICallback(counts));
  EXPECT_EQ(panel->flyoutCallback(), nullptr);
  EXPECT_EQ(counts.deletions, 1) << "not kept, and not leaked";
  EXPECT_FALSE(Panels::instance().userOpenFlyout(panel->hostPanel()));
  EXPECT_FALSE(panel->isFlyoutItemCheckedAt(0));
  EXPECT_FALSE(panel->setFlyoutItemChecked("any", true));
}

// Beta is checked as the second item, then moved behind Gamma. A mark kept by position would now
// sit on Gamma; kept by ID it follows Beta to item 3.
TEST_F(FlyoutTest, ACheckedItemStaysCheckedByItsIdWhereverItMoved) {
  auto panel = make("Marks", Size(200, 100));
  auto* popup = menu({{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}});
  panel->setFlyoutMenu(popup);
  ASSERT_TRUE(panel->setFlyoutItemChecked("b", true));
  EXPECT_TRUE(panel->isFlyoutItemCheckedAt(1));
  EXPECT_TRUE(popup->reorderEntry("b", "c"));
  panel->updateFlyoutMenu();
  EXPECT_EQ((std::vector<std::string>{"1 Alpha", "2 Gamma", "3 Beta checked"}), items(panel->hostPanel()->flyout));
  EXPECT_TRUE(panel->isFlyoutItemChecked("b"));
  EXPECT_FALSE(panel->isFlyoutItemChecked("c"));
  // Valid indexes are 0 to 2 here. One past the end and -1 both answer false instead of reaching
  // into the entries.
  EXPECT_FALSE(panel->isFlyoutItemCheckedAt(3)) << "outside the entries";
  EXPECT_FALSE(panel->isFlyoutItemCheckedAt(-1));
}

TEST_F(FlyoutTest, AnItemTheHostKeepsGetsNoMark) {
  auto panel = make("Host owned", Size(200, 100));
  panel->setFlyoutMenu(menu({{"a", "Alpha"}, {"b", "Beta"}}));
  // The host now claims each item as its own. The panel must ask before it marks, report false,
  // and not make the marking call at all, hence the zero count below.
  Panels::instance().setHostOwnedAnswer(1);
  EXPECT_FALSE(panel->setFlyoutItemCheckedAt(0, true));
  EXPECT_FALSE(panel->isFlyoutItemCheckedAt(0));
  EXPECT_EQ(0u, vhost::Host::instance().callCount(kMenuSuite, kMenuVersion, 10));
  Panels::instance().setHostOwnedAnswer(0);
  // When the question itself is refused, the item is treated like one of the host's and gets no
  // mark. The refusal covers one call, so the same request succeeds right after.
  vhost::Host::instance().failFunction(kMenuSuite, kMenuVersion, 14, kSPBadParameterError, 1);
  EXPECT_FALSE(panel->setFlyoutItemCheckedAt(0, true));
  EXPECT_TRUE(panel->setFlyoutItemCheckedAt(0, true));
  EXPECT_TRUE(panel->isFlyoutItemCheckedAt(0));
}

// A disabled entry whose item the host refused to disable shows enabled:
// the user's pick of it chooses nothing and runs no callback.
TEST_F(FlyoutTest, APickOfADisabledEntryThatTheHostShowsEnabledChoosesNothing) {
  auto panel = make("Disabled", Size(200, 100));
  auto* popup = menu({{"back", "Back"}, {"home", "Home"}});
  popup->entries()->at(1)->setEnabled(false);
  // A known current entry, so that a pick wrongly accepted would show as a change from "back" to
  // "home".
  popup->setCurrentIndex(0);
  // Refuses the disabling for as long as the menu is being built and is lifted straight after,
  // leaving a host item that is enabled for a disabled entry.
  vhost::Host::instance().failFunction(kMenuSuite, kMenuVersion, 8, qdntest::kRefused);
  panel->setFlyoutMenu(popup);
  vhost::Host::instance().clearFailures();
  ASSERT_EQ((std::vector<std::string>{"1 Back", "2 Home"}), items(panel->hostPanel()->flyout)) << "shown enabled";
  int chosen = 0;
  panel->setFlyoutCallback(new FunctionCallback([&] { ++chosen; }));
  ASSERT_TRUE(Panels::instance().userChooseFlyoutItem(panel->hostPanel(), "Home"));
  EXPECT_EQ(popup->currentID(), "back");
  EXPECT_EQ(chosen, 0);
  // The control: picking an enabled entry does run the callback, so the zero before came from the
  // entry being disabled and not from a callback that was never connected.
  ASSERT_TRUE(Panels::instance().userChooseFlyoutItem(panel->hostPanel(), "Back"));
  EXPECT_EQ(chosen, 1);
}

// Whatever the host refuses once while the flyout is rebuilt (a mark read,
// the count, a removal, whether an item is its own, a mark set), the user's
// mark stays on "Beta" (shown there once the flyout opens), no item shows
// twice, and a pick of "Beta" makes its own entry current; a refusal that
// leaves the menu as it was, or cut short, is raised.
TEST_F(FlyoutTest, ARebuildTheHostRefusesKeepsTheMarksAndThePicks) {
  struct Row {
    const char* what;
    int function;
    // Sets how many rounds a row gets: each call of that function in a rebuild is refused once in
    // turn. The three entries give three calls where a function runs per item, and the five rows
    // make 13 rounds in all.
    int calls;  // of the function in one rebuild
    bool raised;
  };
  const Row rows[] = {
      {"a mark read", 11, 3, true}, {"the item count", 2, 1, true},  {"an item removal", 7, 3, true},
      {"whether an item is the host's", 14, 3, false}, {"a mark set", 10, 3, false},
  };
  for (const Row& row : rows) {
    for (int nth = 0; nth < row.calls; ++nth) {
      SCOPED_TRACE(std::string(row.what) + " refused at call " + std::to_string(nth + 1));
      // A new panel for each round, so that no round starts from a menu damaged by the one before.
      auto panel = make("Marks", Size(200, 100));
      auto* popup = menu({{"a", "Alpha"}, {"b", "Beta"}, {"c", "Gamma"}});
      panel->setFlyoutMenu(popup);
      ASSERT_TRUE(panel->setFlyoutItemChecked("b", true));
      // Moves the entry in the toolkit's menu alone. The host still shows Alpha, Beta, Gamma until
      // the update below, which is the rebuild under test.
      ASSERT_TRUE(popup->reorderEntry("b", "c"));  // Alpha, Gamma, Beta
      // The last argument is the number of calls let through before the refusal: with 2, the first
      // two succeed and the third fails.
      vhost::Host::instance().failFunction(kMenuSuite, kMenuVersion, row.function, qdntest::kRefused, 1, nth);
      if (row.raised)
        EXPECT_THROW(panel->updateFlyoutMenu(), ai::Error);
      else
        EXPECT_NO_THROW(panel->updateFlyoutMenu());
      vhost::Host::instance().clearFailures();
      const std::vector<std::string> shown = items(panel->hostPanel()->flyout);
      std::vector<std::string> texts;
      for (const VHFlyoutItem& item : panel->hostPanel()->flyout->items) texts.push_back(item.text);
      for (const std::string& text : texts)
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text << " shown twice";
      EXPECT_TRUE(panel->isFlyoutItemChecked("b")) << "the mark is the user's still";
      EXPECT_FALSE(panel->isFlyoutItemChecked("c"));
      // A rebuild that was cut short may have left Beta out of the host's menu, and then there is
      // nothing to pick.
      if (std::find(texts.begin(), texts.end(), "Beta") != texts.end()) {
        ASSERT_TRUE(Panels::instance().userChooseFlyoutItem(panel->hostPanel(), "Beta"));
        EXPECT_EQ(popup->currentID(), "b") << "the pick makes its own entry current";
        // Opening the flyout must have put the marks right, even after a round in which the host
        // refused to set one: Beta is marked and no other item is.
        for (const VHFlyoutItem& item : panel->hostPanel()->flyout->items)
          EXPECT_EQ(item.mark != 0, item.text == "Beta") << item.text << " as the flyout opened";
      }
      // The same update without a refusal has to give the full menu, whatever state the failed one
      // left behind.
      panel->updateFlyoutMenu();
      EXPECT_EQ((std::vector<std::string>{"1 Alpha", "2 Gamma", "3 Beta checked"}), items(panel->hostPanel()->flyout))
          << "rebuilt whole afterwards";
    }
  }
}

// A host menu replaced by a later flyout menu was once left to the host for
// good.
TEST_F(FlyoutTest, AReplacedHostMenuIsDestroyed) {
  {
    // The panel lives in a block of its own, so that the checks after it see what its deletion
    // leaves with the host.
    auto panel = make("Replaced", Size(200, 100));
    panel->setFlyoutMenu(menu({{"a", "Alpha"}}));
    panel->setFlyoutMenu(menu({{"b", "Beta"}}));
    // Checked while the panel is alive: the first menu has to go when it is replaced, not later
    // together with the panel.
    EXPECT_EQ(Panels::instance().liveMenus(), 1u);
    EXPECT_EQ((std::vector<std::string>{"1 Beta"}), items(panel->hostPanel()->flyout));
    EXPECT_EQ(1u, vhost::Host::instance().callCount(kMenuSuite, kMenuVersion, 1));
  }
  EXPECT_EQ(Panels::instance().liveMenus(), 0u) << "the panel's own goes with it";
  EXPECT_TRUE(Panels::instance().all().empty());
}

// A widget that counts the changes of the host's theme it hears of.
class HearingWidget : public qdntest::TestWidget {
 public:
  using TestWidget::TestWidget;
  // Passes the call on after counting, so that the widget still handles the change as its base
  // class does.
  void brightnessChanged() override {
    ++heard;
    TestWidget::brightnessChanged();
  }
  int heard = 0;
};

// Once the panels hear that the host's theme changed, the widgets hear of it
// and the content view is painted in the new theme's panel colour.
TEST_F(PanelTest, WidgetsGoIntoTheContentViewAndHearOfTheHostsNewTheme) {
  // The widget is a local that the panel does not own. It is declared after the panel and so
  // destroyed first, which is why it is removed from the panel at the end of the test.
  auto panel = make("Widgets", Size(200, 100));
  HearingWidget widget(Rect(10, 10, 80, 22), "Go");
  panel->addWidget(&widget);
  // Adding the same widget again must change nothing: one entry in the list and, further down, one
  // notice of the new theme.
  panel->addWidget(&widget);
  ASSERT_NE(panel->widgets(), nullptr);
  EXPECT_EQ(panel->widgets()->size(), 1u);
  ASSERT_NE(widget.platformWidget(), nullptr);
  EXPECT_EQ(::GetParent(widget.platformWidget()->GetSafeHwnd()), viewOf(*panel));
  EXPECT_EQ(panel->scaleFactor(), 1.0);

  panel->show();
  // Works out the colour on each call, so it gives the colour of whichever theme the application
  // has at that moment.
  const auto background = [&] {
    return qdntest::paintedRGB(
        qdn::pui::__themeColor(qdn::pui::__themeSurface(panel->window()), qdn::pui::kBackgroundRole));
  };
  winauto::paintWindows(frameOf(*panel));
  const uint32_t before = background();
  // The widget covers 10 to 90 across and 10 to 32 down, so the point 150, 80 shows the bare view.
  EXPECT_EQ(qdntest::pixelAt(viewOf(*panel), 150, 80), before) << "an empty place of the view";
  vhost::Application& app = vhost::Application::instance();
  const bool wasDark = app.darkTheme();
  app.setDarkTheme(!wasDark);
  // Stops the test here if the colours are equal, since the pixel check after the switch would
  // then pass without any repainting.
  ASSERT_NE(background(), before) << "the two themes' panel colours differ";
  Panel::adjustBrightnessAll();
  EXPECT_EQ(widget.heard, 1);
  winauto::paintWindows(frameOf(*panel));
  EXPECT_EQ(qdntest::pixelAt(viewOf(*panel), 150, 80), background()) << "painted in the new theme";
  // The theme belongs to the shared application object, so it is put back for the tests that
  // follow.
  app.setDarkTheme(wasDark);

  panel->update();
  panel->removeWidget(&widget);
  EXPECT_TRUE(panel->widgets()->empty());
}

// Every kind of widget shown in a panel shows the new theme at the next
// paint after the host's theme changed, each way, without anything else
// (a pointer move) making it paint: its pixels are those of the same widget
// made in a panel shown in that theme.
TEST_F(PanelTest, EveryKindOfWidgetShowsTheHostsNewThemeAtTheNextPaint) {
  using qdn::aip::Point;
  using WidgetPtr = std::unique_ptr<qdn::pui::Widget>;
  struct Kind {
    const char* name;
    // A maker instead of a widget, because each round needs two separate ones: the widget that
    // lives through the switch and the one to compare it with.
    std::function<WidgetPtr()> make;
    // False for a kind drawn alike in both themes (the system draws it).
    bool themed = true;
  };
  const Kind kinds[] = {
      {"image label", [] { return WidgetPtr(new qdn::pui::Label(Rect(10, 10, 30, 30), qdntest::glyphImageIDs())); }},
      {"image button",
       [] {
         auto* button = new qdn::pui::Button(Point(10, 10), 30, "Find", nullptr);
         button->setImageIDs(qdntest::glyphImageIDs());
         return WidgetPtr(button);
       }},
      {"text label", [] { return WidgetPtr(new qdn::pui::Label(Point(10, 10), 80, "Text")); }},
      {"text button", [] { return WidgetPtr(new qdn::pui::Button(Point(10, 10), 80, "Go", nullptr)); }},
      {"radio button", [] { return WidgetPtr(new qdn::pui::RadioButton(Point(10, 10), 80, "One", 1)); }},
      {"check box", [] { return WidgetPtr(new qdn::pui::Checkbox(Point(10, 10), 80, "Two", 1)); }},
      {"text field", [] { return WidgetPtr(new qdn::pui::TextField(Point(10, 10), 100, "Field")); }},
      {"text view", [] { return WidgetPtr(new qdn::pui::TextView(Rect(10, 10, 120, 50), "View", true)); }},
      {"slider", [] { return WidgetPtr(new qdn::pui::Slider(Rect(10, 10, 120, 20), 0.5)); }},
      {"stepper", [] { return WidgetPtr(new qdn::pui::Stepper(Rect(10, 10, 12, 20))); }},
      {"colour well", [] { return WidgetPtr(new qdn::pui::ColorWell(Rect(10, 10, 30, 20))); }, false},
      {"combo box", [] { return WidgetPtr(new qdn::pui::ComboBox(Rect(10, 10, 120, 22))); }, false},
      {"popup menu", [] { return WidgetPtr(new qdn::pui::PopupMenu(Rect(10, 10, 120, 22))); }, false},
      {"box", [] { return WidgetPtr(new qdn::pui::Box(Rect(10, 10, 120, 60), "Group")); }},
      {"custom widget", [] { return WidgetPtr(new qdn::pui::CustomWidget(Rect(10, 10, 100, 50))); }},
      {"list view", [] { return WidgetPtr(new qdn::pui::HierarchicalView(Rect(10, 10, 140, 60))); }},
      {"column view", [] { return WidgetPtr(new qdn::pui::ColumnView(2, true, Rect(10, 10, 160, 60))); }},
  };
  // The widget's pixels in its panel's picture, painted as far as is due.
  const auto pixels = [](qdn::pui::Widget& widget) {
    // Pixels go in row by row from the top, so two widgets of the same kind and size can be
    // compared directly. An empty result means that there was no native window or no picture,
    // which the caller checks for before it goes on.
    std::vector<uint32_t> all;
    const HWND peer = widget.platformWidget() ? widget.platformWidget()->GetSafeHwnd() : nullptr;
    RECT client{};
    if (!peer || !::GetClientRect(peer, &client)) return all;
    // The picture is a GDI bitmap owned by this function and has to be deleted after reading. With
    // 17 kinds, two directions and three captures per round, that makes 102 of them in one run of
    // the test.
    const HBITMAP picture = winauto::captureWindow(peer);
    if (!picture) return all;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) all.push_back(winauto::pixel(picture, x, y));
    ::DeleteObject(picture);
    return all;
  };
  // The widget of the kind in a panel shown in the host's theme, painted.
  const auto shown = [this](const Kind& kind, std::unique_ptr<Panel>& panel, WidgetPtr& widget) {
    // The final paint settles the widget in the theme it starts with. If that paint were still
    // pending, it would happen after the switch and show the new theme even for a widget that
    // ignored the change.
    panel = make("Theme", Size(200, 100));
    widget = kind.make();
    panel->addWidget(widget.get());
    panel->show();
    winauto::paintWindows(frameOf(*panel));
  };
  vhost::Application& app = vhost::Application::instance();
  const bool wasDark = app.darkTheme();
  for (const Kind& kind : kinds) {
    for (const bool toDark : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (toDark ? ", light to dark" : ", dark to light"));
      // Start in the opposite theme, so that the panel and the widget are made and painted before
      // the switch.
      app.setDarkTheme(!toDark);
      std::unique_ptr<Panel> panel;
      WidgetPtr widget;
      shown(kind, panel, widget);
      const std::vector<uint32_t> before = pixels(*widget);
      ASSERT_FALSE(before.empty());
      // The host's switch and the re-theming its notification runs.
      app.setDarkTheme(toDark);
      Panel::adjustBrightnessAll();
      // Nothing is repainted by force between the notification and this capture. A widget that did
      // not ask for a paint still shows its old pixels here.
      const std::vector<uint32_t> after = pixels(*widget);

      // The reference: the same kind made from scratch with the new theme already set, in a second
      // panel while the first still exists.
      std::unique_ptr<Panel> fresh;
      WidgetPtr made;
      shown(kind, fresh, made);
      const std::vector<uint32_t> expected = pixels(*made);
      // Without a visible difference between the themes the comparison below would prove nothing,
      // so the kinds marked as themed must show one. The colour well, combo box and popup menu are
      // left out of this check.
      if (kind.themed) EXPECT_NE(before, expected) << "the kind looks the same in both themes";
      // Compared inside EXPECT_TRUE, so that a failure prints one line and not two lists of
      // pixels.
      EXPECT_TRUE(after == expected) << "the widget kept pixels of the theme before";
      // The panels do not own these widgets, so each is taken out before the pointers at the end
      // of the round delete it.
      fresh->removeWidget(made.get());
      panel->removeWidget(widget.get());
    }
  }
  app.setDarkTheme(wasDark);
}

}  // namespace
