// The modal dialog's peer: its modal run (owner disabled and enabled again,
// the window hidden and kept for the next run), the text pre-selected at
// the start of a run, and Enter and Escape ending the run whatever the
// standard buttons do.

#include "WinMfcModalDialog.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <string>
#include <vector>

#include "qdnTestWidgets.h"
#include "qdnpuiButton.h"
#include "qdnpuiModalDialog.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::ModalDialog;
using qdn::pui::Widget;
using qdntest::CountingCallback;
using qdntest::TestWidget;

class WinMfcModalDialogTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    UIToolkitTest::TearDown();
  }

  // Shows the dialog; `during` runs once it is up, then the dialog is
  // dismissed (the test widgets' peers take every key themselves).
  static void runWith(ModalDialog& dialog, std::function<void(HWND)> during) {
    winauto::setModalHandler([&dialog, during](HWND window, int call) {
      if (call != 0) return;
      if (during) during(window);
      dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }
};

TEST_F(WinMfcModalDialogTest, TheRunDisablesTheOwnerHidesTheWindowAtTheEndAndKeepsIt) {
  ModalDialog dialog("Run", Size(200, 80));
  HWND window = dialog.peer()->GetSafeHwnd();
  HWND owner = vhost::Application::instance().mainWindow();
  bool ownerEnabled = true, visible = false;
  std::vector<HWND> modal;
  runWith(dialog, [&](HWND w) {
    ownerEnabled = ::IsWindowEnabled(owner);
    visible = ::IsWindowVisible(w);
    modal = winauto::modalWindows();
  });
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(visible);
  ASSERT_EQ(modal.size(), 1u);
  EXPECT_EQ(modal[0], window);
  EXPECT_TRUE(::IsWindowEnabled(owner));
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_FALSE(::IsWindowVisible(window));
  EXPECT_TRUE(dialog.peer()->m_nFlags & WF_CONTINUEMODAL) << "ready for the next run";
}

TEST_F(WinMfcModalDialogTest, TheFirstEnabledTextFieldOrComboBoxGetsTheFocus) {
  struct Row {
    const char* name;
    std::vector<std::pair<int32_t, bool>> widgets;  // type, enabled
    int focused;                                    // index, -1 none of them
  };
  const std::vector<Row> rows = {
      {"a disabled text field, then an enabled combo box", {{Widget::kTextField, false}, {Widget::kComboBox, true}}, 1},
      {"an enabled text field first", {{Widget::kButton, true}, {Widget::kTextField, true}, {Widget::kComboBox, true}}, 1},
      {"no text field or combo box", {{Widget::kButton, true}, {Widget::kLabel, true}}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ModalDialog dialog("Focus", Size(300, 200));
    std::vector<std::unique_ptr<TestWidget>> widgets;
    double y = 10;
    for (const auto& [type, enabled] : row.widgets) {
      widgets.push_back(std::make_unique<TestWidget>(Rect(10, y, 80, 21), "Text", type));
      widgets.back()->setEnabled(enabled);
      dialog.addWidget(widgets.back().get());
      y += 30;
    }
    HWND focus = nullptr;
    ::SetFocus(nullptr);
    runWith(dialog, [&](HWND) { focus = ::GetFocus(); });
    for (size_t i = 0; i < widgets.size(); ++i) {
      const bool expected = static_cast<int>(i) == row.focused;
      EXPECT_EQ(focus == widgets[i]->platformWidget()->GetSafeHwnd(), expected) << "widget " << i;
    }
  }
}

// Without the host's window the dialog has no owner: the run then disables
// nothing, and the host's window is left as it was.
TEST_F(WinMfcModalDialogTest, ADialogWithoutAnOwnerDisablesNothing) {
  host().failFunction("AI Context Suite", 10, 0, qdntest::kRefused);
  ModalDialog dialog("Alone", Size(200, 80));
  host().clearFailures();
  ASSERT_NE(dialog.peer(), nullptr);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(dialog.peer()->GetSafeHwnd(), info));
  EXPECT_EQ(info.owner, nullptr);
  HWND hostWindow = vhost::Application::instance().mainWindow();
  bool hostEnabled = false;
  runWith(dialog, [&](HWND) { hostEnabled = ::IsWindowEnabled(hostWindow); });
  EXPECT_TRUE(hostEnabled);
  EXPECT_TRUE(::IsWindowEnabled(hostWindow));
  EXPECT_FALSE(dialog.isShown());
}

// A default button that does not dismiss keeps its own press from ending
// the run, but Enter still ends it through the dialog's OK command.
TEST_F(WinMfcModalDialogTest, EnterEndsTheRunThroughOKEvenWhenTheDefaultButtonDoesNotDismiss) {
  int calls = 0;
  ModalDialog dialog("Enter", Size(300, 108),
                     ModalDialog::ButtonOptions(true, false, "Apply", new qdntest::FunctionCallback([&] { ++calls; })),
                     ModalDialog::ButtonOptions());
  winauto::setModalHandler([](HWND window, int call) {
    if (call == 0) winauto::pressDefault(window);
  });
  dialog.show();
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(dialog.peer()->m_nModalResult, IDOK);
  EXPECT_FALSE(dialog.isShown());
}

}  // namespace
