// Window frames and coordinates, the desktop window, finding windows by
// position and z-order, and the system's metrics and colours.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

TEST(WinFrameTest, FramesFollowTheStyle) {
  struct Row {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // This RECT is not a rectangle: it holds the width of the frame on each of the four sides.
    RECT frame;  // left, top, right, bottom widths
  };
  // The caption's height is read from the metrics, so the rows with a caption follow that value
  // and do not repeat it.
  const int cap = GetSystemMetrics(SM_CYCAPTION);
  // The widths of separate edges add up: a border of 1 and a client edge of 2 give 3 on each side.
  // A caption adds its height to the top only.
  const Row rows[] = {
      {"popup", WS_POPUP, 0, {0, 0, 0, 0}},
      {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
      {"caption", WS_POPUP | WS_CAPTION, 0, {3, 3 + cap, 3, 3}},
      {"sizing caption", WS_OVERLAPPEDWINDOW, 0, {4, 4 + cap, 4, 4}},
      {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
      {"border and client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 3, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wintest::registerRecordingClass(u"WinTestRecorder");
    HWND w = CreateWindowExW(row.exStyle, u"WinTestRecorder", u"", row.style, 100, 50, 200, 150, nullptr, nullptr,
                             wintest::testInstance(), nullptr);
    RECT client{}, outer{};
    GetClientRect(w, &client);
    GetWindowRect(w, &outer);
    // A client rectangle starts at 0,0, so its right and bottom are its size. The "sizing caption"
    // row leaves 200 - 4 - 4 = 192 across.
    EXPECT_EQ(client.right, 200 - row.frame.left - row.frame.right);
    EXPECT_EQ(client.bottom, 150 - row.frame.top - row.frame.bottom);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 100 + row.frame.left);
    EXPECT_EQ(origin.y, 50 + row.frame.top);
    // The way back: growing the client size by the frame of the same styles has to give the outer
    // 200 by 150 again.
    RECT adjusted{0, 0, client.right, client.bottom};
    AdjustWindowRectEx(&adjusted, row.style, FALSE, row.exStyle);
    EXPECT_EQ(adjusted.right - adjusted.left, 200);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 150);
    DestroyWindow(w);
  }
}

TEST(WinFrameTest, ChildrenSitInTheirParentsClientArea) {
  TestWindow top(nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  TestWindow child(top.handle(), WS_CHILD | WS_VISIBLE);
  MoveWindow(child.handle(), 5, 6, 30, 20, FALSE);
  POINT topOrigin{0, 0}, childOrigin{0, 0};
  ClientToScreen(top.handle(), &topOrigin);
  ClientToScreen(child.handle(), &childOrigin);
  EXPECT_EQ(childOrigin.x, topOrigin.x + 5);
  EXPECT_EQ(childOrigin.y, topOrigin.y + 6);
  RECT r{};
  GetWindowRect(child.handle(), &r);
  EXPECT_EQ(r.left, childOrigin.x);
  // The child lies at 5,6 in the client area of `top`, so 1,2 becomes 6,8. The return value packs
  // that shift, with the horizontal part in the low word.
  POINT p{1, 2};
  EXPECT_EQ(MapWindowPoints(child.handle(), top.handle(), &p, 1), MAKELONG(5, 6));
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 8);
}

TEST(WinFrameTest, TheDesktopIsTheScreenAndOutlivesEverything) {
  HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(GetDesktopWindow(), desktop);
  RECT r{};
  GetWindowRect(desktop, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(IsWindowVisible(desktop));
  EXPECT_FALSE(DestroyWindow(desktop));
  EXPECT_TRUE(IsWindow(desktop));
  TestWindow top(nullptr, WS_POPUP);
  // A top-level window has no parent window of the program's own; GA_PARENT gives the desktop for
  // it.
  EXPECT_EQ(GetAncestor(top.handle(), GA_PARENT), desktop);
  const auto all = winauto::listWindows();
  EXPECT_EQ(std::count(all.begin(), all.end(), desktop), 0) << "the automation lists the program's windows";
  winauto::setScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  GetWindowRect(desktop, &r);
  EXPECT_EQ(r.bottom, 600);
  // Zeros bring the default size back, which later tests that use the screen depend on.
  winauto::setScreenSize(0, 0);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
}

TEST(WinFrameTest, WindowFromPointFindsTheTopMostVisibleWindow) {
  TestWindow lower(nullptr, WS_POPUP | WS_VISIBLE);
  TestWindow upper(nullptr, WS_POPUP | WS_VISIBLE);
  // `lower` covers x from 1000 to 1099 and `upper` from 1050 to 1149, so 1060 lies in both and the
  // z-order decides.
  MoveWindow(lower.handle(), 1000, 500, 100, 100, FALSE);
  MoveWindow(upper.handle(), 1050, 500, 100, 100, FALSE);
  TestWindow a(lower.handle(), WS_CHILD | WS_VISIBLE);
  TestWindow b(lower.handle(), WS_CHILD | WS_VISIBLE);
  // Inside `lower`, `a` covers 0 to 39 and `b` 20 to 59 both ways. A plain popup has no frame, so
  // the screen point 1030,530 is 30,30 there and lies in both, while 1060,550 is 60,50 and misses
  // both.
  MoveWindow(a.handle(), 0, 0, 40, 40, FALSE);
  MoveWindow(b.handle(), 20, 20, 40, 40, FALSE);
  BringWindowToTop(upper.handle());
  EXPECT_EQ(WindowFromPoint(POINT{1060, 550}), upper.handle());
  BringWindowToTop(lower.handle());
  EXPECT_EQ(WindowFromPoint(POINT{1060, 550}), lower.handle());
  // Siblings: the first made is on top until another is raised.
  EXPECT_EQ(WindowFromPoint(POINT{1030, 530}), a.handle());
  // With both flags set, the zeros for position and size are ignored and only the z-order changes.
  SetWindowPos(b.handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint(POINT{1030, 530}), b.handle());
  EXPECT_EQ(GetWindow(lower.handle(), GW_CHILD), b.handle());
  ShowWindow(b.handle(), SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{1030, 530}), a.handle()) << "hidden windows are passed over";
  EXPECT_EQ(ChildWindowFromPoint(lower.handle(), POINT{30, 30}), b.handle()) << "unless asked to skip them";
  EXPECT_EQ(ChildWindowFromPointEx(lower.handle(), POINT{30, 30}, CWP_SKIPINVISIBLE), a.handle());
  // No window of the test reaches this point, so the desktop answers.
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), GetDesktopWindow());
}

TEST(WinFrameTest, MetricsAndColoursOfThePlainLightTheme) {
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  // An index that names no metric gives 0.
  EXPECT_EQ(GetSystemMetrics(-5), 0);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 120, 215));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(face, nullptr);
  // Asking twice gives the same shared brush, not a new one for each caller.
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
  DeleteObject(face);
  EXPECT_EQ(GetObjectType(face), DWORD(OBJ_BRUSH)) << "system brushes are never deleted";
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace
