// The keyboard focus, the active window, mouse capture and leave tracking.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include "winTestWindow.h"

namespace {

using wintest::loggedOf;
using wintest::TestWindow;

// The windows are members, so they are made in the order of their declarations: `top` has to stand
// before `a` and `b`, which take its handle as their parent. They are destroyed in the reverse
// order, after TearDown has run.
class WinFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The focus is cleared before `top` is activated, so every test starts from the same state
    // whatever the new windows did to the focus. The pump and the cleared log then drop the
    // messages of this set-up, and a test's log holds its own messages only.
    SetFocus(nullptr);
    SetActiveWindow(top.handle());
    wintest::pumpAll();
    wintest::clearLog();
  }
  void TearDown() override {
    // The capture belongs to the thread, not to the fixture, so it is given back before the next
    // test starts.
    ReleaseCapture();
    wintest::pumpAll();
  }

  TestWindow top{nullptr, WS_POPUP | WS_VISIBLE, u"top"};
  TestWindow a{top.handle(), WS_CHILD | WS_VISIBLE, u"a"};
  TestWindow b{top.handle(), WS_CHILD | WS_VISIBLE, u"b"};
  TestWindow other{nullptr, WS_POPUP | WS_VISIBLE, u"other"};
};

TEST_F(WinFocusTest, SetFocusTellsTheOldAndTheNewWindow) {
  EXPECT_EQ(SetFocus(a.handle()), top.handle()) << "activation had given the top-level window the focus";
  wintest::clearLog();
  EXPECT_EQ(SetFocus(b.handle()), a.handle());
  EXPECT_EQ(GetFocus(), b.handle());
  const auto log = wintest::logged();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].window, a.handle());
  EXPECT_EQ(log[0].message, UINT(WM_KILLFOCUS));
  EXPECT_EQ(log[0].wParam, reinterpret_cast<WPARAM>(b.handle()));
  EXPECT_EQ(log[1].window, b.handle());
  EXPECT_EQ(log[1].message, UINT(WM_SETFOCUS));
  EXPECT_EQ(log[1].wParam, reinterpret_cast<WPARAM>(a.handle()));
  wintest::clearLog();
  // Giving the focus to the window that has it returns that same window as the previous holder.
  EXPECT_EQ(SetFocus(b.handle()), b.handle());
  EXPECT_TRUE(wintest::logged().empty()) << "no change, no message";
}

TEST_F(WinFocusTest, FocusInAnotherTopLevelWindowActivatesIt) {
  TestWindow child(other.handle(), WS_CHILD | WS_VISIBLE, u"child");
  wintest::clearLog();
  SetFocus(child.handle());
  EXPECT_EQ(GetActiveWindow(), other.handle());
  EXPECT_EQ(GetFocus(), child.handle());
  const auto order = loggedOf({WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS});
  // At least four, not exactly: `other` may get the focus itself while it is being activated,
  // before `child` does. That is why the last entry is checked through back() and not by a fixed
  // index.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], std::make_pair(top.handle(), UINT(WM_NCACTIVATE)));
  EXPECT_EQ(order[1], std::make_pair(top.handle(), UINT(WM_ACTIVATE)));
  EXPECT_EQ(order[2], std::make_pair(other.handle(), UINT(WM_NCACTIVATE)));
  EXPECT_EQ(order[3], std::make_pair(other.handle(), UINT(WM_ACTIVATE)));
  EXPECT_EQ(order.back(), std::make_pair(child.handle(), UINT(WM_SETFOCUS)));
}

// Records its messages as a test window does, but keeps WM_ACTIVATE from
// DefWindowProcW: it puts the focus nowhere when it is activated.
LRESULT CALLBACK activationOnlyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only WM_ACTIVATE is handled here. It never reaches recordingProc, so its log entry has to be
  // written below, in the same form and under the same mutex, for loggedOf to find it.
  if (message != WM_ACTIVATE) return wintest::recordingProc(window, message, wParam, lParam);
  std::lock_guard<std::mutex> lock(wintest::logMutex());
  wintest::log().push_back(wintest::Received{window, message, wParam, lParam, GetCurrentThreadId()});
  return 0;
}

TEST_F(WinFocusTest, ActivationTakesTheFocusFromAnotherTopLevelWindow) {
  // A window whose WM_ACTIVATE puts the focus nowhere inside it has the
  // focus itself once it is active, whichever way it became so.
  WNDCLASSEXW wc = wintest::classOf(u"WinTestActivationOnly", &activationOnlyProc);
  RegisterClassExW(&wc);
  HWND quiet = CreateWindowExW(0, u"WinTestActivationOnly", u"quiet", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                               nullptr, wintest::testInstance(), nullptr);
  ASSERT_NE(quiet, nullptr);
  // Lambdas without captures convert to plain function pointers, so each way of activating fits in
  // a table row, with a name for the failure trace.
  struct Way {
    const char* name;
    void (*activate)(HWND);
  };
  const Way ways[] = {
      {"SetActiveWindow", [](HWND w) { SetActiveWindow(w); }},
      {"ShowWindow", [](HWND w) {
         // `quiet` is visible from its creation and from the round before, so it is hidden first
         // to make the second call a real change from hidden to shown.
         ShowWindow(w, SW_HIDE);
         ShowWindow(w, SW_SHOWNORMAL);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Focus in `a` makes `top` the active window again, which undoes the round before. The log is
    // cleared after that, so the four messages counted below come from the activation alone.
    SetFocus(a.handle());
    wintest::clearLog();
    way.activate(quiet);
    EXPECT_EQ(GetActiveWindow(), quiet);
    EXPECT_EQ(GetFocus(), quiet);
    const auto order = loggedOf({WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], std::make_pair(top.handle(), UINT(WM_ACTIVATE)));
    EXPECT_EQ(order[1], std::make_pair(quiet, UINT(WM_ACTIVATE)));
    // `a` loses the focus only after both WM_ACTIVATE messages: the focus moves because `quiet` is
    // active and did not place it itself.
    EXPECT_EQ(order[2], std::make_pair(a.handle(), UINT(WM_KILLFOCUS)));
    EXPECT_EQ(order[3], std::make_pair(quiet, UINT(WM_SETFOCUS)));
  }
  DestroyWindow(quiet);
}

TEST_F(WinFocusTest, DisabledWindowsTakeNoFocusAndLoseIt) {
  SetFocus(a.handle());
  EnableWindow(b.handle(), FALSE);
  // A refused SetFocus returns null and leaves the focus where it was.
  EXPECT_EQ(SetFocus(b.handle()), nullptr);
  EXPECT_EQ(GetFocus(), a.handle());
  wintest::clearLog();
  // `a` itself stays enabled. It loses the focus because its parent no longer takes input.
  EnableWindow(top.handle(), FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "disabling an ancestor takes the focus away";
  EXPECT_EQ(loggedOf({WM_KILLFOCUS}), (std::vector<std::pair<HWND, UINT>>{{a.handle(), WM_KILLFOCUS}}));
  EnableWindow(top.handle(), TRUE);
  EnableWindow(other.handle(), FALSE);
  EXPECT_EQ(SetActiveWindow(other.handle()), nullptr) << "a disabled window is not activated";
  EXPECT_EQ(GetActiveWindow(), top.handle());
  EnableWindow(other.handle(), TRUE);
}

TEST_F(WinFocusTest, DestroyingOrHidingTheFocusTakesItAway) {
  {
    // The window lives only to the end of this block, so it is destroyed while it has the focus.
    TestWindow going(top.handle(), WS_CHILD | WS_VISIBLE, u"going");
    SetFocus(going.handle());
  }
  EXPECT_EQ(GetFocus(), nullptr);
  SetFocus(a.handle());
  ShowWindow(a.handle(), SW_HIDE);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WinFocusTest, HidingTheActiveWindowActivatesItsOwner) {
  TestWindow owned(top.handle(), WS_POPUP | WS_VISIBLE, u"owned");
  SetActiveWindow(owned.handle());
  // `owned` was made with `top` as its owner, and that owner is the window activated in its place.
  ShowWindow(owned.handle(), SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), top.handle());
  // With the owner disabled (a modal run) the hidden window stays active
  // until its owner is enabled and activated again.
  ShowWindow(owned.handle(), SW_SHOW);
  EnableWindow(top.handle(), FALSE);
  ShowWindow(owned.handle(), SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), owned.handle());
  EnableWindow(top.handle(), TRUE);
}

TEST_F(WinFocusTest, CaptureTellsTheWindowThatLosesIt) {
  EXPECT_EQ(SetCapture(a.handle()), nullptr);
  EXPECT_EQ(GetCapture(), a.handle());
  // SetCapture returns the window that had the capture before, so the first call above gave null
  // and this one gives `a`.
  EXPECT_EQ(SetCapture(b.handle()), a.handle());
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  const auto log = wintest::logged();
  // The lParam of WM_CAPTURECHANGED is the window that gains the capture. `a` therefore hears of
  // `b`, and `b` hears of 0 when the capture is released to nobody.
  std::vector<std::pair<HWND, LPARAM>> changes;
  for (const auto& r : log)
    if (r.message == WM_CAPTURECHANGED) changes.emplace_back(r.window, r.lParam);
  EXPECT_EQ(changes, (std::vector<std::pair<HWND, LPARAM>>{{a.handle(), reinterpret_cast<LPARAM>(b.handle())},
                                                           {b.handle(), 0}}));
}

TEST_F(WinFocusTest, TheCaptureTakesTheMouseAnywhere) {
  SetCapture(a.handle());
  // The click is aimed at another top-level window, yet both its press and its release have to
  // arrive at `a`, which holds the capture.
  winauto::click(other.handle(), 5, 5);
  wintest::pumpAll();
  const auto clicks = loggedOf({WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].first, a.handle());
  EXPECT_EQ(clicks[1].first, a.handle());
  {
    TestWindow going(top.handle(), WS_CHILD | WS_VISIBLE, u"going");
    SetCapture(going.handle());
  }
  EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window has no capture";
}

TEST_F(WinFocusTest, TrackedWindowsHearWhenThePointerLeaves) {
  // In the client area of `top`, `a` covers x from 0 to 49 and `b` from 60 to 109. They do not
  // overlap, so a move from one to the other surely leaves the first.
  MoveWindow(a.handle(), 0, 0, 50, 50, FALSE);
  MoveWindow(b.handle(), 60, 0, 50, 50, FALSE);
  winauto::mouseMove(a.handle(), 10, 10);
  wintest::pumpAll();
  // The pointer was put inside `a` and the messages pumped before this request. Asked for with the
  // pointer elsewhere, the leave would come at once, as the end of this test shows.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, a.handle(), HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  winauto::mouseMove(a.handle(), 20, 10);
  wintest::pumpAll();
  EXPECT_TRUE(loggedOf({WM_MOUSELEAVE}).empty()) << "still inside";
  winauto::mouseMove(b.handle(), 10, 10);
  wintest::pumpAll();
  EXPECT_EQ(loggedOf({WM_MOUSELEAVE}), (std::vector<std::pair<HWND, UINT>>{{a.handle(), WM_MOUSELEAVE}}));
  // The leave used up the request. Entering and leaving `a` again without a new TrackMouseEvent
  // adds nothing, so the count stays 1.
  winauto::mouseMove(a.handle(), 10, 10);
  winauto::mouseMove(b.handle(), 10, 10);
  wintest::pumpAll();
  EXPECT_EQ(loggedOf({WM_MOUSELEAVE}).size(), 1u) << "one leave per request";
  // Asked for while the pointer is elsewhere, the leave comes at once.
  track.hwndTrack = a.handle();
  ASSERT_TRUE(TrackMouseEvent(&track));
  wintest::pumpAll();
  EXPECT_EQ(loggedOf({WM_MOUSELEAVE}).size(), 2u);
  // cbSize has to be the size of the structure; any other value is refused.
  track.cbSize = 3;
  EXPECT_FALSE(TrackMouseEvent(&track));
}

}  // namespace

namespace {

// A 32-bit top-down section of one colour (0xAARRGGBB).
HBITMAP solidSection(int w, int h, uint32_t argb) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // A negative height puts the top row first in memory, so pixel 0 is the top left one.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Rows of 32-bit pixels need no padding, so the section is one run of w * h values: 12 for a 4
  // by 3 bitmap. The caller owns the returned bitmap and has to delete it.
  for (int i = 0; i < w * h; ++i) static_cast<uint32_t*>(bits)[i] = argb;
  return b;
}

}  // namespace

TEST(CursorsTest, CursorsKeepCopiesOfTheirBitmapsUntilDestroyed) {
  // Counts are compared with this starting value, so cursors made elsewhere do not matter.
  const size_t live = winauto::liveCursors();
  HBITMAP color = solidSection(4, 3, 0x80FF0000), mask = solidSection(4, 3, 0);
  // FALSE makes a cursor and not an icon; 2 and 1 are the hot spot. The mask comes before the
  // colour bitmap.
  ICONINFO info{FALSE, 2, 1, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  ASSERT_NE(cursor, nullptr);
  // Both source bitmaps go right after the cursor is made, so what is read below can only come
  // from the cursor's own copies.
  DeleteObject(color);
  DeleteObject(mask);
  EXPECT_EQ(winauto::liveCursors(), live + 1);

  ICONINFO read{};
  ASSERT_TRUE(GetIconInfo(cursor, &read));
  EXPECT_FALSE(read.fIcon);
  EXPECT_EQ(read.xHotspot, 2u);
  EXPECT_EQ(read.yHotspot, 1u);
  BITMAP b{};
  ASSERT_TRUE(GetObjectW(read.hbmColor, sizeof b, &b));
  EXPECT_EQ(b.bmWidth, 4);
  EXPECT_EQ(b.bmHeight, 3);
  // GetIconInfo makes new bitmaps for its caller, who has to delete them.
  DeleteObject(read.hbmColor);
  DeleteObject(read.hbmMask);

  SetCursor(cursor);
  winauto::CursorImage image;
  ASSERT_TRUE(winauto::currentCursor(image));
  EXPECT_EQ(image.handle, cursor);
  EXPECT_EQ(image.hotSpot.x, 2);
  // 4 by 3 pixels make 12, and the alpha byte of the first one has to come through unchanged.
  ASSERT_EQ(image.pixels.size(), 12u);
  EXPECT_EQ(image.pixels[0], 0x80FF0000u);
  EXPECT_FALSE(image.png.empty());

  // The cursor is destroyed while it is the current one, so GetCursor has to fall back to null. A
  // second destroy and a query then fail on the dead handle.
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_FALSE(DestroyCursor(cursor));
  EXPECT_FALSE(GetIconInfo(cursor, &read));
  EXPECT_EQ(winauto::liveCursors(), live);
  // A standard cursor is no made one.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_FALSE(winauto::currentCursor(image));
  EXPECT_FALSE(DestroyCursor(LoadCursorW(nullptr, IDC_ARROW)));
  SetCursor(nullptr);
}

TEST(CursorsTest, ACursorNeedsAMask) {
  HBITMAP color = solidSection(2, 2, 0xFF000000);
  // The fourth field, the mask, is null; the colour bitmap alone is not enough.
  ICONINFO info{FALSE, 0, 0, nullptr, color};
  EXPECT_EQ(CreateIconIndirect(&info), nullptr);
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  DeleteObject(color);
}
