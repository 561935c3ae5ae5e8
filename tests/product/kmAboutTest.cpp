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
#include "../e2e/vorlanePicture.h"
#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhDialogs.h"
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
    // The panel's own resize lays it out.
    panel.setSize(qdn::core::Size(c.width, c.height));
    vhost::Loop::instance().advance(100);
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

// "Open in browser" where the host would not open the page (its address
// suite unusable, or its OpenURL failing): the user is told the address, to
// copy it into a browser, and the help panel stays on its page; opened, the
// panel goes.
TEST_F(AboutInHost, APageTheHostWouldNotOpenIsToldAndTheHelpPanelStays) {
  const Lines whole{"<", ">", "Close", "Home", "Open in browser"};
  const std::string page = km::documentationPage();
  for (const vorltest::URLOpening& row : vorltest::urlOpenings()) {
    SCOPED_TRACE(row.name);
    app.setURLOpening(row.usable, row.opens);
    launch();
    chooseAbout([&](HWND box) { winauto::pressButton(box, "Documentation"); });
    ASSERT_EQ(helpPanelShows(), whole);
    const std::vector<HWND> frames = winauto::findWindows("VorlaneHostPanel", "Vorlane Help");
    ASSERT_EQ(frames.size(), 1u);
    Lines told;
    winauto::setModalHandler([&](HWND dialog, int call) {
      if (call == 0) told.push_back(vhost::dialogMessage(dialog));
      winauto::pressDefault(dialog);
    });
    EXPECT_TRUE(winauto::pressButton(frames.front(), "Open in browser"));
    vhost::Loop::instance().pump();
    winauto::setModalHandler(nullptr);
    const bool opened = row.opened();
    EXPECT_EQ(told, opened ? Lines{}
                           : Lines{"The address could not be opened in your browser. To visit it, copy it into "
                                   "your browser:\n" +
                                   page});
    EXPECT_EQ(helpPanelShows(), opened ? Lines{} : whole);
    EXPECT_EQ(vorl::gAbout->helpView().currentURL(), page);
    ASSERT_TRUE(quit());
  }
  app.setURLOpening(true, true);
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

// A caption of a window's picture: where it is drawn, in points of the
// window's client area.
struct Caption {
  const char* text;
  int left, top, width, height;
};

// How many pixels of a caption stand out as readable text in the picture of
// a window whose client area is `width` x `height` points at `scale`: the
// frame has equal borders left, right and below, the title above. -1 when
// the picture is not of such a window.
int captionInk(const vorle2e::Picture& picture, double width, double height, int scale, const Caption& caption) {
  const int border = static_cast<int>(picture.width - width * scale) / 2;
  const int top = static_cast<int>(picture.height - border - height * scale);
  if (border < 0 || top < border) return -1;
  return vorle2e::readableInk(picture, border + caption.left * scale, top + caption.top * scale,
                              caption.width * scale, caption.height * scale);
}

// The About box and the help panel in both themes at UI scales 1 and 2, kept
// with the other pictures: each caption of the box and of the panel's
// button row stands out from its background as readable text, where the
// layout puts it.
TEST_F(AboutInHost, PicturesOfTheAboutBoxAndTheHelpPanelAtUIScales1And2InBothThemes) {
  const fs::path pictures = qdntest::screenshots();
  const std::vector<Caption> boxCaptions = {
      {"the version", 20, 116, 260, 14},  {"the user", 20, 154, 260, 14},  {"Check for updates", 20, 196, 155, 20},
      {"Documentation", 20, 224, 155, 20}, {"Support", 185, 224, 95, 20}, {"Acknowledgements", 20, 252, 155, 20},
      {"OK", 185, 252, 95, 20}};
  for (int scale : {1, 2}) {
    for (bool dark : {true, false}) {
      SCOPED_TRACE(std::to_string(scale) + (dark ? " dark" : " light"));
      app.setUIScale(scale);
      app.setDarkTheme(dark);
      launch();
      const std::string suffix = "-scale" + std::to_string(scale) + (dark ? "" : "-light") + ".png";
      const std::string boxPicture = (pictures / ("vorlane-about" + suffix)).string();
      chooseAbout([&](HWND box) {
        winauto::paintWindows(box);
        EXPECT_TRUE(winauto::saveWindowPng(box, boxPicture));
      });
      // The strokes of two characters at least: a few dozen pixels at
      // scale 1, four times as many at scale 2.
      const int enough = 20 * scale * scale;
      const vorle2e::Picture box = vorle2e::readPicture(boxPicture);
      for (const Caption& caption : boxCaptions)
        EXPECT_GE(captionInk(box, 300, 288, scale, caption), enough) << caption.text;

      qdn::core::Panel panel(vorl::gAbout->helpPanel());
      panel.show();
      vhost::Loop::instance().advance(100);
      const std::vector<HWND> frames = winauto::findWindows("VorlaneHostPanel", "Vorlane Help");
      ASSERT_EQ(frames.size(), 1u);
      HWND frame = frames.front();
      winauto::paintWindows(frame);
      const std::string panelPicture = (pictures / ("vorlane-help" + suffix)).string();
      EXPECT_TRUE(winauto::saveWindowPng(frame, panelPicture));
      const double width = panel.frame().size.width, height = panel.frame().size.height;
      const int row = static_cast<int>(height) - 30;
      const vorle2e::Picture help = vorle2e::readPicture(panelPicture);
      for (const Caption& caption : {Caption{"<", 6, row, 20, 20}, Caption{"Home", 32, row, 80, 20},
                                     Caption{">", 118, row, 20, 20},
                                     Caption{"Open in browser", static_cast<int>(width - 86 - 138 - 100) / 2 + 138,
                                             row, 100, 20},
                                     Caption{"Close", static_cast<int>(width) - 86, row, 80, 20}})
        EXPECT_GE(captionInk(help, width, height, scale, caption), caption.width > 20 ? enough : 3 * scale * scale)
            << caption.text;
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
