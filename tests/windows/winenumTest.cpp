// Window enumeration, and the ANSI forms of the window queries.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// The LPARAM carries the address of the caller's vector. TRUE asks for the next window, so the
// vector ends up holding the windows in the order they were visited.
BOOL CALLBACK collect(HWND window, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// EnumChildWindows makes its callbacks before it returns, so the address of a local vector stays
// valid for the whole run.
std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, &collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST(WinEnumTest, ChildWindowsComeEachBeforeItsOwnDescendants) {
  TestWindow top(nullptr, WS_OVERLAPPED | WS_VISIBLE);
  TestWindow first(top.handle(), WS_CHILD | WS_VISIBLE);
  TestWindow inner(first.handle(), WS_CHILD);
  TestWindow second(top.handle(), WS_CHILD);
  // `inner` belongs to `first`, so it comes before `second`, the sibling of `first`.
  EXPECT_EQ(children(top.handle()), (std::vector<HWND>{first.handle(), inner.handle(), second.handle()}));
  EXPECT_EQ(children(inner.handle()), std::vector<HWND>{});
  // A window destroyed while the enumeration runs is not visited.
  std::vector<HWND> visited;
  struct Visit {
    std::vector<HWND>* visited;
    HWND victim;
  } visit{&visited, second.handle()};
  EnumChildWindows(
      top.handle(),
      [](HWND window, LPARAM param) -> BOOL {
        auto* v = reinterpret_cast<Visit*>(param);
        v->visited->push_back(window);
        // The first callback, for `first`, destroys `second`. The IsWindow check keeps the
        // callback for `inner` from destroying it again.
        if (IsWindow(v->victim)) DestroyWindow(v->victim);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&visit));
  EXPECT_EQ(visited, (std::vector<HWND>{first.handle(), inner.handle()}));
}

TEST(WinEnumTest, TopLevelWindowsOnlyAndTheEnumerationStopsOnFalse) {
  TestWindow top(nullptr, WS_OVERLAPPED);
  TestWindow owned(top.handle(), WS_OVERLAPPED);  // a top-level window owned by `top`
  TestWindow child(top.handle(), WS_CHILD);
  TestWindow hidden;  // message-only
  std::vector<HWND> found;
  EXPECT_TRUE(EnumWindows(&collect, reinterpret_cast<LPARAM>(&found)));
  auto has = [&](HWND w) { return std::find(found.begin(), found.end(), w) != found.end(); };
  EXPECT_TRUE(has(top.handle()));
  EXPECT_TRUE(has(owned.handle()));
  EXPECT_FALSE(has(child.handle()));
  EXPECT_FALSE(has(hidden.handle()));
  int calls = 0;
  // The first callback raises the count to 1, and 1 < 1 is false, so the run stops there and
  // EnumWindows hands that FALSE back.
  EXPECT_FALSE(EnumWindows([](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<int*>(p) < 1; },
                           reinterpret_cast<LPARAM>(&calls)));
  EXPECT_EQ(calls, 1);
  // Owner and parent through either form of the query.
  EXPECT_EQ(GetWindowLongPtrA(owned.handle(), GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top.handle()));
  // The same index gives the owner of a top-level window and the parent of a child. `top` has
  // neither, hence 0 below.
  EXPECT_EQ(GetWindowLongPtrW(child.handle(), GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(top.handle()));
  EXPECT_EQ(GetWindowLongPtrA(top.handle(), GWLP_HWNDPARENT), 0);
}

TEST(WinEnumTest, ClassNamesInEitherFormAndUnicodeWindows) {
  TestWindow window(nullptr, WS_OVERLAPPED);
  EXPECT_TRUE(IsWindowUnicode(window.handle()));
  EXPECT_FALSE(IsWindowUnicode(nullptr));
  char name[256] = {};
  // The result counts characters without the NUL: 7 in "WinTest" and 8 in "Recorder".
  EXPECT_EQ(GetClassNameA(window.handle(), name, 256), 15);
  EXPECT_STREQ(name, "WinTestRecorder");
  // Five bytes hold four characters and the NUL, so the name is cut, not refused.
  char small[5] = {};
  EXPECT_EQ(GetClassNameA(window.handle(), small, 5), 4);
  EXPECT_STREQ(small, "WinT");
  EXPECT_EQ(GetClassNameA(nullptr, name, 256), 0);
}

}  // namespace
