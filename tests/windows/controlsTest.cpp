// The standard controls: buttons of every kind and their notifications,
// edit fields (typing, selection, the clipboard, notifications) and static
// text, driven through the automation API.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// The notifications (WM_COMMAND) the parent got: (control id, code).
std::vector<std::pair<int, int>> notifications() {
  std::vector<std::pair<int, int>> out;
  for (const wintest::Received& r : wintest::logged())
    if (r.message == WM_COMMAND) out.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
  return out;
}

std::string textOf(HWND window) {
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  return info.text;
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetActiveWindow(parent.handle());
    wintest::pumpAll();
    wintest::clearLog();
  }
  void TearDown() override { wintest::pumpAll(); }

  HWND make(const char16_t* className, const char16_t* text, DWORD style, int id, int x, int y, int w = 80, int h = 24) {
    HWND h0 = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent.handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    wintest::pumpAll();
    wintest::clearLog();
    return h0;
  }

  TestWindow parent{nullptr, WS_POPUP | WS_VISIBLE, u"parent"};
};

TEST_F(ControlsTest, AClickedButtonTellsItsParent) {
  HWND button = make(u"Button", u"Go", BS_PUSHBUTTON | BS_NOTIFY, 11, 10, 10);
  winauto::click(button);
  wintest::pumpAll();
  EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{11, BN_SETFOCUS}, {11, BN_CLICKED}}));
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(GetCapture(), nullptr) << "the release gives the capture back";
}

TEST_F(ControlsTest, APressReleasedOutsideIsNoClick) {
  HWND button = make(u"Button", u"Go", BS_PUSHBUTTON, 11, 10, 10);
  winauto::mouseDown(button, 5, 5);
  wintest::pumpAll();
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  EXPECT_EQ(GetCapture(), button);
  winauto::mouseUp(parent.handle(), 200, 150);
  wintest::pumpAll();
  EXPECT_TRUE(notifications().empty());
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(ControlsTest, CheckBoxesAndRadioButtonsKeepTheirState) {
  HWND box = make(u"Button", u"Box", BS_AUTOCHECKBOX, 21, 10, 10, 120, 20);
  HWND one = make(u"Button", u"One", BS_AUTORADIOBUTTON, 22, 10, 40, 120, 20);
  HWND two = make(u"Button", u"Two", BS_AUTORADIOBUTTON, 23, 10, 70, 120, 20);
  winauto::click(box);
  winauto::click(one);
  wintest::pumpAll();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_CHECKED);
  winauto::click(box);
  winauto::click(two);
  wintest::pumpAll();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "one radio button of a group is on";
  EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent.handle(), 23), UINT(BST_CHECKED));
}

TEST_F(ControlsTest, AnOwnerDrawnButtonAsksItsParentToDraw) {
  HWND button = make(u"Button", u"", BS_OWNERDRAW, 31, 10, 10, 60, 30);
  EnableWindow(button, FALSE);
  winauto::paintWindows(parent.handle());
  const auto log = wintest::logged();
  const auto draw = std::find_if(log.begin(), log.end(), [](const wintest::Received& r) { return r.message == WM_DRAWITEM; });
  ASSERT_NE(draw, log.end());
  EXPECT_EQ(draw->window, parent.handle());
  EXPECT_EQ(draw->wParam, WPARAM(31));
  // Not a push button to the dialog manager: Enter on it runs the dialog's
  // default command.
  EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON));
}

TEST_F(ControlsTest, ATypedFieldReportsEveryChange) {
  HWND edit = make(u"Edit", u"", ES_AUTOHSCROLL, 41, 10, 10, 150, 22);
  SetFocus(edit);
  winauto::typeText("Vor");
  winauto::pressKey(VK_BACK);
  winauto::typeText("x");
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(textOf(edit), "Vox");
  int changes = 0;
  for (const auto& n : notifications()) changes += n == std::make_pair(41, int(EN_CHANGE));
  EXPECT_EQ(changes, 5);
  DWORD start = 9, end = 9;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 3u);
}

TEST_F(ControlsTest, SettingTheTextIsAChangeToo) {
  HWND edit = make(u"Edit", u"", 0, 42, 10, 10, 150, 22);
  SetWindowTextW(edit, u"program");
  EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{42, EN_UPDATE}, {42, EN_CHANGE}}));
  EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);
}

TEST_F(ControlsTest, SelectionsAreClippedAndReplaced) {
  HWND edit = make(u"Edit", u"Spring sale", 0, 43, 10, 10, 150, 22);
  struct Row {
    int start, end;
    DWORD wantStart, wantEnd;
  };
  const Row rows[] = {{0, -1, 0, 11}, {7, 4, 7, 4}, {3, 99, 3, 11}, {-1, 0, 11, 11}};
  for (const Row& row : rows) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(row.start), row.end);
    DWORD a = 0, b = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    // EM_GETSEL answers the ends in order.
    EXPECT_EQ(std::min(a, b), std::min(row.wantStart, row.wantEnd)) << row.start << "," << row.end;
    EXPECT_EQ(std::max(a, b), std::max(row.wantStart, row.wantEnd)) << row.start << "," << row.end;
  }
  SendMessageW(edit, EM_SETSEL, 0, 6);
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"Summer"));
  EXPECT_EQ(textOf(edit), "Summer sale");
}

TEST_F(ControlsTest, ReadOnlyFieldsAndLimitsRefuseTyping) {
  HWND field = make(u"Edit", u"fixed", ES_READONLY, 44, 10, 10, 150, 22);
  HWND limited = make(u"Edit", u"", 0, 45, 10, 40, 150, 22);
  SendMessageW(limited, EM_LIMITTEXT, 3, 0);
  for (HWND h : {field, limited}) {
    SetFocus(h);
    winauto::typeText("abcd");
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  EXPECT_EQ(textOf(field), "fixed");
  EXPECT_EQ(textOf(limited), "abc");
  EXPECT_EQ(SendMessageW(field, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS));
}

TEST_F(ControlsTest, FieldsCutAndPasteThroughTheClipboard) {
  HWND edit = make(u"Edit", u"one two", 0, 46, 10, 10, 150, 22);
  SendMessageW(edit, EM_SETSEL, 4, 7);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(winauto::clipboardText(), "two");
  EXPECT_EQ(textOf(edit), "one ");
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(textOf(edit), "twoone ");
}

TEST_F(ControlsTest, StaticTextNotifiesOnlyWhenAskedTo) {
  HWND plain = make(u"Static", u"plain", SS_LEFT, 51, 10, 10);
  HWND notifying = make(u"Static", u"link", SS_LEFT | SS_NOTIFY, 52, 10, 40);
  SendMessageW(plain, WM_LBUTTONUP, 0, 0);
  SendMessageW(notifying, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{52, STN_CLICKED}}));
  EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));
}

}  // namespace
