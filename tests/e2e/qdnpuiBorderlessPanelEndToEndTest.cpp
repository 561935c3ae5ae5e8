// Borderless pop-ups end to end: the test product's label linked to a host
// panel, in a panel-kind window of the simulated host, driven by the Windows
// layer's automation with the host's clock advanced. The label opens and
// closes its pop-up, a press elsewhere closes it, the mirrors forward what
// the user does to the real plug-in's widgets, and pre-shutdown and tool
// changes take the pop-ups down.

#include <AITool.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <string>
#include <vector>

#include "qdnTestProduct.h"
#include "qdnTestPluginWindows.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMessages.h"
#include "vhToolbox.h"

namespace {

using Events = std::vector<std::string>;

class BorderlessEndToEndTest : public qdntest::ProductFormTest {
 protected:
  BorderlessEndToEndTest() : ProductFormTest(kVTPMenuBorderless | kVTPMenuTool, "borderless") {}

  static void advance(uint64_t ms) { vhost::Loop::instance().advance(ms); }
  // Sends ("AI Tool", selector) for the product's tool.
  void sendTool(const char* selector) {
    AIToolHandle tool = nullptr;
    for (const auto& entry : vhost::Toolbox::instance().tools())
      if (entry.title == "Vorlane Test Tool") tool = entry.handle;
    ASSERT_NE(tool, nullptr);
    vhost::ToolRecord record(tool, AIRealPoint{0, 0});
    host().send(kCallerAITool, selector, &record.record().d);
  }

  static HWND mainWindow() { return vhost::Application::instance().mainWindow(); }
  // The form's label "More" in the panel-kind window.
  static HWND showPanel() {
    choose("Test Borderless Panel");
    return winauto::findControl(mainWindow(), "Button", "More");
  }
  // The shown pop-up: the top-level window holding the mirror "Check".
  static HWND popup() {
    for (HWND window : winauto::listWindows()) {
      if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(window)) continue;
      if (winauto::findControl(window, "Button", "Check")) return window;
    }
    return nullptr;
  }
  void clickOn(HWND window) {
    winauto::click(window);
    pump();
  }
};

TEST_F(BorderlessEndToEndTest, TheLabelOpensItsPopupBelowItAndAClickOrAPressElsewhereClosesIt) {
  start();
  const HWND more = showPanel();
  ASSERT_NE(more, nullptr);
  clickOn(more);
  HWND shown = popup();
  ASSERT_NE(shown, nullptr);
  RECT label{};
  RECT outer{};
  ::GetWindowRect(more, &label);
  ::GetWindowRect(shown, &outer);
  EXPECT_EQ(outer.left, label.left);
  EXPECT_EQ(outer.top, label.top + 21);
  EXPECT_EQ(outer.right - outer.left, 226);
  EXPECT_EQ(outer.bottom - outer.top, 136);
  advance(1000);
  clickOn(more);
  EXPECT_EQ(popup(), nullptr) << "a second click closes it";

  advance(1000);
  clickOn(more);
  ASSERT_NE(popup(), nullptr);
  // A press on the form's view (the label's parent) above the pop-up closes it.
  const HWND view = ::GetParent(more);
  winauto::mouseDown(view, 200, 5);
  winauto::mouseUp(view, 200, 5);
  pump();
  EXPECT_EQ(popup(), nullptr);
  stop();
}

TEST_F(BorderlessEndToEndTest, MirrorsReachThePluginsWidgetsAndShowWhatTheirCallbacksLeft) {
  start();
  const HWND more = showPanel();
  ASSERT_NE(more, nullptr);
  clickOn(more);
  const HWND shown = popup();
  ASSERT_NE(shown, nullptr);
  taken();
  clickOn(winauto::findControl(shown, "Button", "Check"));
  clickOn(winauto::findControl(shown, "Button", "Two"));
  const HWND go = winauto::findControl(shown, "Button", "Go");
  clickOn(go);
  EXPECT_FALSE(::IsWindowEnabled(go)) << "the callback disabled the source";
  EXPECT_EQ(taken(), (Events{"borderless check 1", "borderless radio Two 1", "borderless go"}));
  const HWND field = winauto::findControl(shown, "Edit");
  ASSERT_NE(field, nullptr);
  ::SetActiveWindow(shown);
  ::SetFocus(field);
  ::SendMessageW(field, EM_SETSEL, 4, 4);
  winauto::typeText("s");
  pump();
  EXPECT_EQ(taken(), (Events{"borderless text changing texts"}));
  stop();
}

TEST_F(BorderlessEndToEndTest, AToolSelectionAndPreShutdownTakeThePopupDown) {
  start();
  const HWND more = showPanel();
  ASSERT_NE(more, nullptr);
  clickOn(more);
  ASSERT_NE(popup(), nullptr);
  sendTool(kSelectorAISelectTool);
  EXPECT_EQ(popup(), nullptr);
  advance(1000);
  clickOn(more);
  ASSERT_NE(popup(), nullptr);
  sendTool(kSelectorAIDeselectTool);
  EXPECT_EQ(popup(), nullptr);
  advance(1000);
  clickOn(more);
  const HWND shown = popup();
  ASSERT_NE(shown, nullptr);
  preShutdown();
  EXPECT_FALSE(::IsWindow(shown)) << "deleted with its window";
  shutdown();
}

}  // namespace
