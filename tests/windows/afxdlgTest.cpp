// MFC dialogs made from the plug-in's dialog template 20: the modeless
// dialog, the modal run with its owner disabled, the ways a run ends (a
// button, Enter, Escape, the close box, an exception) and running again.

#include <afxwin.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "winTestModules.h"
#include "winTestWindow.h"

namespace {

// Runs dialogs made from a template in the plug-in's resources and checks how modal runs start and
// end. The fixture points resource lookup at the plug-in and makes an active owner window. A test
// then installs a modal handler, which is called during DoModal and acts on the dialog. TestDialog
// logs the handlers that ran, while Seen keeps the state observed in the middle of the run.
// Afterwards the tests compare the result, the log and the owner's enabled state.
constexpr UINT kTemplate = 20;
constexpr UINT kApplyId = 1001;
constexpr UINT kThrowId = 1002;

class TestDialog : public CDialog {
 public:
  explicit TestDialog(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  std::vector<std::string> log;
  CButton ok, apply, fail;

  // The buttons are made in code and are children of the dialog. OK carries IDOK and the default
  // style, which is what lets Enter reach OnOK.
  BOOL OnInitDialog() override {
    log.push_back("init");
    ok.Create(u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(10, 10, 80, 34), this, IDOK);
    apply.Create(u"&Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(90, 10, 160, 34), this, kApplyId);
    fail.Create(u"Fail", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(10, 40, 80, 64), this, kThrowId);
    return CDialog::OnInitDialog();
  }
  void OnOK() override {
    log.push_back("ok");
    CDialog::OnOK();
  }
  void OnCancel() override {
    log.push_back("cancel");
    CDialog::OnCancel();
  }

 protected:
  afx_msg void OnApply() {
    log.push_back("apply");
    // 7 differs from IDOK (1) and IDCANCEL (2), so a result of 7 shows that this handler ended the
    // run.
    EndDialog(7);
  }
  // The exception leaves the handler without EndDialog being called, so the run itself has to
  // catch it and end.
  afx_msg void OnFail() { AfxThrowUserException(); }
  DECLARE_MESSAGE_MAP()
};

// OnOK and OnCancel need no entries: CDialog already maps their commands and calls them as virtual
// methods.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
  ON_BN_CLICKED(kApplyId, OnApply)
  ON_BN_CLICKED(kThrowId, OnFail)
END_MESSAGE_MAP()

// What a modal handler saw during a run.
struct Seen {
  // The defaults are the opposite of what a modal run should show, so a handler that never ran
  // fails the test.
  bool ownerEnabled = true;
  bool dialogVisible = false;
  bool dialogActive = false;
  std::vector<HWND> modal;
};

class AfxDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(wintest::pluginModule(), nullptr);
    // Template 20 is in the plug-in and not in the test program, so this must come before any
    // dialog is made.
    AfxSetResourceHandle(wintest::pluginModule());
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    // Made active so that a test can see the activation return to it after a run.
    owner.SetActiveWindow();
  }
  void TearDown() override {
    // Removed first, because the handler may hold references to locals of the finished test. The
    // messages left over are pumped last, once the owner is gone.
    winauto::setModalHandler(nullptr);
    owner.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    wintest::pumpAll();
  }

  // A handler that records what it sees, then does `answer`.
  winauto::ModalHandler recording(Seen& seen, std::function<void(HWND)> answer) {
    // `seen` is held by reference and must outlive the run, while `answer` is copied. The state is
    // recorded before the answer, since the answer may end the run.
    return [this, &seen, answer](HWND window, int call) {
      if (call == 0) {
        seen.ownerEnabled = IsWindowEnabled(owner.m_hWnd) != FALSE;
        seen.dialogVisible = IsWindowVisible(window) != FALSE;
        seen.dialogActive = GetActiveWindow() == window;
        seen.modal = winauto::modalWindows();
        answer(window);
      }
    };
  }

  CWnd owner;
};

TEST_F(AfxDlgTest, AModelessDialogIsMadeFromTemplate20) {
  TestDialog dialog(&owner);
  ASSERT_TRUE(dialog.Create(kTemplate, &owner));
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(dialog.m_hWnd, info));
  EXPECT_EQ(info.className, "#32770");
  EXPECT_EQ(info.text, "Dialog");
  EXPECT_EQ(info.style & (WS_CAPTION | DS_SETFONT), DWORD(WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(info.exStyle & WS_EX_CONTROLPARENT, DWORD(WS_EX_CONTROLPARENT));
  EXPECT_FALSE(info.visible);
  EXPECT_EQ(info.owner, owner.m_hWnd);
  EXPECT_EQ(dialog.log, std::vector<std::string>{"init"});
  // 100 by 100 dialog units of its Tahoma 9 point font make the client area.
  CRect units(0, 0, 100, 100);
  ASSERT_TRUE(MapDialogRect(dialog.m_hWnd, units));
  CRect client;
  dialog.GetClientRect(client);
  EXPECT_EQ(client, units);
  EXPECT_GT(units.Width(), 100);
  CFont* font = dialog.GetFont();
  ASSERT_NE(font, nullptr);
  LOGFONTW log{};
  font->GetLogFont(&log);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"Tahoma");
  // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels; the minus sign means character
  // height rather than cell height.
  EXPECT_EQ(log.lfHeight, -12);
  EXPECT_EQ(dialog.GetDlgItem(kApplyId)->SendMessage(WM_GETFONT), 0)
      << "controls made in OnInitDialog keep their own font";
}

TEST_F(AfxDlgTest, AModalRunDisablesTheOwnerUntilAButtonEndsIt) {
  Seen seen;
  winauto::setModalHandler(recording(seen, [](HWND window) { EXPECT_TRUE(winauto::pressButton(window, "Apply")); }));
  TestDialog dialog(&owner);
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_TRUE(seen.dialogVisible);
  EXPECT_TRUE(seen.dialogActive);
  ASSERT_EQ(seen.modal.size(), 1u);
  EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", "apply"}));
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(GetActiveWindow(), owner.m_hWnd) << "the owner is active again";
  EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window made for the run is gone";
  // The handle was noted during the run, because the dialog object has dropped its own by now.
  EXPECT_FALSE(IsWindow(seen.modal.front()));
  EXPECT_TRUE(winauto::modalWindows().empty());
}

TEST_F(AfxDlgTest, TheDialogKeysEndTheRunThroughOkAndCancel) {
  struct Row {
    const char* name;
    std::function<void(HWND)> answer;
    INT_PTR result;
    std::string handler;
  };
  // Enter and the OK button must both pass through OnOK, Escape and the close box through
  // OnCancel. The close box is posted, not sent, so the modal loop picks it up from the queue.
  const Row rows[] = {
      {"Enter", [](HWND w) { winauto::pressDefault(w); }, IDOK, "ok"},
      {"Escape", [](HWND) { winauto::pressKey(VK_ESCAPE); }, IDCANCEL, "cancel"},
      {"close box", [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL, "cancel"},
      {"the OK button", [](HWND w) { winauto::pressButton(w, "OK"); }, IDOK, "ok"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Seen seen;
    winauto::setModalHandler(recording(seen, row.answer));
    TestDialog dialog(&owner);
    EXPECT_EQ(dialog.DoModal(), row.result);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"init", row.handler}));
    EXPECT_TRUE(owner.IsWindowEnabled());
  }
}

TEST_F(AfxDlgTest, AModelessDialogRunsModallyAgainAndAgain) {
  TestDialog dialog(&owner);
  // With the window already made, DoModal uses it and only hides it at the end, so it can run
  // again.
  ASSERT_TRUE(dialog.Create(kTemplate, &owner));
  winauto::setModalHandler(winauto::modalAnswer("Apply"));
  EXPECT_EQ(dialog.DoModal(), 7);
  EXPECT_EQ(dialog.DoModal(), 7) << "the second run starts with the loop's flag set again";
  EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "a dialog made before the run stays";
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "apply"), 2);
}

TEST_F(AfxDlgTest, AnExceptionInTheRunEndsItWithMinusOne) {
  winauto::setModalHandler([](HWND window, int call) {
    if (call == 0) winauto::pressButton(window, "Fail");
  });
  TestDialog dialog(&owner);
  // -1 marks a run that ended without a result from EndDialog. The clean-up must still happen: the
  // owner enabled, the modal list empty and no mouse capture left.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled()) << "the owner is enabled again";
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(AfxDlgTest, ADialogOwnedByTheDesktopDisablesNothing) {
  CWnd* desktop = CWnd::GetDesktopWindow();
  bool ownerEnabled = false;
  winauto::setModalHandler([&](HWND window, int call) {
    if (call) return;
    // Checks the fixture's window as well as the desktop, since neither may be disabled when the
    // desktop is the owner.
    ownerEnabled = IsWindowEnabled(owner.m_hWnd) && IsWindowEnabled(desktop->m_hWnd);
    winauto::pressDefault(window);
  });
  TestDialog dialog(desktop);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(ownerEnabled);
}

// An idle modal loop sends WM_ENTERIDLE to the dialog's owner. The owner here is a window that
// logs its messages, and DS_NOIDLEMSG must silence the loop.
TEST_F(AfxDlgTest, TheModalLoopTellsItsOwnerWhenItIsIdleUnlessTheDialogSaysNot) {
  struct Row {
    const char* name;
    DWORD style;
    bool told;
  };
  const Row rows[] = {{"plain", 0, true}, {"DS_NOIDLEMSG", DS_NOIDLEMSG, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wintest::TestWindow recorder(nullptr, WS_POPUP | WS_VISIBLE, u"recorder");
    // Drops what the recorder received while it was being made and in the row before.
    wintest::clearLog();
    TestDialog dialog(CWnd::FromHandle(recorder.handle()));
    ASSERT_TRUE(dialog.Create(kTemplate, CWnd::FromHandle(recorder.handle())));
    // Added after creation, so the run has to look at the window's current style and not at the
    // template's.
    dialog.ModifyStyle(0, row.style);
    winauto::setModalHandler(winauto::modalAnswer("Apply"));
    EXPECT_EQ(dialog.DoModal(), 7);
    bool told = false;
    for (const wintest::Received& r : wintest::logged())
      if (r.message == WM_ENTERIDLE) {
        told = true;
        EXPECT_EQ(r.window, recorder.handle());
        EXPECT_EQ(r.wParam, WPARAM(MSGF_DIALOGBOX));
        EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(dialog.m_hWnd));
      }
    EXPECT_EQ(told, row.told);
    // The run leaves a window made by Create in place, so it is destroyed here, before its owner
    // goes.
    dialog.DestroyWindow();
  }
}

TEST_F(AfxDlgTest, ADialogDestroyedInItsRunEndsTheRun) {
  winauto::setModalHandler([](HWND window, int call) {
    // Destroying the window bypasses EndDialog, so there is no result to return and the run gives
    // -1. The owner must be enabled again all the same.
    if (call == 0) DestroyWindow(window);
  });
  TestDialog dialog(&owner);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(AfxDlgTest, AMissingTemplateMakesNoDialog) {
  TestDialog dialog(&owner);
  EXPECT_FALSE(dialog.Create(4242, &owner));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  // This dialog has no window yet, so DoModal has to load the template itself; when that fails it
  // returns -1 and must not leave the owner disabled.
  CDialog missing(4242, &owner);
  EXPECT_EQ(missing.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

}  // namespace
