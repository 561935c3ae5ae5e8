// The shared tooltip window: made once with the first peer, a pop-up of the
// host's main window that never takes the activation, painting its widget's
// text; deleted with the user-interface layer's shutdown.

#include "WinMfcTooltip.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>
#include <string>

#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnpuiBasePlugin.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::tooltipWindow;
using qdn::pui::WinMfcTooltip;
using qdntest::ContentWindow;
using qdntest::TestWidget;

class WinMfcTooltipTest : public qdntest::UIToolkitTest {
 protected:
  // Shows the widget's tooltip as the pointer would.
  void hover(TestWidget& widget) {
    ASSERT_TRUE(winauto::mouseMove(widget.platformWidget()->GetSafeHwnd(), 10, 8));
    pump();
    advance(1000);
  }
};

TEST_F(WinMfcTooltipTest, TheWindowIsOnePopupOfTheHostWindowMadeWithTheFirstPeer) {
  ContentWindow content(300, 200);
  TestWidget first(Rect(10, 20, 80, 21), "A"), second(Rect(10, 60, 80, 21), "B");
  content.window()->addWidget(&first);
  ASSERT_NE(tooltipWindow, nullptr);
  WinMfcTooltip* made = tooltipWindow;
  content.window()->addWidget(&second);
  EXPECT_EQ(tooltipWindow, made);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(tooltipWindow->GetSafeHwnd(), info));
  EXPECT_EQ(info.style, static_cast<DWORD>(WS_POPUP));
  EXPECT_EQ(info.owner, vhost::Application::instance().mainWindow());
  EXPECT_EQ(info.text, "");
  EXPECT_FALSE(info.visible);
}

TEST_F(WinMfcTooltipTest, ItPaintsTheTextInsideAFrame) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  button.setTooltip("Saves the document");
  content.window()->addWidget(&button);
  hover(button);
  HWND tip = tooltipWindow->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(tip));
  winauto::paintWindows(tip);
  RECT client{};
  ::GetClientRect(tip, &client);
  EXPECT_EQ(winauto::windowPixel(tip, 0, 0) & 0xFFFFFF, 0x3F3F3Fu);   // the frame
  EXPECT_EQ(winauto::windowPixel(tip, 2, 2) & 0xFFFFFF, 0xF1F2F8u);   // the background
  // Some of the text's ink inside the padding.
  const qdntest::WindowPicture picture(tip);
  int ink = 0;
  for (int y = 4; y < client.bottom - 4; ++y)
    for (int x = 6; x < client.right - 6; ++x)
      if ((picture.at(x, y) & 0xFF) < 0xA0) ++ink;
  EXPECT_GT(ink, 20);
  const std::string png = qdntest::screenshotFile("tooltip.png");
  EXPECT_TRUE(winauto::saveWindowPng(tip, png));
}

// Regression: the tooltip window kept a destroyed widget and painted its
// text on the next repaint.
TEST_F(WinMfcTooltipTest, AWidgetDestroyedWhileItsTooltipShowsTakesItAway) {
  ContentWindow content(300, 200);
  auto button = std::make_unique<TestWidget>(Rect(10, 20, 80, 21), "OK");
  button->setTooltip("Saves the document");
  content.window()->addWidget(button.get());
  hover(*button);
  HWND tip = tooltipWindow->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(tip));
  button.reset();
  EXPECT_EQ(tooltipWindow->widget(), nullptr);
  EXPECT_FALSE(::IsWindowVisible(tip));
  ::ShowWindow(tip, SW_SHOWNOACTIVATE);
  winauto::paintWindows(tip);  // paints the background alone
  EXPECT_EQ(winauto::windowPixel(tip, 4, 4) & 0xFFFFFF, 0xF1F2F8u);
}

TEST_F(WinMfcTooltipTest, ItPaintsOnlyItsBackgroundWithoutAWidget) {
  WinMfcTooltip tip(CWnd::FromHandle(vhost::Application::instance().mainWindow()));
  ASSERT_TRUE(tip.Create(WinMfcTooltip::kTemplateId, CWnd::FromHandle(vhost::Application::instance().mainWindow())));
  tip.ShowWindow(SW_SHOWNOACTIVATE);
  winauto::paintWindows(tip.GetSafeHwnd());
  EXPECT_EQ(winauto::windowPixel(tip.GetSafeHwnd(), 10, 10) & 0xFFFFFF, 0xF1F2F8u);
  tip.DestroyWindow();
}

TEST_F(WinMfcTooltipTest, TheUserInterfaceLayersShutdownDeletesIt) {
  {
    ContentWindow content(300, 200);
    TestWidget button(Rect(10, 20, 80, 21), "OK");
    content.window()->addWidget(&button);
  }
  ASSERT_NE(tooltipWindow, nullptr);
  HWND tip = tooltipWindow->GetSafeHwnd();
  ASSERT_EQ(plugin->shutdown(), 0);
  EXPECT_EQ(tooltipWindow, nullptr);
  EXPECT_FALSE(::IsWindow(tip));
}

}  // namespace
