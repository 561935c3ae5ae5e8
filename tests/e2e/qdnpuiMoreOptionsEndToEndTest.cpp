// A form that lays itself out again from its own button, end to end: the
// test product's "More Options" dialog in the simulated host, made by the
// real test plug-in. The user clicks "More options" twice; each click
// removes every widget of the dialog, the button included, and adds them
// back with one more check box. Pictures before and after each click.

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"

namespace {
namespace qdnpuiMoreOptionsEndToEndTest {

using Events = std::vector<std::string>;

class MoreOptionsEndToEndTest : public qdntest::ProductFormTest {
 protected:
  MoreOptionsEndToEndTest() : ProductFormTest(kVTPMenuFloating, "more options") {}

  static HWND button(HWND dialog, const std::string& text) { return winauto::findControl(dialog, "Button", text); }
  static void picture(HWND dialog, const std::string& name) {
    winauto::paintWindows(dialog);
    const std::string file = (screenshots() / (name + ".png")).string();
    EXPECT_TRUE(winauto::saveWindowPng(dialog, file));
  }
};

TEST_F(MoreOptionsEndToEndTest, TheButtonThatLaysItsFormOutAgainIsClickedTwice) {
  start();
  choose("Test More Options");
  const HWND dialog = winauto::findWindow("#32770", "More Options");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(::IsWindowVisible(dialog));
  picture(dialog, "more-options-before");
  const char* const added[] = {"Whole words", "Hidden layers"};
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE("click " + std::to_string(click));
    const HWND pressed = button(dialog, "More options");
    ASSERT_NE(pressed, nullptr);
    ASSERT_TRUE(winauto::click(pressed));
    pump();
    EXPECT_EQ(taken(), Events{"more options " + std::to_string(click)});
    EXPECT_FALSE(::IsWindow(pressed)) << "the button's first control went with the layout";
    EXPECT_EQ(winauto::findControls(dialog, "Button", "More options").size(), 1u);
    for (int option = 0; option < click; ++option) {
      const HWND box = button(dialog, added[option]);
      ASSERT_NE(box, nullptr) << added[option];
      EXPECT_TRUE(::IsWindowVisible(box));
    }
    EXPECT_NE(button(dialog, "Match case"), nullptr);
    EXPECT_NE(winauto::findControl(dialog, "Edit", "overset"), nullptr);
    picture(dialog, "more-options-after-click-" + std::to_string(click));
  }
  // The button laid out last still answers the user.
  ASSERT_TRUE(winauto::click(button(dialog, "More options")));
  pump();
  EXPECT_EQ(taken(), Events{"more options 3"});
  stop();
  EXPECT_FALSE(::IsWindow(dialog));
}

}  // namespace qdnpuiMoreOptionsEndToEndTest
}  // namespace
