// The MFC window classes: message maps, reflected notifications, creation,
// subclassing, the handle maps and the end of a window object.

#include <afxwin.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "winTestWindow.h"

namespace {

// The ids tie the two sides together: a button created with one of them has its click sent to the
// parent's map entry for the same id.
constexpr UINT kButtonId = 101;
constexpr UINT kPlainButtonId = 102;
// The number is handed out at run time, so this cannot be constexpr. It must be a variable because
// the map entry for a registered message keeps its address and reads the number from there.
const UINT kRegistered = RegisterWindowMessageW(u"AfxWndTestRegistered");

// What the handlers of the test windows saw, in order.
std::vector<std::string>& events() {
  // One list for all windows in these tests, made at the first call. It outlives each test, so the
  // fixture empties it.
  static std::vector<std::string> e;
  return e;
}

class TestWnd : public CWnd {
 public:
  // What OnUser returns, so that a test can see a handler's result come back through SendMessage.
  LRESULT answer = 0;

 protected:
  afx_msg void OnLButtonDown(UINT flags, CPoint point) {
    events().push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y) + " " + std::to_string(flags));
  }
  afx_msg LRESULT OnUser(WPARAM wParam, LPARAM lParam) {
    events().push_back("user " + std::to_string(wParam) + " " + std::to_string(lParam));
    return answer;
  }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM) {
    events().push_back("registered");
    return 77;
  }
  afx_msg void OnButton() { events().push_back("parent clicked"); }
  afx_msg void OnPlainButton() { events().push_back("parent plain clicked"); }
  afx_msg void OnPaint() {
    // The constructor begins painting, which marks the window valid, and the destructor ends it.
    // Without it the window would stay invalid and WM_PAINT would keep coming.
    CPaintDC dc(this);
    events().push_back("paint");
  }
  // The last call a window object gets for its window. It must not delete the object here, since
  // the tests keep these objects on the stack or in the fixture.
  void PostNcDestroy() override { events().push_back("post nc destroy"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestWnd, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_USER + 5, OnUser)
  ON_REGISTERED_MESSAGE(kRegistered, OnRegistered)
  ON_BN_CLICKED(kButtonId, OnButton)
  ON_BN_CLICKED(kPlainButtonId, OnPlainButton)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// Its own entry for WM_USER + 5 comes before the base class's; the rest of
// the base class's map still applies.
class DerivedWnd : public TestWnd {
 protected:
  // Does not pass the message on to OnUser, so no "user" entry appears when this handler takes it.
  afx_msg LRESULT OnUserAgain(WPARAM, LPARAM) {
    events().push_back("derived user");
    return 5;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, TestWnd)
  ON_MESSAGE(WM_USER + 5, OnUserAgain)
END_MESSAGE_MAP()

// An owner-drawn button that takes its own click notification.
class ReflectingButton : public CButton {
 public:
  bool letParentSee = false;
  // Copies of the structures, since the pointer belongs to the caller. The device context in a
  // copy is only good for comparing after the call.
  std::vector<DRAWITEMSTRUCT> draws;

  void DrawItem(LPDRAWITEMSTRUCT draw) override { draws.push_back(*draw); }

 protected:
  // For a reflected entry of the EX kind, TRUE ends the handling here and FALSE sends the
  // notification on to the parent, hence the negation.
  afx_msg BOOL OnClicked() {
    events().push_back("button clicked");
    return !letParentSee;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingButton, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class AfxWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"Test", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
  }
  // Also runs after a test that has already destroyed the window; the object then has no handle
  // and DestroyWindow simply answers FALSE.
  void TearDown() override {
    window.DestroyWindow();
    wintest::pumpAll();
  }

  TestWnd window;
};

TEST_F(AfxWndTest, MessagesReachTheirMapEntries) {
  window.answer = 42;
  EXPECT_EQ(window.SendMessage(WM_USER + 5, 3, 4), 42);
  EXPECT_EQ(window.SendMessage(kRegistered), 77);
  // MAKELPARAM puts x in the low word and y in the high word. MK_LBUTTON is 1, the last number in
  // "down 7,9 1".
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
  EXPECT_EQ(events(), (std::vector<std::string>{"user 3 4", "registered", "down 7,9 1"}));
}

TEST_F(AfxWndTest, MessagesWithoutEntriesGetTheDefaultProcedure) {
  window.SetWindowText(u"Changed");
  CStringW text;
  window.GetWindowText(text);
  EXPECT_TRUE(text == u"Changed");
  EXPECT_EQ(window.SendMessage(WM_USER + 6), 0);
  EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
  // The window has the common MFC procedure, which finds the object by its handle in the permanent
  // map and then searches that object's message map.
  EXPECT_EQ(GetWindowLongPtrW(window.m_hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
}

TEST_F(AfxWndTest, ADerivedMapComesBeforeItsBaseClasssMap) {
  DerivedWnd derived;
  ASSERT_TRUE(derived.CreateEx(0, nullptr, u"Derived", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  // The base handler would have answered 0, the initial value of `answer`, so 5 shows which entry
  // won.
  EXPECT_EQ(derived.SendMessage(WM_USER + 5), 5);
  // DerivedWnd has no entry for this message, so the search moves on to the map of TestWnd.
  derived.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
  EXPECT_EQ(events(), (std::vector<std::string>{"derived user", "down 1,2 0"}));
}

TEST_F(AfxWndTest, AControlTakesItsReflectedNotificationBeforeItsParent) {
  struct Row {
    const char* name;
    bool letParentSee;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"taken by the button", false, {"button clicked"}},
      {"seen by both", true, {"button clicked", "parent clicked"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The list is shared by the rows, so each one starts empty. The button ends with its row,
    // which frees the id for the next.
    events().clear();
    ReflectingButton button;
    button.letParentSee = row.letParentSee;
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 85, 30), &window, kButtonId));
    // Acts as a press and release. The button notifies its parent, and the parent's side first
    // offers the notification back to the button.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(events(), row.expected);
  }
}

TEST_F(AfxWndTest, APlainControlsNotificationGoesToTheParentsMap) {
  CButton plain;
  ASSERT_TRUE(plain.Create(u"Plain", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 40, 85, 65), &window, kPlainButtonId));
  // CButton has no reflected entry for the click, so the notification goes straight on to the
  // parent's map.
  plain.SendMessage(BM_CLICK);
  EXPECT_EQ(events(), std::vector<std::string>{"parent plain clicked"});
}

TEST_F(AfxWndTest, AnOwnerDrawnButtonDrawsThroughTheReflectedDrawItem) {
  ReflectingButton button;
  ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 85, 30), &window, kButtonId));
  winauto::paintWindows(window.m_hWnd);
  ASSERT_EQ(button.draws.size(), 1u);
  const DRAWITEMSTRUCT& d = button.draws.front();
  EXPECT_EQ(d.CtlType, UINT(ODT_BUTTON));
  EXPECT_EQ(d.CtlID, kButtonId);
  EXPECT_EQ(d.hwndItem, button.m_hWnd);
  EXPECT_EQ(d.itemAction, UINT(ODA_DRAWENTIRE));
  // The item rectangle is in the button's own coordinates: 85 - 5 = 80 wide and 30 - 5 = 25 high.
  EXPECT_EQ(d.rcItem.right, 80);
  EXPECT_EQ(d.rcItem.bottom, 25);
  EXPECT_NE(d.hDC, nullptr);
}

TEST_F(AfxWndTest, PaintingComesThroughTheMessageLoop) {
  window.Invalidate();
  wintest::pumpAll();
  EXPECT_EQ(std::count(events().begin(), events().end(), "paint"), 1);
  wintest::pumpAll();
  EXPECT_EQ(std::count(events().begin(), events().end(), "paint"), 1) << "a painted window is valid again";
}

TEST_F(AfxWndTest, SubclassingAWindowPutsTheMapInFrontOfItsProcedure) {
  // Created by the plain API call, so no CWnd object belongs to it until it is subclassed.
  HWND edit = CreateWindowExW(0, u"Edit", u"abc", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, window.m_hWnd, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  TestWnd wrapper;
  ASSERT_TRUE(wrapper.SubclassWindow(edit));
  wrapper.answer = 9;
  EXPECT_EQ(SendMessageW(edit, WM_USER + 5, 1, 2), 9);
  char16_t text[8]{};
  // The length leaves out the terminator, while the 8 passed in is the buffer size with room for
  // it.
  EXPECT_EQ(GetWindowTextW(edit, text, 8), 3) << "the edit control still answers what the map does not take";
  EXPECT_EQ(std::u16string(text), u"abc");
  // Puts the old procedure back and detaches the object, so the destructor of `wrapper` leaves the
  // edit control alone. The control goes with its parent in TearDown.
  EXPECT_EQ(wrapper.UnsubclassWindow(), edit);
  EXPECT_EQ(SendMessageW(edit, WM_USER + 5, 1, 2), 0);
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
}

TEST_F(AfxWndTest, FromHandleGivesATemporaryObjectForOtherWindows) {
  wintest::TestWindow other(nullptr, WS_POPUP);
  CWnd* temp = CWnd::FromHandle(other.handle());
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, other.handle());
  EXPECT_EQ(CWnd::FromHandle(other.handle()), temp) << "the same object while the window lives";
  // The permanent map holds only objects attached to their windows, and looking there makes no
  // temporary one.
  EXPECT_EQ(CWnd::FromHandlePermanent(other.handle()), nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(AfxWndTest, DestroyingTheWindowDetachesTheObject) {
  // Kept aside because the object's own handle is cleared by the destruction.
  HWND handle = window.m_hWnd;
  EXPECT_TRUE(window.DestroyWindow());
  EXPECT_EQ(window.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
  EXPECT_EQ(events().back(), "post nc destroy");
}

TEST_F(AfxWndTest, DeletingTheObjectDestroysItsWindow) {
  HWND handle = nullptr;
  {
    // The window is destroyed by CWnd's destructor, when the TestWnd part is already gone. The
    // override of PostNcDestroy is not reached then, so the test looks at the handle and not at
    // events().
    TestWnd scoped;
    ASSERT_TRUE(scoped.CreateEx(0, nullptr, u"Scoped", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    handle = scoped.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

}  // namespace
