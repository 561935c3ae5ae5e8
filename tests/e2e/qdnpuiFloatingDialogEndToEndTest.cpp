// The floating dialog end to end: the test product shows the deferred-alert
// window's layout from a menu command in the simulated host; automation
// presses its close box and its OK button, moves the activation to and
// from it, and the host switches its theme while it is shown. Pictures at
// UI scales 1 and 2 in both themes, and after a theme change.

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class FloatingDialogEndToEndTest : public qdntest::PluginWindows {
 protected:
  FloatingDialogEndToEndTest() : PluginWindows(kVTPMenuFloating) {}

  // Shows the deferred-alert window; answers it.
  HWND showAlerts() {
    choose("Test Deferred Alerts");
    return winauto::findWindow("#32770", "Vorlane");
  }
  static Events floatingEvents() { return TestProduct::eventsStartingWith("floating"); }
};

TEST_F(FloatingDialogEndToEndTest, TheCloseBoxRunsTheCallbackOnceInAHostContextAndShowShowsItAgain) {
  int contexts = -1;
  start();
  TestProduct::setEventListener([&contexts](const std::string& event) {
    if (event == "floating closed") contexts = vhost::Application::instance().openContexts();
  });
  HWND dialog = showAlerts();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(::IsWindowVisible(dialog));
  HWND view = winauto::findControl(dialog, "Edit");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(winauto::pressCloseBox(dialog));
  pump();
  EXPECT_EQ(TestProduct::eventsStartingWith("floating closed"), Events{"floating closed"});
  EXPECT_GE(contexts, 1) << "inside a host application context";
  EXPECT_FALSE(::IsWindowVisible(dialog));
  EXPECT_TRUE(::IsWindow(view)) << "the widgets stay";
  EXPECT_EQ(showAlerts(), dialog);
  EXPECT_TRUE(::IsWindowVisible(dialog));
  // The OK button hides it through its window.
  ASSERT_TRUE(winauto::click(winauto::findControl(dialog, "Button", "OK")));
  pump();
  EXPECT_FALSE(::IsWindowVisible(dialog));
  stop();
}

TEST_F(FloatingDialogEndToEndTest, ActivationMovingToAndFromTheShownDialogRunsItsCallbacks) {
  start();
  HWND main = vhost::Application::instance().mainWindow();
  HWND dialog = showAlerts();
  ASSERT_NE(dialog, nullptr);
  ::SetActiveWindow(main);
  TestProduct::reset();
  TestProduct::setMenus(kVTPMenuFloating);
  ::SetActiveWindow(dialog);
  ::SetActiveWindow(main);
  EXPECT_EQ(floatingEvents(), (Events{"floating activated", "floating deactivated"}));
  // Hidden, it hears nothing.
  ::ShowWindow(dialog, SW_HIDE);
  ::SetActiveWindow(dialog);
  ::SetActiveWindow(main);
  EXPECT_EQ(floatingEvents(), (Events{"floating activated", "floating deactivated"}));
  stop();
}

TEST_F(FloatingDialogEndToEndTest, AThemeChangeReThemesModalThenFloatingDialogs) {
  TestProduct::setStartupLog(true);
  start();
  HWND dialog = showAlerts();
  ASSERT_NE(dialog, nullptr);
  const std::filesystem::path folder = screenshots();
  EXPECT_EQ(vhost::Application::instance().changeTheme(false), 1);
  pump();
  winauto::paintWindows(dialog);
  EXPECT_TRUE(winauto::saveWindowPng(dialog, (folder / "deferred-alerts-after-theme-change.png").string()));
  const Events log = TestProduct::eventsStartingWith("log: Adjusting brightness");
  EXPECT_EQ(log, (Events{"log: Adjusting brightness of all control bars",
                         "log: Adjusting brightness of all modal dialogs",
                         "log: Adjusting brightness of all floating dialogs",
                         "log: Adjusting brightness of all panels",
                         "log: Adjusting brightness of all borderless panels"}));
  stop();
  // After shutdown the dialog is gone; a theme change reaches nothing.
  EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(FloatingDialogEndToEndTest, PicturesOfTheDeferredAlertLayoutAtUIScales1And2InBothThemes) {
  const std::filesystem::path folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string name = "deferred-alerts-scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(name);
      reload(scale, dark);
      start();
      HWND dialog = showAlerts();
      ASSERT_NE(dialog, nullptr);
      RECT client{};
      ::GetClientRect(dialog, &client);
      EXPECT_EQ(client.right, static_cast<LONG>(330 * scale));
      EXPECT_EQ(client.bottom, static_cast<LONG>(192 * scale));
      winauto::paintWindows(dialog);
      const std::string file = (folder / (name + ".png")).string();
      EXPECT_TRUE(winauto::saveWindowPng(dialog, file));
      EXPECT_TRUE(std::filesystem::exists(file));
      stop();
    }
  }
}

}  // namespace
