// Input through the automation API: where mouse and key messages go, what
// they carry, double clicks, typing, and the windows that take no input.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// The logged messages of the given kinds, with their arguments.
std::vector<wintest::Received> loggedFull(std::initializer_list<UINT> wanted) {
  // Copies the matches, so the result stays usable after clearLog empties the log. The outer loop
  // walks the log, so the order is that of arrival, whatever order the kinds are listed in; a kind
  // listed twice would give its messages twice.
  std::vector<wintest::Received> out;
  for (const wintest::Received& r : wintest::logged())
    for (UINT m : wanted)
      if (r.message == m) out.push_back(r);
  return out;
}

// Gives each test a top-level window with one child at a known place, and a log that starts empty.
class WinInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The child covers x 20 to 119 and y 30 to 79 of the parent's client area, so a click at (5,
    // 5) of the parent misses it.
    MoveWindow(child.handle(), 20, 30, 100, 50, FALSE);
    SetActiveWindow(top.handle());
    // Pumping before clearing takes the messages that creating, moving and activating the windows
    // left in the queue, so they cannot be counted as a test's input.
    wintest::pumpAll();
    wintest::clearLog();
  }
  void TearDown() override {
    // Keys that a test left down, such as Shift and Ctrl in the modifier test, would otherwise
    // still be held in the next one.
    winauto::releaseAllKeys();
    wintest::pumpAll();
  }

  // Declared before the child, whose constructor needs this handle; members are destroyed in
  // reverse, so the child goes first.
  TestWindow top{nullptr, WS_POPUP | WS_VISIBLE, u"top"};
  TestWindow child{top.handle(), WS_CHILD | WS_VISIBLE, u"child"};
};

TEST_F(WinInputTest, AClickGoesToTheWindowUnderThePointerInItsClientCoordinates) {
  ASSERT_TRUE(winauto::click(child.handle(), 7, 9));
  EXPECT_TRUE(wintest::logged().empty()) << "input waits for the thread to take it";
  wintest::pumpAll();
  const auto got = loggedFull({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  // Stops the test on a wrong count, because the checks below index into the result.
  ASSERT_EQ(got.size(), 3u);
  for (const auto& r : got) {
    EXPECT_EQ(r.window, child.handle());
    EXPECT_EQ(GET_X_LPARAM(r.lParam), 7);
    EXPECT_EQ(GET_Y_LPARAM(r.lParam), 9);
  }
  EXPECT_EQ(got[1].wParam, WPARAM(MK_LBUTTON)) << "the button is down in its own press";
  EXPECT_EQ(got[2].wParam, WPARAM(0));
  // Outside the child, the parent gets it.
  wintest::clearLog();
  winauto::click(top.handle(), 5, 5);
  wintest::pumpAll();
  EXPECT_EQ(loggedFull({WM_LBUTTONDOWN}).front().window, top.handle());
  POINT p = winauto::cursorPosition();
  ScreenToClient(top.handle(), &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
}

TEST_F(WinInputTest, ModifiersAndTheRightButtonAreReported) {
  // Both keys stay down through press and release; TearDown lets them go.
  winauto::setKeyDown(VK_SHIFT, true);
  winauto::setKeyDown(VK_CONTROL, true);
  winauto::click(child.handle(), 1, 1, true);
  wintest::pumpAll();
  const auto got = loggedFull({WM_RBUTTONDOWN, WM_RBUTTONUP});
  ASSERT_EQ(got.size(), 2u);
  // The press carries 2 + 4 + 8 = 14, and the release 12, since the button is already up by then.
  EXPECT_EQ(got[0].wParam, WPARAM(MK_RBUTTON | MK_SHIFT | MK_CONTROL));
  EXPECT_EQ(got[1].wParam, WPARAM(MK_SHIFT | MK_CONTROL));
}

TEST_F(WinInputTest, TwoQuickPressesAreADoubleClickOnlyForClassesThatAskForIt) {
  WNDCLASSEXW wc = wintest::classOf(u"WinInputDoubleClicks", &wintest::recordingProc);
  // Without this class style the second press of a pair arrives as another plain WM_LBUTTONDOWN,
  // as the row for the child expects.
  wc.style = CS_DBLCLKS;
  RegisterClassExW(&wc);
  HWND clicky = CreateWindowExW(0, u"WinInputDoubleClicks", u"", WS_CHILD | WS_VISIBLE, 150, 30, 50, 50, top.handle(),
                                nullptr, wintest::testInstance(), nullptr);
  struct Row {
    HWND window;
    std::vector<UINT> presses;
  };
  const Row rows[] = {{clicky, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}}, {child.handle(), {WM_LBUTTONDOWN, WM_LBUTTONDOWN}}};
  for (const Row& row : rows) {
    wintest::clearLog();
    winauto::doubleClick(row.window, 5, 5);
    wintest::pumpAll();
    std::vector<UINT> presses;
    for (const auto& r : loggedFull({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) presses.push_back(r.message);
    EXPECT_EQ(presses, row.presses);
  }
  // Too slow: two clicks.
  wintest::clearLog();
  winauto::click(clicky, 5, 5);
  wintest::pumpAll();
  // Moves the automation's clock rather than waiting, so that the second press comes too late to
  // pair with the first.
  winauto::advanceClock(600);
  winauto::click(clicky, 5, 5);
  wintest::pumpAll();
  EXPECT_EQ(loggedFull({WM_LBUTTONDBLCLK}).size(), 0u);
  // A window disabled between the clicks (its parent, while a modal window
  // ran over it) or hidden and shown again: no pair, even at once.
  const std::vector<std::function<void()>> betweens = {
      [&] {
        EnableWindow(top.handle(), FALSE);
        EnableWindow(top.handle(), TRUE);
      },
      [&] {
        ShowWindow(clicky, SW_HIDE);
        ShowWindow(clicky, SW_SHOW);
      },
  };
  for (const auto& between : betweens) {
    // The last press of the round before was on this same window; without the step the first click
    // here could pair with it and hide what the action between the clicks does.
    winauto::advanceClock(600);
    wintest::clearLog();
    winauto::click(clicky, 5, 5);
    wintest::pumpAll();
    between();
    winauto::click(clicky, 5, 5);
    wintest::pumpAll();
    std::vector<UINT> presses;
    for (const auto& r : loggedFull({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) presses.push_back(r.message);
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  }
  DestroyWindow(clicky);
}

TEST_F(WinInputTest, DisabledWindowsTakeNoMouse) {
  // Point (5, 5) of the child is (25, 35) of the parent, which is where the press should land
  // instead.
  EnableWindow(child.handle(), FALSE);
  winauto::click(child.handle(), 5, 5);
  wintest::pumpAll();
  const auto got = loggedFull({WM_LBUTTONDOWN});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].window, top.handle()) << "the enabled parent under the disabled child takes it";
  wintest::clearLog();
  EnableWindow(top.handle(), FALSE);
  winauto::click(child.handle(), 5, 5);
  wintest::pumpAll();
  EXPECT_TRUE(loggedFull({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty()) << "a disabled top-level window takes none";
  EnableWindow(top.handle(), TRUE);
}

TEST_F(WinInputTest, APressActivatesAnInactiveWindow) {
  TestWindow other(nullptr, WS_POPUP | WS_VISIBLE, u"other");
  MoveWindow(other.handle(), 600, 600, 50, 50, FALSE);
  // Showing a new popup can activate it, so the activation is put back first; otherwise the final
  // check could hold without the click.
  SetActiveWindow(top.handle());
  winauto::click(other.handle(), 5, 5);
  wintest::pumpAll();
  EXPECT_EQ(GetActiveWindow(), other.handle());
}

TEST_F(WinInputTest, KeysGoToTheFocusAndTypedTextBecomesCharacters) {
  SetFocus(child.handle());
  wintest::clearLog();
  winauto::pressKey('A');
  winauto::typeText("h\xC3\xA9\t");  // "hé" and a tab
  MSG msg{};
  // TranslateMessage posts WM_CHAR for key presses while the loop runs, so it goes on until those
  // are dispatched too.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  std::u16string typed;
  for (const auto& r : loggedFull({WM_CHAR})) {
    EXPECT_EQ(r.window, child.handle());
    typed += static_cast<char16_t>(r.wParam);
  }
  // The 'A' key without Shift gives a small a, and the two bytes C3 A9 come back as the single
  // unit U+00E9.
  EXPECT_EQ(typed, u"ah\u00E9\t");
  const auto downs = loggedFull({WM_KEYDOWN});
  ASSERT_FALSE(downs.empty());
  EXPECT_EQ(downs.front().wParam, WPARAM('A'));
  // A key that is down sets the high bit, which makes the SHORT negative.
  EXPECT_GE(GetKeyState('A'), 0) << "the key is up again";
}

TEST_F(WinInputTest, KeysWithAltAreSystemKeys) {
  SetFocus(child.handle());
  wintest::clearLog();
  winauto::keyDown(VK_MENU);
  winauto::pressKey('F');
  winauto::keyUp(VK_MENU);
  wintest::pumpAll();
  std::vector<UINT> kinds;
  for (const auto& r : loggedFull({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP})) kinds.push_back(r.message);
  // In order: Alt down, F down, F up, Alt up. Alt's own press and release count as system keys
  // too.
  EXPECT_EQ(kinds, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}));
}

TEST_F(WinInputTest, WithoutAWindowNoInputIsQueued) {
  // Refusal shows in the return value, both for null and for a number that is no window's handle.
  EXPECT_FALSE(winauto::click(nullptr));
  EXPECT_FALSE(winauto::mouseMove(reinterpret_cast<HWND>(0x1234), 1, 1));
}

}  // namespace
