// The widget base: control ids, frames in points and peers in pixels by the
// window's UI scale, text with its change notifications suppressed, fonts,
// and tooltips shown after their delay on the host's clock.

#include "qdnpuiWidget.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "WinMfcTooltip.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"
#include "qdnutilsNumbers.h"
#include "vhApplication.h"

// Each test builds widgets, usually adds them to a ContentWindow, and compares what the toolkit
// answers with what the native window calls and winauto report about the same control. Many checks
// therefore run in both directions: a setter is confirmed on the peer, or the peer is changed and
// a getter read. The id table, the tooltip window and the font and suppression flags outlive a
// single widget, so a test that alters them by hand puts them back. Tooltip tests keep to one
// order: move the pointer, pump the messages so that the request is made, then advance the clock.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::Widget;
using qdn::pui::Window;
using qdntest::ContentWindow;
using qdntest::TestWidget;

class WidgetTest : public qdntest::UIToolkitTest {
 protected:
  // The pointer leads to the live state, so tests write flags through it. The plugin globals must
  // exist when it is called.
  qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }
  static HWND peerOf(Widget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
  // False means either that the window could not be inspected or that the property is missing.
  static bool hasProperty(HWND window, const std::string& name) {
    winauto::WindowInfo info;
    if (!winauto::windowInfo(window, info)) return false;
    for (const std::string& property : info.properties)
      if (property == name) return true;
    return false;
  }
  // The global is read at every call, so after a test deletes the tooltip window and clears the
  // pointer this gives null, not a stale handle.
  static HWND tooltip() { return qdn::pui::tooltipWindow ? qdn::pui::tooltipWindow->GetSafeHwnd() : nullptr; }
  // This is also false when there is no tooltip window at all; a test that needs a hidden one has
  // to check tooltip() first.
  static bool tooltipShown() { return tooltip() && ::IsWindowVisible(tooltip()); }
  // The rectangle is in screen coordinates, like the cursor position it is compared with, and
  // stays all zero if the call fails.
  static RECT screenRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
  }
};

// --- Control ids ------------------------------------------------------------------------------

TEST_F(WidgetTest, ControlIdsAreEvenFromTwoAndTheLowestFreeSlotIsTakenFirst) {
  // Held by pointer so that the first widget can be destroyed while the second still holds its id.
  auto first = std::make_unique<TestWidget>(Rect(0, 0, 10, 10), "a");
  auto second = std::make_unique<TestWidget>(Rect(0, 0, 10, 10), "b");
  // An id is twice its slot number: slot 1 gives 2 and slot 2 gives 4.
  EXPECT_EQ(first->id(), 2);
  EXPECT_EQ(second->controlId(), 4);
  EXPECT_EQ(first->id(), 2);  // kept
  // Destroying the widget frees slot 1, so the next widget gets 2 again although 4 is still in
  // use.
  first.reset();
  TestWidget third(Rect(0, 0, 10, 10), "c");
  EXPECT_EQ(third.id(), 2);
}

TEST_F(WidgetTest, WithEveryIdTakenTheAnswerIsZeroUntilOneIsFreed) {
  uint8_t saved[qdn::pui::kControlIdSlots];
  std::memcpy(saved, qdn::pui::controlIdTable, sizeof saved);
  // The loop starts at slot 1, because slot 0 would give id 0, which is the answer for no id.
  for (int slot = 1; slot < qdn::pui::kControlIdSlots; ++slot) qdn::pui::controlIdTable[slot] = 1;
  TestWidget widget(Rect(0, 0, 10, 10), "a");
  // The zero is not kept as the widget's id: once a slot is free, the same call on the same widget
  // finds it.
  EXPECT_EQ(widget.controlId(), 0);
  qdn::pui::controlIdTable[16382] = 0;  // the last id, 32764
  EXPECT_EQ(widget.controlId(), 32764);
  // The saved copy dates from before the widget had an id, so restoring it also clears the mark in
  // slot 16382; that mark has to be set again afterwards.
  std::memcpy(qdn::pui::controlIdTable, saved, sizeof saved);
  qdn::pui::controlIdTable[16382] = 1;  // still the widget's until it goes
}

// --- Frames ------------------------------------------------------------------------------------

TEST_F(WidgetTest, ADetachedWidgetKeepsItsFramePlusTheAdjustment) {
  // TestWidget's adjustment adds 2 to the width and nothing to the height, so 80 by 21 becomes 82
  // by 21 natively.
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  const Rect native = button.nativeFrame();
  EXPECT_EQ(native.origin.x, 10);
  EXPECT_EQ(native.size.width, 82);
  EXPECT_EQ(native.size.height, 21);
  const Rect frame = button.frame();
  EXPECT_EQ(frame.origin.x, 10);
  EXPECT_EQ(frame.origin.y, 20);
  EXPECT_EQ(frame.size.width, 80);
  // Every setter works in points and through the adjustment.
  button.setWidth(100);
  EXPECT_EQ(button.nativeFrame().size.width, 102);
  // The offset is added to the current origin: 10 + 5 and 20 - 5 both give 15.
  button.offset(5, -5);
  EXPECT_EQ(button.frame().origin.x, 15);
  EXPECT_EQ(button.frame().origin.y, 15);
  button.setPosition(Point(1, 2));
  button.setSize(qdn::aip::Size(30, 40));
  EXPECT_EQ(button.nativeFrame().origin.y, 2);
  EXPECT_EQ(button.nativeFrame().size.width, 32);
  EXPECT_EQ(button.nativeFrame().size.height, 40);
  // Without a window there is no UI scale to apply, so the factor is 1.
  EXPECT_EQ(button.scaleFactor(nullptr), 1.0);
}

// A widget added to a window gets a native control in the window's view, at
// its frame in pixels, with the properties that lead back to the toolkit.
class WidgetTreeTest : public WidgetTest, public ::testing::WithParamInterface<double> {};

TEST_P(WidgetTreeTest, APeerSitsInTheViewAtTheScaledFrameWithItsWidgetProperty) {
  const double s = GetParam();
  // The scale is set before the window is built, so the view and the peer are both made at it.
  setUIScale(s);
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);

  // The view.
  winauto::WindowInfo view;
  ASSERT_TRUE(winauto::windowInfo(content.view(), view));
  EXPECT_EQ(view.parent, vhost::Application::instance().mainWindow());
  EXPECT_EQ(view.rect.right - view.rect.left, static_cast<int>(300 * s));
  EXPECT_TRUE(hasProperty(content.view(), "QDN_PUI_WINDOW_ID"));
  EXPECT_EQ(::GetPropA(content.view(), "QDN_PUI_WINDOW_ID"), static_cast<HANDLE>(&content));

  // The peer.
  ASSERT_NE(button.platformWidget(), nullptr);
  winauto::WindowInfo peer;
  ASSERT_TRUE(winauto::windowInfo(peerOf(button), peer));
  EXPECT_EQ(peer.className, "Button");
  EXPECT_EQ(peer.parent, content.view());
  EXPECT_EQ(peer.text, "OK");
  EXPECT_TRUE(peer.visible);
  EXPECT_EQ(::GetDlgCtrlID(peerOf(button)), button.id());
  EXPECT_TRUE(hasProperty(peerOf(button), "QDN_PUI_WIDGET_ID"));
  // The property holds the address as a Widget pointer. The inner cast keeps the comparison right
  // even if the base were not at the start of TestWidget.
  EXPECT_EQ(::GetPropA(peerOf(button), "QDN_PUI_WIDGET_ID"), static_cast<HANDLE>(static_cast<Widget*>(&button)));
  const RECT r = rectInParent(peerOf(button));
  const auto px = [s](double points) { return static_cast<int>(qdn::utils::round(points * s)); };
  EXPECT_EQ(r.left, px(10));
  EXPECT_EQ(r.top, px(20));
  // The adjustment is added in points, before scaling: 82 * 1.5 is 123, whereas scaling 80 and
  // then adding 2 would give 122.
  EXPECT_EQ(r.right - r.left, px(82));  // 123 at 1.5
  EXPECT_EQ(r.bottom - r.top, px(21));  // 32 at 1.5 (31.5 rounded away from zero)

  // Read back in points, the adjustment taken off.
  const Rect frame = button.frame();
  // The way back at 1.5: 15 pixels give 10 points, and 123 pixels give 82, less 2 is 80.
  EXPECT_EQ(frame.origin.x, 10);
  EXPECT_EQ(frame.origin.y, 20);
  EXPECT_EQ(frame.size.width, 80);
  EXPECT_EQ(button.scaleFactor(content.window()), s);

  // The font: Tahoma, 7 points in a panel, for the scaled resolution.
  HFONT font = reinterpret_cast<HFONT>(::SendMessageW(peerOf(button), WM_GETFONT, 0, 0));
  // WM_GETFONT answers null for a control that uses the system font, so a handle shows that the
  // toolkit set one.
  ASSERT_NE(font, nullptr);
  LOGFONTW log{};
  ASSERT_NE(::GetObjectW(font, sizeof log, &log), 0);
  // A negative height asks for character height, not cell height. At 1.5 the resolution is 144, so
  // 7 * 144 / 72 gives -14; at 1.0 it is 7 * 96 / 72 = 9.33, which MulDiv rounds to -9.
  EXPECT_EQ(log.lfHeight, -::MulDiv(7, static_cast<int>(qdn::utils::round(96 * s)), 72));
  EXPECT_EQ(log.lfWeight, FW_NORMAL);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(log.lfFaceName)), u"Tahoma");

  // The scale in percent is part of the name, for example widget-tree-150.png, so the runs do not
  // overwrite each other's picture.
  const std::string png = qdntest::screenshotFile("widget-tree-" + std::to_string(static_cast<int>(s * 100)) + ".png");
  EXPECT_TRUE(winauto::saveWindowPng(vhost::Application::instance().mainWindow(), png));

  // Moving in points moves the peer in pixels.
  button.setPosition(Point(40, 50));
  const RECT moved = rectInParent(peerOf(button));
  EXPECT_EQ(moved.left, px(40));
  EXPECT_EQ(moved.top, px(50));
}

// Only 1.5 can turn whole points into half pixels, as with the height of 21; 1.0 and 2.0 give
// whole pixels.
INSTANTIATE_TEST_SUITE_P(UIScales, WidgetTreeTest, ::testing::Values(1.0, 1.5, 2.0));

TEST_F(WidgetTest, AnAttachedFrameRoundsEachPartAfterDividingByTheScale) {
  setUIScale(1.5);
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);
  ::MoveWindow(peerOf(button), 15, 30, 121, 32, TRUE);
  // The peer was moved without the widget being told, so both frames here must come from the
  // window and not from a stored frame. Truncating would give 80 - 2 = 78.
  EXPECT_EQ(button.frame().size.width, 79);  // 121 / 1.5 = 80.67 -> 81, less the adjustment
  EXPECT_NEAR(button.nativeFrame().size.width, 121 / 1.5, 1e-9);  // not rounded, adjustment kept
}

TEST_F(WidgetTest, StoredStateIsAppliedToThePeerWhenItIsMade) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  // There is no peer yet, so these setters can only store their values; the getters below answer
  // from that store.
  button.setText("Later");
  button.setEnabled(false);
  button.setVisible(false);
  button.setTooltip("Tip");
  EXPECT_EQ(button.text(), "Later");
  EXPECT_FALSE(button.isEnabled());
  content.window()->addWidget(&button);
  winauto::WindowInfo peer;
  ASSERT_TRUE(winauto::windowInfo(peerOf(button), peer));
  // Text, enabled and visible are read from the native window, which shows that the stored values
  // reached it and are not just repeated by the widget.
  EXPECT_EQ(peer.text, "Later");
  EXPECT_FALSE(peer.enabled);
  EXPECT_FALSE(peer.visible);
  EXPECT_FALSE(button.isVisible());
  EXPECT_EQ(button.tooltip(), "Tip");
  button.setVisible(true);
  button.setEnabled(true);
  EXPECT_TRUE(button.isVisible());
  EXPECT_TRUE(button.isEnabled());
}

TEST_F(WidgetTest, SetTextSuppressesTheChangeNotificationsOnlyWhileItSetsThePeer) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);
  ui()->suppressValueChanged = 1;  // raised by someone else: put back as it was
  button.setText("Cancel");
  // The two flags go in with different values, 0 and 1, so a setText that simply cleared both, or
  // left both raised, would fail one of these checks.
  EXPECT_EQ(ui()->suppressValueChanging, 0);
  EXPECT_EQ(ui()->suppressValueChanged, 1);
  winauto::WindowInfo peer;
  ASSERT_TRUE(winauto::windowInfo(peerOf(button), peer));
  EXPECT_EQ(peer.text, "Cancel");
  // setText leaves the flag as it found it, so the test has to lower the one it raised.
  ui()->suppressValueChanged = 0;
}

TEST_F(WidgetTest, TextIsReadFromThePeerOnlyOnTheThreadThatMadeIt) {
  ContentWindow content(300, 200);
  TestWidget label(Rect(10, 20, 80, 21), "Before");
  content.window()->addWidget(&label);
  ::SetWindowTextW(peerOf(label), reinterpret_cast<LPCWSTR>(u"Typed"));
  // The peer now says "Typed" while the widget's stored copy is still "Before", so the answer
  // tells which of the two was read.
  std::string elsewhere;
  // The main thread waits in join() and handles no messages. Asking the peer for its text from the
  // other thread would send it a message and never return, so the stored text has to serve there.
  std::thread([&] { elsewhere = label.text(); }).join();
  EXPECT_EQ(elsewhere, "Before");
  EXPECT_EQ(label.text(), "Typed");
}

TEST_F(WidgetTest, FocusGoesToThePeerAndBlurGivesItToTheHostWindow) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  EXPECT_FALSE(button.hasFocus());
  button.focus();  // no peer: nothing
  content.window()->addWidget(&button);
  button.focus();
  EXPECT_TRUE(button.hasFocus());
  button.blur();
  EXPECT_FALSE(button.hasFocus());
  EXPECT_EQ(::GetFocus(), vhost::Application::instance().mainWindow());
}

TEST_F(WidgetTest, BlurDoesNothingWhenTheHostGivesNoWindow) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);
  button.focus();
  // The refusal begins only after focus() has worked, so the focus that remains is due to blur()
  // giving up.
  host().failFunction("AI Context Suite", 10, 0, qdntest::kRefused);
  button.blur();
  EXPECT_TRUE(button.hasFocus());
}

// --- Font sizes ----------------------------------------------------------------------------------

TEST_F(WidgetTest, FontSizeDependsOnTheWindowKindTheLanguageAndTheOverride) {
  // The size starts at 9 in dialogs and 7 elsewhere, a widget without a window counting as in a
  // panel. The languages 8, 9 and 10 add one in the rows here. An override replaces the language's
  // say: language 9 in a dialog gives 10 normally but 9 with the override on and large off.
  struct Row {
    const char* name;
    int32_t kind;  // 99: no window
    int language;
    bool override_, large;
    int32_t expected;
  };
  for (const Row& row : {Row{"modal dialog", Window::kModalDialog, 4, false, false, 9},
                         Row{"modal dialog, language 9", Window::kModalDialog, 9, false, false, 10},
                         Row{"floating dialog, language 10", Window::kFloatingDialog, 10, false, false, 10},
                         Row{"panel", Window::kPanel, 4, false, false, 7},
                         Row{"panel, language 8", Window::kPanel, 8, false, false, 8},
                         Row{"borderless panel", Window::kBorderlessPanel, 4, false, false, 7},
                         Row{"no window, language 9", 99, 9, false, false, 8},
                         Row{"override, dialog, language 9", Window::kModalDialog, 9, true, false, 9},
                         Row{"override large, panel", Window::kPanel, 4, true, true, 8}}) {
    SCOPED_TRACE(row.name);
    vhost::Application::instance().setUILanguage("xx_XX", row.language);
    ui()->fontSizeOverride = row.override_;
    ui()->largeFont = row.large;
    TestWidget widget(Rect(0, 0, 10, 10), "");
    std::unique_ptr<ContentWindow> content;
    // The row for no window leaves the widget detached, so fontSize() has no window kind to go by.
    if (row.kind != 99) {
      content = std::make_unique<ContentWindow>(100, 100, row.kind);
      content->window()->addWidget(&widget);
    }
    EXPECT_EQ(widget.fontSize(), row.expected);
  }
  // These flags belong to the shared toolkit state and would change the font sizes of later
  // widgets.
  ui()->fontSizeOverride = false;
  ui()->largeFont = false;
}

TEST_F(WidgetTest, LargeFontOverrideAnswersFalseWithoutTheToolkitState) {
  // The variable starts as the opposite of largeFont, so the false below proves that the call
  // wrote it.
  bool large = true;
  ui()->fontSizeOverride = true;
  ui()->largeFont = false;
  EXPECT_TRUE(qdn::pui::largeFontOverride(large));
  EXPECT_FALSE(large);
  // Kept in a local, because ui() gives null while the pointer is cleared and could not be used to
  // put the state back.
  qdn::pui::__UIGlobals* state = ui();
  qdn::aip::existingPluginGlobals()->uiGlobals = nullptr;
  large = true;
  EXPECT_FALSE(qdn::pui::largeFontOverride(large));
  qdn::aip::existingPluginGlobals()->uiGlobals = state;
  state->fontSizeOverride = false;
}

// --- Tooltips ------------------------------------------------------------------------------------

TEST_F(WidgetTest, ATooltipShowsOneSecondAfterThePointerCameOnTheHostsClock) {
  setUIScale(1.5);
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  button.setTooltip("Saves the document");
  content.window()->addWidget(&button);
  ASSERT_NE(tooltip(), nullptr);  // made with the first peer, hidden
  EXPECT_FALSE(tooltipShown());
  // The visible bit is masked out and the rest compared as a whole, so a caption, border or child
  // style would fail here.
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(tooltip(), GWL_STYLE)) & ~WS_VISIBLE, static_cast<DWORD>(WS_POPUP));

  ASSERT_TRUE(winauto::mouseMove(peerOf(button), 10, 8));
  pump();
  // Read after the pump and before the clock moves; the tooltip's position is measured from this
  // point.
  const POINT cursor = winauto::cursorPosition();
  // 999 and then 1 pins the delay to exactly 1000 milliseconds: nothing one tick early, shown on
  // the tick.
  advance(999);
  EXPECT_FALSE(tooltipShown());
  const int contextsBefore = vhost::Application::instance().contextsPushed();
  advance(1);
  ASSERT_TRUE(tooltipShown());
  EXPECT_GT(vhost::Application::instance().contextsPushed(), contextsBefore);  // shown in a host context
  EXPECT_EQ(qdn::pui::tooltipWindow->widget(), &button);
  const RECT r = screenRect(tooltip());
  EXPECT_EQ(r.left, cursor.x);
  EXPECT_EQ(r.top, cursor.y + 30);  // 20 points below at 1.5
  EXPECT_GT(r.right - r.left, 12);
  // The limit is the 300 pixels at which text wraps plus 12 more, the same figure here at 1.5 as
  // in the wrapping test.
  EXPECT_LE(r.right - r.left, 312);
  EXPECT_GT(r.bottom - r.top, 8);
  // Showing a tooltip must not activate it, or it would take the activation away from the window
  // the user is working in.
  EXPECT_NE(::GetActiveWindow(), tooltip());

  // Moving within the widget while it shows schedules nothing more; leaving
  // hides it.
  ASSERT_TRUE(winauto::mouseMove(peerOf(button), 20, 8));
  pump();
  EXPECT_TRUE(tooltipShown());
  ASSERT_TRUE(winauto::mouseMove(content.view(), 250, 150));
  pump();
  EXPECT_FALSE(tooltipShown());
}

// The tooltip window that Windows would not make as the first control was
// made: the tooltip's showing makes it and the tooltip shows; when Windows
// refuses still, nothing shows, the failure is told, and the next tooltip
// shows.
TEST_F(WidgetTest, ATooltipWindowThatWindowsWouldNotMakeIsMadeByTheShowingOrItIsTold) {
  for (const bool refusedAtShowing : {false, true}) {
    SCOPED_TRACE(refusedAtShowing ? "refused at the showing too" : "refused as made");
    // The tooltip window is shared and may be left from earlier use. It is deleted and its pointer
    // cleared so that adding the first control has to try to make it again.
    delete qdn::pui::tooltipWindow;
    qdn::pui::tooltipWindow = nullptr;
    winauto::clearDebugOutput();
    ContentWindow content(300, 200);
    TestWidget button(Rect(10, 20, 80, 21), "OK");
    button.setTooltip("Saves the document");
    // The refusal lasts until it is cleared, so it covers the attempt made with the first control
    // and, in the second pass, the one made at the showing.
    ASSERT_TRUE(winauto::refuseCall("CDialog::CreateFromTemplate", winauto::RefusalMode::EveryCall));
    content.window()->addWidget(&button);
    // The control itself is still made; only the tooltip window is lacking.
    ASSERT_NE(peerOf(button), nullptr);
    EXPECT_EQ(tooltip(), nullptr) << "no tooltip window";
    // In the first pass Windows gives way before the pointer arrives, so the showing can make the
    // window.
    if (!refusedAtShowing) winauto::clearRefusals();
    ASSERT_TRUE(winauto::mouseMove(peerOf(button), 10, 8));
    pump();
    advance(1000);
    if (refusedAtShowing) {
      winauto::clearRefusals();
      EXPECT_FALSE(tooltipShown()) << "nothing showed";
      // Exactly one message is expected: the refusal with the first control is not told, only the
      // failed showing.
      EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{"General plugin error: 1163412304\n"});
      winauto::clearDebugOutput();
      // The pointer leaves and comes back so that a new request is made; the earlier one was used
      // up by the failed showing.
      ASSERT_TRUE(winauto::mouseMove(content.view(), 250, 150));
      pump();
      ASSERT_TRUE(winauto::mouseMove(peerOf(button), 12, 8));
      pump();
      advance(1000);
    }
    EXPECT_TRUE(tooltipShown());
    // The first pass has told nothing at all, and the second nothing since its output was cleared.
    EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{});
    // Leaving hides the tooltip, so the next pass does not delete a window that is showing.
    ASSERT_TRUE(winauto::mouseMove(content.view(), 250, 150));
    pump();
  }
}

// A button with a tooltip in a panel.
class TooltipTest : public WidgetTest {
 protected:
  // The base set-up comes first, because the window and the widget need the toolkit running.
  void SetUp() override {
    WidgetTest::SetUp();
    content = std::make_unique<ContentWindow>(300, 200);
    button = std::make_unique<TestWidget>(Rect(10, 20, 80, 21), "OK");
    button->setTooltip("Saves the document");
    content->window()->addWidget(button.get());
  }
  // The widget goes before its window, and both before the toolkit is taken down. Resetting a
  // pointer that is already empty does nothing, so a test may destroy the button itself.
  void TearDown() override {
    button.reset();
    content.reset();
    WidgetTest::TearDown();
  }
  // The pointer onto the window's client point.
  void moveTo(HWND window, int x, int y) {
    // A failed ASSERT returns only from this helper, not from the test that called it.
    ASSERT_TRUE(winauto::mouseMove(window, x, y));
    pump();
  }

  std::unique_ptr<ContentWindow> content;
  std::unique_ptr<TestWidget> button;
};

TEST_F(TooltipTest, LeavingBeforeTheDelayShowsNothing) {
  moveTo(peerOf(*button), 10, 8);
  advance(500);
  moveTo(content->view(), 250, 150);
  // With the 500 already passed this goes well beyond the first request's 1000, so a request that
  // survived the leave would have shown.
  advance(1000);
  EXPECT_FALSE(tooltipShown());
}

TEST_F(TooltipTest, ASecondMoveWithinTheDelayCancelsTheFirstRequest) {
  moveTo(peerOf(*button), 10, 8);
  advance(500);
  moveTo(peerOf(*button), 30, 8);
  const POINT cursor = winauto::cursorPosition();
  // This is 1100 after the first move but only 600 after the second.
  advance(600);  // the first request's time: cancelled
  EXPECT_FALSE(tooltipShown());
  // 600 + 400 completes the second request's own 1000.
  advance(400);
  ASSERT_TRUE(tooltipShown());
  // The left edge matches the second pointer position, so the request that showed is the second
  // one.
  EXPECT_EQ(screenRect(tooltip()).left, cursor.x);
}

// A tooltip's request with each of its allocations refused in turn: it is
// scheduled whole or throws std::bad_alloc, nothing it made is left without
// its owner (the leak checker's check, in the sanitizer build), and the
// next request shows the tooltip. The pointer rests on the button, whose
// own request is taken back so that only the test's are made.
TEST_F(TooltipTest, ATooltipRequestThatRunsOutOfMemoryLeavesNothingBehind) {
  TestWidget& button = *this->button;
  moveTo(peerOf(button), 10, 8);
  qdn::pui::Widget::cancelTooltip(&button);
  long points = 0;
  // Each pass refuses the next allocation in turn. The loop ends with the first pass whose number
  // lies beyond the last allocation, in which scheduling completes undisturbed.
  for (bool reached = true; reached; ++points) {
    {
      // The inner block ends the refusal before the clean-up below, so only allocations made by
      // scheduling can fail. Whether it was reached has to be read while the object still exists.
      const qdntest::RefusedAllocation refusing(points + 1, qdntest::RefusedAllocation::Threads::kThisOne);
      try {
        qdn::pui::Widget::scheduleTooltip(&button);
      } catch (const std::bad_alloc&) {
      }
      reached = refusing.reached();
    }
    // A pass may have scheduled successfully, so its request is cancelled, and the time is run out
    // to let any timer it left fire and free its record.
    qdn::pui::Widget::cancelTooltip(&button);
    advance(1000);
  }
  // The final pass, in which nothing was refused, is counted too, so more than 1 means that at
  // least one allocation was refused.
  EXPECT_GT(points, 1);
  qdn::pui::Widget::scheduleTooltip(&button);
  advance(1000);
  EXPECT_TRUE(tooltipShown());
  // The symbol is weak and so null when no leak checker is linked in; it must be tested before it
  // is called.
  if (__lsan_do_recoverable_leak_check) EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaked (the report above)";
}

TEST_F(WidgetTest, ARequestWhileTheTooltipShowsAndAnEmptyTooltipScheduleNothing) {
  ContentWindow content(300, 200);
  TestWidget first(Rect(10, 20, 80, 21), "A");
  TestWidget second(Rect(10, 60, 80, 21), "B");
  TestWidget silent(Rect(10, 100, 80, 21), "C");
  first.setTooltip("First");
  second.setTooltip("Second");
  content.window()->addWidget(&first);
  content.window()->addWidget(&second);
  content.window()->addWidget(&silent);

  // The timers are counted before the pointer moves, so that one added for the widget without a
  // tooltip would show.
  const size_t timers = winauto::listTimers().size();
  ASSERT_TRUE(winauto::mouseMove(peerOf(silent), 10, 8));
  pump();
  EXPECT_EQ(winauto::listTimers().size(), timers);

  ASSERT_TRUE(winauto::mouseMove(peerOf(first), 10, 8));
  pump();
  advance(1000);
  ASSERT_TRUE(tooltipShown());
  // Straight onto the second widget without the first's leave being taken.
  Widget::scheduleTooltip(&second);
  // A full delay passes, so if the second request had been scheduled the tooltip would by now
  // belong to the second widget.
  advance(1000);
  EXPECT_EQ(qdn::pui::tooltipWindow->widget(), &first);
}

TEST_F(TooltipTest, AWidgetDestroyedBeforeItsTooltipShowsShowsNothing) {
  moveTo(peerOf(*button), 10, 8);
  // The widget is taken out of the window first, so the window is not left with a pointer to a
  // destroyed widget.
  content->window()->removeWidget(button.get());
  button.reset();
  // The pending record outlives the widget; its timer frees it (a leak
  // checker sees it go).
  advance(1000);
  EXPECT_FALSE(tooltipShown());
}

TEST_F(WidgetTest, ATooltipAtTheRightEdgeEndsSixPixelsInsideItAndOneAtTheBottomIsNotMovedUp) {
  // The small screen leaves too little room to the right of the pointer and below it.
  winauto::setScreenSize(400, 150);
  ContentWindow content(390, 140);
  TestWidget button(Rect(300, 110, 80, 21), "OK");
  button.setTooltip("A tooltip that is wider than the space left");
  content.window()->addWidget(&button);
  ASSERT_TRUE(winauto::mouseMove(peerOf(button), 70, 10));
  pump();
  const POINT cursor = winauto::cursorPosition();
  advance(1000);
  ASSERT_TRUE(tooltipShown());
  const RECT r = screenRect(tooltip());
  // Starting at the pointer, the text would run off the screen, so the tooltip is moved left until
  // it ends at 394.
  EXPECT_EQ(r.right, 400 - 6);
  EXPECT_EQ(r.top, cursor.y + 20);  // below the screen's bottom all the same
  EXPECT_GT(r.bottom, 150);
}

TEST_F(TooltipTest, ALongTooltipWrapsAtThreeHundredPixels) {
  std::string text;
  // Forty times "word " is 200 characters, far more than fits in one line of 300 pixels.
  for (int i = 0; i < 40; ++i) text += "word ";
  button->setTooltip(text);
  moveTo(peerOf(*button), 10, 8);
  advance(1000);
  ASSERT_TRUE(tooltipShown());
  const RECT r = screenRect(tooltip());
  EXPECT_LE(r.right - r.left, 312);
  // The lower bound shows that the lines fill most of the allowed width and do not break early
  // into a narrow column.
  EXPECT_GT(r.right - r.left, 200);
  EXPECT_GT(r.bottom - r.top, 40);  // several lines
}

}  // namespace
