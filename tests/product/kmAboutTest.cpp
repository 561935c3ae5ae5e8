// The About box and the help panel in the host: the user line, the layout
// of the help panel, the addresses handed to the browser, the pictures, and
// the About objects through the phases.
#include "kmAbout.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "qdnpuiWidget.h"
#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhNotifiers.h"
#include "vorlPlugin.h"
#include "vorlProductHost.h"
#include "WinMfcTooltip.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class AboutInHost : public vorltest::ProductInHost {
 protected:
  void TearDown() override {
    ProductInHost::TearDown();
    app.setUserOrganization("Host Organization");
    app.setUIScale(1.0);
    app.setDarkTheme(true);
  }
  // The help panel's widget showing `text`; null when there is none.
  static const qdn::core::Widget* helpWidget(const std::string& text) {
    for (const auto& widget : vorl::gAbout->helpPanel().widgets())
      if (widget->text() == text) return widget.get();
    return nullptr;
  }
  // Chooses "About Kelmore Plugins>Vorlane..."; `inside` runs in the box
  // while it is up, which is then ended with Enter.
  void chooseAbout(std::function<void(HWND)> inside = nullptr) {
    winauto::setModalHandler([inside](HWND window, int call) {
      if (call == 0 && inside) inside(window);
      winauto::pressDefault(window);
    });
    AIMenuItemHandle item = nullptr;
    std::string problem;
    ASSERT_TRUE(vhost::Menus::instance().pick("About About Kelmore Plugins", "Vorlane...", item, problem)) << problem;
    vhost::Menus::instance().go(item);
    winauto::setModalHandler(nullptr);
  }
  static std::vector<std::string> itemKeys() {
    std::vector<std::string> keys;
    for (AIMenuItemHandle item : vhost::Menus::instance().items()) keys.push_back(item->key);
    return keys;
  }

  vhost::Application& app = vhost::Application::instance();
};

TEST_F(AboutInHost, TheUserLineNamesTheOrganisationOnlyWhenThereIsOne) {
  struct Case {
    std::string organization;
    std::string line;
  };
  for (const Case& c : {Case{"Kelmore Press", "Ann Reader - Kelmore Press"}, Case{"", "Ann Reader"}}) {
    SCOPED_TRACE(c.organization);
    app.setUserName("Ann Reader");
    app.setUserOrganization(c.organization);
    launch();
    bool shown = false;
    chooseAbout([&](HWND box) {
      shown = true;
      EXPECT_NE(winauto::findControl(box, "", c.line), nullptr);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(vorl::gAbout->userText(), c.line);
    ASSERT_TRUE(quit());
  }
  app.setUserName("Host User");
}

TEST_F(AboutInHost, TheHelpPanelsLayoutFollowsItsSize) {
  struct Case {
    double width, height;
    double close, openInBrowser, viewHeight;
  };
  launch();
  qdn::core::Panel panel(vorl::gAbout->helpPanel());
  for (const Case& c : {Case{336, 200, 250, 144, 164}, Case{600, 800, 514, 276, 764}}) {
    SCOPED_TRACE(c.width);
    panel.setSize(qdn::core::Size(c.width, c.height));
    vhost::Loop::instance().advance(100);
    vorl::gAbout->layoutHelpPanel();
    ASSERT_EQ(panel.frame().size.width, c.width);
    ASSERT_EQ(panel.frame().size.height, c.height);
    const qdn::core::Rect view = vorl::gAbout->helpView().frame();
    EXPECT_EQ(view.origin.x, 0);
    EXPECT_EQ(view.origin.y, 0);
    EXPECT_EQ(view.size.width, c.width);
    EXPECT_EQ(view.size.height, c.viewHeight);
    ASSERT_NE(helpWidget("Close"), nullptr);
    EXPECT_EQ(helpWidget("Close")->frame().origin.x, c.close);
    EXPECT_EQ(helpWidget("Open in browser")->frame().origin.x, c.openInBrowser);
    for (const char* text : {"<", "Home", ">", "Open in browser", "Close"})
      EXPECT_EQ(helpWidget(text)->frame().origin.y, c.height - 30) << text;
    EXPECT_EQ(helpWidget("<")->frame().origin.x, 6);
    EXPECT_EQ(helpWidget("Home")->frame().origin.x, 32);
    EXPECT_EQ(helpWidget(">")->frame().origin.x, 118);
  }
}

// The texts of the visible controls in the shown help panel; empty while
// it does not show.
Lines helpPanelShows() {
  Lines texts;
  const std::vector<HWND> frames = winauto::findWindows("VorlaneHostPanel", "Vorlane Help");
  if (frames.size() != 1 || !::IsWindowVisible(frames.front())) return texts;
  for (HWND control : winauto::findControls(frames.front(), "Button")) {
    winauto::WindowInfo info;
    if (winauto::windowInfo(control, info) && ::IsWindowVisible(control)) texts.push_back(info.text);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The help panel made in part at start-up, where Windows would not make its
// view or its buttons, or give a control its text: shown from the About
// box's "Documentation", it shows whole on its page. When Windows still
// refuses at that showing, the showing fails whole and is told, and the
// next one shows it whole.
TEST_F(AboutInHost, AHelpPanelMadeInPartShowsWholeOrIsToldAndShowsWholeNextTime) {
  struct Row {
    const char* function;
    // Whether the panel stands in part after the start-up (its showing
    // then fails while the refusal holds).
    bool inPart;
  };
  const Lines whole{"<", ">", "Close", "Home", "Open in browser"};
  const std::string page = km::documentationPage();
  for (const Row& row : {Row{"CWnd::CreateEx", true}, Row{"CButton::Create", true}, Row{"SetWindowTextW", false}}) {
    for (bool refusedAtShowing : {false, true}) {
      SCOPED_TRACE(std::string(row.function) + (refusedAtShowing ? ", refused at the showing too" : ""));
      ASSERT_TRUE(winauto::refuseCall(row.function, winauto::RefusalMode::EveryCall));
      launch();
      winauto::clearRefusals();
      winauto::clearDebugOutput();
      bool pressed = false;
      chooseAbout([&](HWND box) {
        if (refusedAtShowing) winauto::refuseCall(row.function, winauto::RefusalMode::EveryCall);
        pressed = winauto::pressButton(box, "Documentation");
      });
      winauto::clearRefusals();
      EXPECT_TRUE(pressed);
      if (refusedAtShowing && row.inPart) {
        EXPECT_EQ(helpPanelShows(), Lines{}) << "nothing showed in part";
        EXPECT_EQ(winauto::debugOutput(), Lines{"General plugin error: 1163412304\n"});
        winauto::clearDebugOutput();
        chooseAbout([&](HWND box) { pressed = winauto::pressButton(box, "Documentation"); });
      }
      EXPECT_EQ(helpPanelShows(), whole);
      EXPECT_EQ(vorl::gAbout->helpView().currentURL(), page);
      EXPECT_EQ(winauto::debugOutput(), Lines{});
      ASSERT_TRUE(quit());
    }
  }
}

// The user rests the pointer on "Documentation" or "Support" and clicks it
// within the second: the box goes, the help panel opens, and the button's
// tooltip does not show beside it a second later.
TEST_F(AboutInHost, AButtonClickedBeforeItsTooltipShowedLeavesNoTooltipBesideTheHelpPanel) {
  const Lines whole{"<", ">", "Close", "Home", "Open in browser"};
  for (const char* button : {"Documentation", "Support"}) {
    SCOPED_TRACE(button);
    launch();
    bool clicked = false;
    chooseAbout([&](HWND box) {
      const HWND control = winauto::findControl(box, "Button", button);
      ASSERT_NE(control, nullptr);
      ASSERT_TRUE(winauto::mouseMove(control, 10, 8));
      vhost::Loop::instance().pump();
      vhost::Loop::instance().advance(500);
      clicked = winauto::click(control, 10, 8);
      vhost::Loop::instance().pump();
    });
    EXPECT_TRUE(clicked);
    EXPECT_EQ(helpPanelShows(), whole);
    for (int i = 0; i < 4; ++i) {
      vhost::Loop::instance().advance(1000);
      const HWND tip = qdn::pui::tooltipWindow ? qdn::pui::tooltipWindow->GetSafeHwnd() : nullptr;
      EXPECT_FALSE(tip && ::IsWindowVisible(tip)) << "a tooltip beside the help panel after " << i + 1 << " s";
    }
    ASSERT_TRUE(quit());
  }
}

// Only web addresses go to the default browser: a page may navigate to a
// file, a script or another program's scheme.
TEST(AboutAddresses, OnlyWebAddressesAreHandedToTheBrowser) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"https://www.kelmore.example/support/", true},
      {"HTTP://www.kelmore.example/", true},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"javascript:alert(1)", false},
      {"ms-settings:privacy", false},
      {"about:blank", false},
      {"", false},
      {"www.kelmore.example/https:", false},
  };
  for (const Case& c : cases) EXPECT_EQ(km::isWebAddress(c.url), c.web) << c.url;
  EXPECT_EQ(km::homePage(), "https://www.kelmore.example");
  EXPECT_EQ(km::documentationPage(), "https://www.kelmore.example/documentation/vorlane-documentation/");
}

TEST_F(AboutInHost, PicturesOfTheAboutBoxAndTheHelpPanelAtUIScales1And2InBothThemes) {
  const fs::path pictures = qdntest::screenshots();
  for (int scale : {1, 2}) {
    for (bool dark : {true, false}) {
      SCOPED_TRACE(scale);
      app.setUIScale(scale);
      app.setDarkTheme(dark);
      launch();
      const std::string suffix = "-scale" + std::to_string(scale) + (dark ? "" : "-light") + ".png";
      chooseAbout([&](HWND box) {
        winauto::paintWindows(box);
        EXPECT_TRUE(winauto::saveWindowPng(box, (pictures / ("vorlane-about" + suffix)).string()));
      });
      qdn::core::Panel panel(vorl::gAbout->helpPanel());
      panel.show();
      vhost::Loop::instance().advance(100);
      const std::vector<HWND> frames = winauto::findWindows("VorlaneHostPanel", "Vorlane Help");
      ASSERT_EQ(frames.size(), 1u);
      HWND frame = frames.front();
      winauto::paintWindows(frame);
      EXPECT_TRUE(winauto::saveWindowPng(frame, (pictures / ("vorlane-help" + suffix)).string()));
      ASSERT_TRUE(quit());
    }
  }
}

// After pre-shutdown the box and the panel cannot be shown; after shutdown
// the About group is gone while the other items stay.
TEST_F(AboutInHost, ThePhasesTakeTheWindowsThenTheAboutItemAway) {
  launch();
  ASSERT_NE(vorl::gAbout, nullptr);
  qdn::core::ModalDialog box(vorl::gAbout->dialog());
  qdn::core::Panel panel(vorl::gAbout->helpPanel());
  ASSERT_NE(box.platformWindow(), nullptr);

  vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
  EXPECT_EQ(box.platformWindow(), nullptr);
  EXPECT_EQ(panel.platformWindow(), nullptr);
  bool shown = false;
  winauto::setModalHandler([&](HWND window, int) {
    shown = true;
    winauto::pressDefault(window);
  });
  vorl::gAbout->show();
  vorl::gAbout->openDocumentation();
  winauto::setModalHandler(nullptr);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(panel.isVisible());

  // The product's shutdown step (unloading then takes every item away).
  // The start-up's delayed work runs first, while the objects it belongs
  // to live: called here on its own, the step has no dispatcher ending
  // after it to drop what is still scheduled.
  vhost::Loop::instance().runUntilIdle();
  vorl::gPlugin->shutdown();
  EXPECT_EQ(vorl::gAbout, nullptr);
  EXPECT_EQ(vorl::gPrefs, nullptr);
  EXPECT_EQ(itemKeys(), (Lines{"Preferences Kelmore Plugins", "Preferences Kelmore Plugins Vorlane...",
                               "Object Utilities Vorlane..."}));
  ASSERT_TRUE(quit());
}

TEST_F(AboutInHost, ADisabledProductMakesNeitherObject) {
  app.setHostVersion(31, 0);
  app.setPreference("KmVorlane-30", "launchedThisVersion", 2);
  launch();
  EXPECT_EQ(vorl::gAbout, nullptr);
  EXPECT_EQ(vorl::gPrefs, nullptr);
  EXPECT_EQ(itemKeys(), Lines{});
  ASSERT_TRUE(quit());
  app.setHostVersion(30, 0);
}

}  // namespace
