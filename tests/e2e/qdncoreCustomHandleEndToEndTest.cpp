// Custom widgets made through the UI API's handles, end to end: the test
// product's "Custom Handle" panel in the simulated host, made by the real
// test plug-in. The user moves, presses, drags and drops; the product's
// callbacks record the points and last action they read through the
// handle. Pictures of the drawing (every primitive through the handle) at
// UI scales 1 and 2 in both themes.

#include <gtest/gtest.h>
#include <winauto.h>

#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {

using Events = std::vector<std::string>;
using vhost::Panels;

class CustomHandleEndToEndTest : public qdntest::ProductFormTest {
 protected:
  CustomHandleEndToEndTest() : ProductFormTest(kVTPMenuCustomHandle, "handle custom") {}

  AIPanelRef open() {
    choose("Test Custom Handle");
    return Panels::instance().named("Custom Handle");
  }
  // The panel's custom widget whose window text is `text`.
  static HWND widget(AIPanelRef panel, const std::string& text) {
    for (HWND window : winauto::findControls(panel->content, "AfxWnd")) {
      winauto::WindowInfo info;
      if (winauto::windowInfo(window, info) && info.text == text) return window;
    }
    return nullptr;
  }
  static uint32_t pixel(HWND window, int x, int y) { return winauto::windowPixel(window, x, y) & 0xFFFFFF; }
  // The shown pop-up of "h-popup": the top-level window holding the mirror
  // of the label "Popped".
  static HWND popup() {
    for (HWND window : winauto::listWindows()) {
      if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(window)) continue;
      if (winauto::findControl(window, "Button", "Popped")) return window;
    }
    return nullptr;
  }
  static void advance(uint64_t ms) { vhost::Loop::instance().advance(ms); }
  static void clickOn(HWND window) {
    ASSERT_TRUE(winauto::click(window));
    pump();
  }
};

TEST_F(CustomHandleEndToEndTest, TheMouseReachesTheHandlesCallbacksWithItsPointsAndLastAction) {
  reload(2.0, true);
  start();
  AIPanelRef panel = open();
  ASSERT_NE(panel, nullptr);
  const HWND canvas = widget(panel, "h-canvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(winauto::mouseMove(canvas, 20, 20));
  ASSERT_TRUE(winauto::mouseMove(canvas, 40, 30));
  ASSERT_TRUE(winauto::mouseDown(canvas, 40, 30));
  ASSERT_TRUE(winauto::mouseMove(canvas, 60, 50));
  ASSERT_TRUE(winauto::mouseUp(canvas, 60, 50));
  pump();
  ASSERT_TRUE(winauto::mouseMove(panel->content, 500, 500));
  pump();
  const Events expected = {"handle custom enter 10,10 a0", "handle custom move 20,15 a0",
                           "handle custom down 20,15 a0",  "handle custom drag 30,25 a2",
                           "handle custom up 30,25 a2",    "handle custom leave 30,25 a2"};
  EXPECT_EQ(taken(), expected);
  vhost::Loop::instance().advance(1000);
  ASSERT_TRUE(winauto::click(canvas, 100, 100));
  pump();
  const Events click = taken();
  ASSERT_GE(click.size(), 2u);
  EXPECT_EQ(click.back(), "handle custom up 50,50 a1") << "a press and release without a move";
  stop();
}

TEST_F(CustomHandleEndToEndTest, TheCanvasIsDraggedOntoTheWell) {
  start();
  AIPanelRef panel = open();
  ASSERT_NE(panel, nullptr);
  const HWND canvas = widget(panel, "h-canvas");
  const HWND well = widget(panel, "h-well");
  ASSERT_TRUE(canvas && well);
  RECT from{}, to{};
  ::GetWindowRect(canvas, &from);
  ::GetWindowRect(well, &to);
  ASSERT_TRUE(winauto::mouseDown(canvas, 30, 30));
  pump();
  POINT target{to.left + 20 - from.left, to.top + 10 - from.top};
  ASSERT_TRUE(winauto::mouseMove(canvas, 40, 40));
  ASSERT_TRUE(winauto::mouseMove(canvas, target.x, target.y));
  ASSERT_TRUE(winauto::mouseUp(canvas, target.x, target.y));
  pump();
  Events drops;
  for (const std::string& e : taken())
    if (e.rfind("handle custom drop", 0) == 0) drops.push_back(e);
  EXPECT_EQ(drops, (Events{"handle custom drop Dragged 20,10"}));
  stop();
}

// The product's "h-popup" calls showPopupPanel(4, 40) from its mouse-up
// callback: the pop-up takes the linked panel's size plus 6 points each
// way and sits at the widget's screen rectangle plus (4, 40 + 8) points; a
// second click hides it, and a click just after it hid on losing the
// activation leaves it hidden.
TEST_F(CustomHandleEndToEndTest, AClickPopsTheLinkedPanelUpBelowTheWidgetAndASecondHidesIt) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    reload(scale, true);
    start();
    AIPanelRef panel = open();
    ASSERT_NE(panel, nullptr);
    const HWND opener = widget(panel, "h-popup");
    ASSERT_NE(opener, nullptr);
    clickOn(opener);
    const HWND shown = popup();
    ASSERT_NE(shown, nullptr);
    RECT place{}, outer{};
    ::GetWindowRect(opener, &place);
    ::GetWindowRect(shown, &outer);
    const int s = static_cast<int>(scale);
    EXPECT_EQ(outer.left, place.left + 4 * s);
    EXPECT_EQ(outer.top, place.top + 48 * s) << "below the widget at every scale";
    EXPECT_EQ(outer.right - outer.left, 126 * s);
    EXPECT_EQ(outer.bottom - outer.top, 66 * s);
    advance(1000);
    clickOn(opener);
    EXPECT_EQ(popup(), nullptr) << "a second click hides it";

    advance(1000);
    clickOn(opener);
    ASSERT_EQ(popup(), shown);
    ::SetActiveWindow(shown);
    ::SetActiveWindow(::GetAncestor(opener, GA_ROOT));
    advance(60);
    ASSERT_EQ(popup(), nullptr) << "losing the activation hides it";
    advance(100);
    clickOn(opener);
    EXPECT_EQ(popup(), nullptr) << "within 0.2 s of hiding";
    advance(1000);
    clickOn(opener);
    EXPECT_EQ(popup(), shown) << "later it opens again";
    stop();
  }
}

TEST_F(CustomHandleEndToEndTest, PicturesOfTheDrawingAtUIScales1And2InBothThemes) {
  const auto folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      reload(scale, dark);
      start();
      AIPanelRef panel = open();
      ASSERT_NE(panel, nullptr);
      const HWND canvas = widget(panel, "h-canvas");
      ASSERT_NE(canvas, nullptr);
      const HWND view = ::GetWindow(panel->content, GW_CHILD);
      winauto::paintWindows(view);
      const int s = static_cast<int>(scale);
      EXPECT_EQ(pixel(canvas, 20 * s, 20 * s), 0x194CE5u) << "the filled blue rectangle";
      EXPECT_EQ(pixel(canvas, 30 * s, 40 * s), 0xE51919u) << "the red line";
      EXPECT_TRUE(winauto::saveWindowPng(view, (folder / ("custom-handle-" + look + ".png")).string()));
      stop();
    }
  }
}

}  // namespace
