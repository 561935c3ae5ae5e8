// The host panel end to end: the test product's help panel layout in the
// simulated host, made by the real test plug-in. The user shows and hides
// it, resizes it, opens its flyout and chooses an item, and presses its
// buttons; the product's callbacks record what they saw. Pictures of the
// panel at UI scales 1 and 2 in both themes. A panel that the product
// forgets when the user closes it, made again by the same menu item.

#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhHost.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {

using qdntest::TestProduct;
using vhost::Panels;
using Events = std::vector<std::string>;

class PanelEndToEndTest : public qdntest::PluginWindows {
 protected:
  PanelEndToEndTest() : PluginWindows(kVTPMenuHelpPanel) {}

  AIPanelRef openHelpPanel() {
    choose("Test Help Panel");
    return Panels::instance().named("Vorlane Help");
  }
  Events taken() {
    return PluginWindows::taken([](const std::string& e) { return e.rfind("help", 0) == 0; });
  }
  static SIZE clientSize(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
};

TEST_F(PanelEndToEndTest, TheHelpPanelIsMadeWithItsIconsLimitsPlaceAndFlyout) {
  start();
  AIPanelRef panel = openHelpPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((Events{"help panel made", "help panel shown 600 x 800"}), taken());
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), panel->lightIcons);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), panel->darkIcons);
  EXPECT_EQ(panel->minimum.width, 600);
  EXPECT_EQ(panel->maximum.width, 6000);
  EXPECT_EQ(panel->maximum.height, 3000);
  EXPECT_TRUE(panel->resizable);
  RECT outer{};
  ::GetWindowRect(panel->frame, &outer);
  EXPECT_EQ(outer.left, 230);
  EXPECT_EQ(outer.top, 230);
  EXPECT_EQ(outer.right - outer.left, 602) << "a border of one pixel each side";
  EXPECT_EQ(outer.bottom - outer.top, 830) << "the title tab";
  ASSERT_NE(panel->flyout, nullptr);
  ASSERT_EQ(panel->flyout->items.size(), 3u);
  EXPECT_EQ(panel->flyout->items[0].text, "Documentation");
  EXPECT_TRUE(panel->flyout->items[1].separator);
  EXPECT_EQ(panel->flyout->items[1].number, 2u);
  EXPECT_EQ(panel->flyout->items[2].text, "Support");
  for (const char* text : {"<", "Home", ">", "Open in browser", "Close"})
    EXPECT_NE(winauto::findControl(panel->content, "Button", text), nullptr) << text;
  stop();
  EXPECT_TRUE(Panels::instance().all().empty()) << "the product's shutdown destroyed it";
  EXPECT_EQ(Panels::instance().liveMenus(), 0u);
}

TEST_F(PanelEndToEndTest, TheUserShowsHidesResizesAndUsesTheFlyout) {
  start();
  AIPanelRef panel = openHelpPanel();
  ASSERT_NE(panel, nullptr);
  taken();
  auto& app = vhost::Application::instance();
  const int contexts = app.contextsPushed();
  ASSERT_TRUE(Panels::instance().userShow(panel, false));
  EXPECT_EQ((Events{"help panel hidden"}), taken());
  ASSERT_TRUE(Panels::instance().userShow(panel, true));
  EXPECT_EQ((Events{"help panel shown 600 x 800"}), taken());
  EXPECT_EQ(app.contextsPushed(), contexts + 2) << "each callback ran inside a host context";

  ASSERT_TRUE(Panels::instance().userResize(panel, AIPanelSize{700, 900}));
  EXPECT_EQ((Events{"help panel resized 700 x 900"}), taken());
  const HWND view = ::GetWindow(panel->content, GW_CHILD);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(clientSize(view).cx, 700);
  EXPECT_EQ(clientSize(view).cy, 900);

  ASSERT_TRUE(Panels::instance().userChooseFlyoutItem(panel, "Support"));
  EXPECT_EQ((Events{"help flyout opening", "help flyout 2 Support"}), taken());
  EXPECT_FALSE(Panels::instance().userChooseFlyoutItem(panel, "-")) << "a separator cannot be chosen";
  EXPECT_EQ((Events{"help flyout opening"}), taken());

  ASSERT_TRUE(winauto::click(winauto::findControl(panel->content, "Button", "Home")));
  pump();
  EXPECT_EQ((Events{"help button Home"}), taken());
  ASSERT_TRUE(winauto::click(winauto::findControl(panel->content, "Button", "Close")));
  pump();
  EXPECT_EQ((Events{"help button Close", "help panel hidden"}), taken());
  EXPECT_EQ(vhost::Host::instance().callCount(kAIPanelSuite, kAIPanelSuiteVersion, 3), 3u)
      << "shown once, hidden with two requests";
  stop();
}

// "Test Passing Panel" lets go of its panel's last handle in the panel's
// own hide callback. The user closes the panel: it leaves the screen, the
// callback goes on to record, and the host's panel goes once the callback
// has returned. The same menu item then makes a new panel, which works as
// the first did. Pictures of the first panel and of the second.
TEST_F(PanelEndToEndTest, APanelForgottenWhenTheUserClosesItIsMadeAgainByItsMenuItem) {
  const std::filesystem::path folder = screenshots();
  start();
  auto passing = [this] {
    return PluginWindows::taken([](const std::string& e) { return e.rfind("passing", 0) == 0; });
  };
  choose("Test Passing Panel");
  AIPanelRef first = Panels::instance().named("Vorlane Passing");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((Events{"passing panel made 1", "passing panel shown 1"}), passing());
  winauto::paintWindows(first->frame);
  EXPECT_TRUE(winauto::saveWindowPng(first->frame, (folder / "passing-panel-first.png").string()));
  const HWND firstFrame = first->frame;

  ASSERT_TRUE(Panels::instance().userShow(first, false));
  EXPECT_EQ((Events{"passing panel hidden 1"}), passing()) << "the callback went on after letting the panel go";
  EXPECT_FALSE(::IsWindowVisible(firstFrame));
  vhost::Loop::instance().advance(1000);
  EXPECT_EQ(Panels::instance().named("Vorlane Passing"), nullptr) << "the host's panel went after the callback";
  EXPECT_EQ(Panels::instance().find(first), nullptr);

  choose("Test Passing Panel");
  AIPanelRef second = Panels::instance().named("Vorlane Passing");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((Events{"passing panel made 2", "passing panel shown 2"}), passing());
  EXPECT_TRUE(Panels::instance().isShown(second));
  EXPECT_NE(winauto::findControl(second->content, "Button", "Note"), nullptr);
  winauto::paintWindows(second->frame);
  EXPECT_TRUE(winauto::saveWindowPng(second->frame, (folder / "passing-panel-second.png").string()));
  ASSERT_TRUE(Panels::instance().userShow(second, false));
  EXPECT_EQ((Events{"passing panel hidden 2"}), passing());
  vhost::Loop::instance().advance(1000);
  EXPECT_EQ(Panels::instance().named("Vorlane Passing"), nullptr);
  stop();
  EXPECT_TRUE(Panels::instance().all().empty());
}

TEST_F(PanelEndToEndTest, PicturesOfTheHelpPanelAtTwoScalesInBothThemes) {
  const std::filesystem::path folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      ASSERT_TRUE(reloadPlugin(kVTPMenuHelpPanel, scale, dark));
      start();
      AIPanelRef panel = openHelpPanel();
      ASSERT_NE(panel, nullptr);
      RECT outer{};
      ::GetWindowRect(panel->frame, &outer);
      EXPECT_EQ(outer.right - outer.left, static_cast<LONG>(602 * scale));
      winauto::paintWindows(panel->frame);
      const std::string file = (folder / ("help-panel-" + look + ".png")).string();
      EXPECT_TRUE(winauto::saveWindowPng(panel->frame, file));
      EXPECT_TRUE(std::filesystem::exists(file));
      stop();
    }
  }
}

}  // namespace
