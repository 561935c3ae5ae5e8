// The dialog manager: dialogs made from template resources, the dialog keys
// (Tab, Enter, Escape), the default dialog procedure and the modal dialog
// box answered by the automation.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winTestModules.h"
#include "winTestWindow.h"

namespace {
namespace dialogsTest {

// Each test gets a fresh modeless form from the fixture, and the form's procedure records what it
// is sent in the shared gSeen. Keyboard tests queue input with pressKey or typeText, then drain
// the message queue themselves through IsDialogMessageW, which turns dialog keys into focus moves
// and commands. The modal tests call DialogBoxParamW, which returns only once the dialog has
// ended, so a handler set beforehand has to answer it from inside that call. Those dialogs share
// formProc and gSeen with the fixture's form, and gSeen.endWith decides whether a command ends
// them.
constexpr int kForm = 7002;

// What the dialog procedure saw.
struct Seen {
  LPARAM initParam = 0;
  HWND initFocus = nullptr;
  std::vector<int> commands;  // the ids of commands (BN_CLICKED)
  // -2 means "not set", so a test cannot use it as a dialog result.
  INT_PTR endWith = -2;        // ends the dialog on its first command when set
};
Seen gSeen;

INT_PTR CALLBACK formProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      gSeen.initParam = lParam;
      gSeen.initFocus = reinterpret_cast<HWND>(wParam);
      // TRUE lets the dialog manager give the focus to the control named in wParam; the template
      // test relies on this when it checks GetFocus().
      return TRUE;
    case WM_COMMAND:
      // BN_CLICKED is 0, so the commands made from Enter and Escape pass this check as well as
      // real clicks.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;  // the fields' notifications
      gSeen.commands.push_back(LOWORD(wParam));
      // With endWith at 42, OK ends the dialog with 42 and Cancel with -5, so the result tells
      // which command ended it. At -2 both are only recorded and the dialog stays open.
      if (gSeen.endWith != -2 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        EndDialog(dialog, LOWORD(wParam) == IDOK ? gSeen.endWith : -5);
      return TRUE;
    default:
      return FALSE;
  }
}

std::string textOf(HWND window) {
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  return info.text;
}

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before the dialog is made: WM_INITDIALOG arrives during CreateDialogParamW, and a
    // later reset would wipe what it recorded.
    gSeen = Seen{};
    dialog = CreateDialogParamW(wintest::testModule(), MAKEINTRESOURCEW(kForm), nullptr, formProc, 1234);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
  }
  void TearDown() override {
    // The handlers capture locals of the test by reference, so none may outlive it.
    winauto::setModalHandler(nullptr);
    // A test may have destroyed the dialog already.
    if (IsWindow(dialog)) DestroyWindow(dialog);
    wintest::pumpAll();
  }

  HWND item(int id) const { return GetDlgItem(dialog, id); }

  HWND dialog = nullptr;
};

TEST_F(DialogsTest, TheTemplateMakesTheDialogAndItsControls) {
  EXPECT_EQ(textOf(dialog), "Form");
  EXPECT_EQ(gSeen.initParam, 1234);
  EXPECT_EQ(gSeen.initFocus, item(101)) << "WM_INITDIALOG names the first tab stop";
  struct Row {
    int id;
    const char* className;
    const char* text;
  };
  const Row rows[] = {{100, "Static", "&Name:"}, {101, "Edit", "first"},   {102, "Edit", "disabled"},
                      {104, "Button", "Remember, please"}, {IDOK, "Button", "OK"}, {IDCANCEL, "Button", "Cancel"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    winauto::WindowInfo info;
    ASSERT_TRUE(winauto::windowInfo(item(row.id), info));
    EXPECT_EQ(info.className, row.className);
    EXPECT_EQ(info.text, row.text);
    EXPECT_EQ(info.parent, dialog);
    EXPECT_EQ(SendMessageW(item(row.id), WM_GETFONT, 0, 0), SendMessageW(dialog, WM_GETFONT, 0, 0))
        << "controls of the template get the dialog's font";
  }
  // Dialog units: the OK button is 50 by 14 units at (46, 70); position and
  // size are each mapped.
  RECT units{46, 70, 50, 14};
  // Width and height go in as right and bottom. Mapping the edges 46 and 96 and subtracting could
  // differ by a pixel through rounding.
  ASSERT_TRUE(MapDialogRect(dialog, &units));
  RECT ok{};
  GetWindowRect(item(IDOK), &ok);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&ok), 2);
  EXPECT_EQ(ok.left, units.left);
  EXPECT_EQ(ok.top, units.top);
  EXPECT_EQ(ok.right - ok.left, units.right);
  EXPECT_EQ(ok.bottom - ok.top, units.bottom);
  EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_EQ(GetFocus(), item(101));
}

TEST_F(DialogsTest, TabMovesThroughTheEnabledTabStopsAndWraps) {
  std::vector<int> visited;
  MSG msg{};
  // Five presses from 101 reach 103, 104, OK and Cancel, then wrap to 101.
  for (int k = 0; k < 5; ++k) {
    winauto::pressKey(VK_TAB);
    // The queue is emptied after each key so that the focus is read once the key has taken effect.
    // A message IsDialogMessageW has handled must not be dispatched again.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
    visited.push_back(GetDlgCtrlID(GetFocus()));
  }
  EXPECT_EQ(visited, (std::vector<int>{103, 104, IDOK, IDCANCEL, 101})) << "the disabled field is skipped";
  EXPECT_EQ(GetNextDlgTabItem(dialog, item(101), TRUE), item(IDCANCEL));
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), item(101));
}

TEST_F(DialogsTest, EnterAndEscapeBecomeTheDialogsCommands) {
  struct Row {
    int key;
    HWND focus;
    int command;
  };
  const Row rows[] = {{VK_RETURN, item(101), IDOK},
                      {VK_ESCAPE, item(101), IDCANCEL},
                      {VK_RETURN, item(IDCANCEL), IDCANCEL}};  // a focused push button is pressed
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // Commands pile up across rows; cleared, the comparison below also catches a key that yields
    // two commands.
    gSeen.commands.clear();
    SetFocus(row.focus);
    winauto::pressKey(row.key);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
    EXPECT_EQ(gSeen.commands, std::vector<int>{row.command});
  }
}

TEST_F(DialogsTest, TheDialogKeysAreNotTypedIntoFields) {
  SetFocus(item(101));
  // Puts the caret behind the five letters of "first" with nothing selected, as typing would
  // replace a selection.
  SendMessageW(item(101), EM_SETSEL, 5, 5);
  winauto::typeText("!\t");
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
  EXPECT_EQ(textOf(item(101)), "first!");
  EXPECT_EQ(GetFocus(), item(103));
}

TEST_F(DialogsTest, TheCloseBoxIsCancel) {
  // formProc returns FALSE for WM_CLOSE, so the default dialog procedure handles it and sends
  // IDCANCEL. With endWith unset, that command ends nothing.
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(gSeen.commands, std::vector<int>{IDCANCEL});
  EXPECT_TRUE(IsWindow(dialog)) << "the dialog procedure decides";
}

TEST_F(DialogsTest, AModalDialogBoxDisablesItsOwnerAndAnswersEndDialog) {
  wintest::TestWindow owner(nullptr, WS_POPUP | WS_VISIBLE, u"Owner");
  bool ownerEnabled = true;
  winauto::setModalHandler([&](HWND window, int call) {
    // Sampled on the first call, while the box is up, because the owner is enabled again by the
    // time DialogBoxParamW returns. Starting from true, the flag also fails the test if the
    // handler never runs.
    if (call == 0) ownerEnabled = IsWindowEnabled(owner.handle()) != FALSE;
    winauto::modalAnswer("OK")(window, call);
  });
  gSeen.endWith = 42;
  EXPECT_EQ(DialogBoxParamW(wintest::testModule(), MAKEINTRESOURCEW(kForm), owner.handle(), formProc, 0), 42);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner.handle()));
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(GetActiveWindow(), owner.handle());
}

TEST_F(DialogsTest, AnswersFallBackToEnterAndEscape) {
  // A dialog whose OK does not end it: the answer's next tries are Enter,
  // which does not either, then Escape.
  gSeen.endWith = -2;
  int calls = 0;
  winauto::ModalHandler answer = winauto::modalAnswer("No such button");
  winauto::setModalHandler([&](HWND window, int call) {
    ++calls;
    // Calls count from 0, so this is the third. Setting 9 tells the keys apart: Enter would now
    // return 9, Escape returns -5.
    if (call == 2) gSeen.endWith = 9;  // Escape ends it now (with -5)
    answer(window, call);
  });
  EXPECT_EQ(DialogBoxParamW(wintest::testModule(), MAKEINTRESOURCEW(kForm), nullptr, formProc, 0), -5);
  EXPECT_EQ(calls, 3);
}

// A dialog deletes the font it made from its template when it goes, and
// only that one: a font its owner set with WM_SETFONT stays the owner's.
TEST_F(DialogsTest, ADialogDeletesOnlyTheFontItMade) {
  const HGDIOBJ made = reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  // Without this check the later test for type 0 would also pass for a handle that never was a
  // font.
  ASSERT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_FONT)) << "the template asks for a font";
  const HFONT set = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  ASSERT_NE(set, nullptr);
  SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(set), FALSE);
  EXPECT_EQ(SendMessageW(dialog, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(set));
  ASSERT_TRUE(DestroyWindow(dialog));
  EXPECT_EQ(GetObjectType(made), 0u) << "the template's font goes with the dialog";
  EXPECT_EQ(GetObjectType(set), static_cast<DWORD>(OBJ_FONT)) << "the owner's font stays";
  // The test made this font, so it deletes it, after the dialog that used it is gone.
  EXPECT_TRUE(DeleteObject(set));
}

TEST_F(DialogsTest, ABadTemplateMakesNoDialog) {
  struct Row {
    HMODULE module;
    int id;
  };
  // The last row pairs an id that works in the test module with a null module, so the lookup must
  // depend on the module too.
  const Row rows[] = {{wintest::testModule(), 4711}, {wintest::testModule(), 7003}, {nullptr, kForm}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(CreateDialogParamW(row.module, MAKEINTRESOURCEW(row.id), nullptr, formProc, 0), nullptr);
    // Failure is -1 here, not 0 or null, which keeps it apart from a dialog that ended with 0.
    EXPECT_EQ(DialogBoxParamW(row.module, MAKEINTRESOURCEW(row.id), nullptr, formProc, 0), -1);
  }
  EXPECT_FALSE(EndDialog(nullptr, 1));
}

}  // namespace dialogsTest
}  // namespace
