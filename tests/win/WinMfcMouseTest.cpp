// How peers report the mouse: modifier bits, moves that changed nothing
// dropped, the pointer's coming in recorded, the mouse-over flag.

#include "WinMfcMouse.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include "qdnTestWidgets.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Rect;
using qdntest::ContentWindow;
using qdntest::TestWidget;

// Feeds simulated mouse input to peers and checks what reaches the widget. The modifier bits are
// computed directly from message flags and the Alt key's state. Moves go through a real peer,
// whose TestWidget counts the reports and keeps the last point and modifiers. The reporter is also
// called by hand with nothing to report to.
class WinMfcMouseTest : public qdntest::UIToolkitTest {};

TEST_F(WinMfcMouseTest, ModifierBitsComeFromTheMessageAndTheAltKey) {
  struct Row {
    UINT flags;
    bool alt;
    int32_t bits;
  };
  // Shift is 1, Alt 2 and Control 4, so the last row gives 7; its left button flag adds no bit.
  for (const Row& row : {Row{0, false, 0}, Row{MK_SHIFT, false, 1}, Row{MK_CONTROL, false, 4}, Row{0, true, 2},
                         Row{MK_SHIFT | MK_CONTROL | MK_LBUTTON, true, 7}}) {
    SCOPED_TRACE(row.flags);
    winauto::setKeyDown(VK_MENU, row.alt);
    EXPECT_EQ(qdn::pui::mouseModifiers(row.flags), row.bits);
  }
  // Lets go of Alt, which the last row left down.
  winauto::setKeyDown(VK_MENU, false);
}

TEST_F(WinMfcMouseTest, MovesAreReportedOnceThePointerIsInAndOnlyWhenTheyChangedSomething) {
  setUIScale(2.0);
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);
  HWND peer = button.platformWidget()->GetSafeHwnd();

  ASSERT_TRUE(winauto::mouseMove(peer, 10, 8));  // coming in: recorded, not reported
  pump();
  EXPECT_EQ(button.moves, 0);
  EXPECT_TRUE(button.isMouseOver());
  // At scale 2 the pixel (10, 8) is the point (5, 4).
  EXPECT_EQ(button.currentPoint().x, 5);
  EXPECT_EQ(button.currentPoint().y, 4);

  ASSERT_TRUE(winauto::mouseMove(peer, 12, 8));
  pump();
  EXPECT_EQ(button.moves, 1);
  EXPECT_EQ(button.currentPoint().x, 6);

  // The same place again: nothing.
  ::SendMessageW(peer, WM_MOUSEMOVE, 0, MAKELPARAM(12, 8));
  EXPECT_EQ(button.moves, 1);
  // The same place with Shift: a change.
  ::SendMessageW(peer, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(12, 8));
  EXPECT_EQ(button.moves, 2);
  EXPECT_EQ(button.lastModifiers(), 1);

  ASSERT_TRUE(winauto::mouseMove(content.view(), 250, 150));  // leaving
  pump();
  EXPECT_FALSE(button.isMouseOver());
}

TEST_F(WinMfcMouseTest, AReporterWithoutAWidgetInAWindowDoesNothing) {
  qdn::pui::__WinMfcMouseReporter reporter;
  TestWidget detached(Rect(0, 0, 10, 10), "");
  CWnd window;
  // One call has no widget, the other a widget never added to a window; neither may mark the
  // pointer as inside.
  reporter.mouseMove(&window, nullptr, 0, CPoint(1, 1));
  reporter.mouseMove(&window, &detached, 0, CPoint(1, 1));
  EXPECT_FALSE(reporter.isInside());
  EXPECT_FALSE(detached.isMouseOver());
}

}  // namespace
