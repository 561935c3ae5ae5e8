// The web view end to end: the test product's help panel and help dialog,
// made by the real test plug-in in the simulated host, show the maker's
// documentation page, served by a local HTTPS server under the site's own
// name; the user drives the panel's buttons. Pictures of both at UI scales
// 1 and 2 in both themes.

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "qdnTestMakerSite.h"
#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "qdnTestWidgets.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {
namespace qdnpuiWebViewEndToEndTest {

using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::MakerSite;
using qdntest::TestProduct;
using vhost::Panels;

constexpr uint32_t kStartMs = 60000;
// The served page's heading: a band of this colour across its top.
constexpr uint32_t kHeadingRGB = 0x2a6db0;
constexpr uint32_t kBodyRGB = 0xffffff;

void servePages(const HttpRequest& r, HttpConnection& c) {
  if (r.target == "/docs/" || r.target == "/support/") {
    const std::string title = r.target == "/docs/" ? "Vorlane documentation" : "Vorlane support";
    c.reply(200, "OK",
            "<!DOCTYPE html><html><head><title>" + title +
                "</title></head><body style=\"margin:0;font:16px sans-serif;background:#ffffff;color:#202020\">"
                "<h1 style=\"background:#2a6db0;color:#ffffff;margin:0;padding:12px\">" +
                title + "</h1><p style=\"padding:12px\">Vorlane finds the text frames whose text overflows.</p>"
                        "<a href=\"/support/\" style=\"padding:12px\">Support</a></body></html>",
            "Content-Type: text/html\r\n");
  } else {
    c.reply(404, "Not Found", "", "Content-Type: text/plain\r\n");
  }
}

class WebViewEndToEndTest : public qdntest::WithMakerSite<qdntest::PluginWindows, servePages> {
 protected:
  WebViewEndToEndTest() : WithMakerSite(kVTPMenuHelpPanel) {}

  // Presses the panel's button and dispatches what follows.
  static void press(AIPanelRef panel, const std::string& text) {
    ASSERT_TRUE(winauto::click(winauto::findControl(panel->content, "Button", text))) << text;
    pump();
  }
  // Whether the panel's web view shows `url` once its browser has come to
  // rest, as "Open in browser" records it (in events beginning with
  // `recorded`).
  static bool showing(AIPanelRef panel, const std::string& url, const std::string& recorded = "help page ") {
    if (!winauto::waitForWebViews(panel->frame, kStartMs)) return false;
    press(panel, "Open in browser");
    const std::vector<std::string> pages = TestProduct::eventsStartingWith(recorded);
    return !pages.empty() && pages.back() == recorded + url;
  }
  // The browser host window in `parent`.
  static HWND browserIn(HWND parent) { return winauto::findControl(parent, "EdgeBrowserHost"); }
  // Whether the browser host window shows the served page: the heading's
  // band at its top left and top right, the page's white below it.
  static bool showsThePage(HWND host) {
    RECT r{};
    ::GetClientRect(host, &r);
    return qdntest::pixelAt(host, 6, 6) == kHeadingRGB && qdntest::pixelAt(host, r.right - 6, 6) == kHeadingRGB &&
           qdntest::pixelAt(host, 6, r.bottom - 6) == kBodyRGB;
  }

};


TEST_F(WebViewEndToEndTest, TheHelpPanelShowsTheServedPageAndItsButtonsDriveIt) {
  start();
  choose("Test Help Panel");
  AIPanelRef panel = Panels::instance().named("Vorlane Help");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(browserIn(panel->content), nullptr);
  ASSERT_TRUE(winauto::pumpMessagesUntil([] { return requestsFor("/docs/") >= 1; }, kStartMs));
  ASSERT_TRUE(showing(panel, site("/docs/")));

  // Back without history changes nothing; Home loads the page again.
  press(panel, "<");
  EXPECT_TRUE(showing(panel, site("/docs/")));
  press(panel, "Home");
  EXPECT_TRUE(winauto::pumpMessagesUntil([] { return requestsFor("/docs/") >= 2; }, kStartMs));
  EXPECT_TRUE(showing(panel, site("/docs/")));
  stop();
}

TEST_F(WebViewEndToEndTest, TheHelpDialogShowsTheServedPage) {
  start();
  const int before = requestsFor("/docs/");
  winauto::setModalHandler([&](HWND dialog, int call) {
    if (call == 0) {
      EXPECT_NE(browserIn(dialog), nullptr);
      EXPECT_TRUE(winauto::pumpMessagesUntil([&] { return requestsFor("/docs/") > before; }, kStartMs));
    }
    ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  choose("Test Help Dialog");
  EXPECT_EQ(TestProduct::eventsStartingWith("help dialog result"), (std::vector<std::string>{"help dialog result 2"}));
  stop();
}

// The panel that the UI API's handles build: the default icons, the
// callbacks of the host's notifications, the served page, and the label
// linked to a second panel drawn underlined.
TEST_F(WebViewEndToEndTest, ThePanelOfTheHandlesShowsThePageAndRunsItsCallbacks) {
  start();
  choose("Test Handles Panel");
  AIPanelRef panel = Panels::instance().named("Vorlane Help Handles");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(Panels::instance().named("Vorlane More"), nullptr);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), panel->lightIcons);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), panel->darkIcons);
  EXPECT_EQ(TestProduct::eventsStartingWith("handles panel"),
            (std::vector<std::string>{"handles panel shown 600 x 800"}));
  ASSERT_TRUE(Panels::instance().userResize(panel, AIPanelSize{640, 820}));
  ASSERT_TRUE(Panels::instance().userShow(panel, false));
  EXPECT_EQ(TestProduct::eventsStartingWith("handles panel"),
            (std::vector<std::string>{"handles panel shown 600 x 800", "handles panel resized 640 x 820",
                                      "handles panel hidden"}));
  ASSERT_TRUE(Panels::instance().userShow(panel, true));
  ASSERT_NE(winauto::findControl(panel->content, "Button", "More..."), nullptr);
  EXPECT_TRUE(showing(panel, site("/docs/"), "handles page "));
  stop();
  EXPECT_TRUE(Panels::instance().all().empty());
}

// The shown top-level windows other than those in `before`.
std::vector<HWND> newWindows(const std::vector<HWND>& before) {
  std::vector<HWND> shown;
  for (HWND window : winauto::listWindows()) {
    if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(window)) continue;
    if (std::find(before.begin(), before.end(), window) == before.end()) shown.push_back(window);
  }
  return shown;
}

// The label "More..." linked to "Vorlane More" (300 x 100 points) opens it
// below itself as a borderless pop-up of its size plus 6 by 6; a second
// click hides it, and a click just after it hid on losing the activation
// leaves it hidden.
TEST_F(WebViewEndToEndTest, TheLinkedLabelOfTheHandlesOpensAndClosesItsPanelAsAPopup) {
  start();
  choose("Test Handles Panel");
  AIPanelRef panel = Panels::instance().named("Vorlane Help Handles");
  ASSERT_NE(panel, nullptr);
  const HWND more = winauto::findControl(panel->content, "Button", "More...");
  ASSERT_NE(more, nullptr);
  const std::vector<HWND> before = newWindows({});
  auto clickMore = [more] {
    ASSERT_TRUE(winauto::click(more));
    pump();
  };
  clickMore();
  const std::vector<HWND> opened = newWindows(before);
  ASSERT_EQ(opened.size(), 1u);
  const HWND popup = opened.front();
  EXPECT_EQ(::GetWindowLongPtrW(popup, GWL_STYLE) & WS_CAPTION, 0) << "borderless";
  RECT label{}, outer{};
  ::GetWindowRect(more, &label);
  ::GetWindowRect(popup, &outer);
  EXPECT_EQ(outer.left, label.left);
  EXPECT_EQ(outer.top, label.top + (label.bottom - label.top) * 3 / 2) << "below the label";
  EXPECT_EQ(outer.right - outer.left, 306);
  EXPECT_EQ(outer.bottom - outer.top, 106);
  vhost::Loop::instance().advance(1000);
  clickMore();
  EXPECT_FALSE(::IsWindowVisible(popup)) << "a second click hides it";

  vhost::Loop::instance().advance(1000);
  clickMore();
  ASSERT_TRUE(::IsWindowVisible(popup));
  ::SetActiveWindow(popup);
  ::SetActiveWindow(::GetAncestor(more, GA_ROOT));
  vhost::Loop::instance().advance(60);
  ASSERT_FALSE(::IsWindowVisible(popup)) << "losing the activation hides it";
  vhost::Loop::instance().advance(100);
  clickMore();
  EXPECT_FALSE(::IsWindowVisible(popup)) << "within 0.2 s of hiding";
  vhost::Loop::instance().advance(1000);
  clickMore();
  EXPECT_TRUE(::IsWindowVisible(popup)) << "later it opens again";
  stop();
}

TEST_F(WebViewEndToEndTest, PicturesOfThePanelAndTheDialogShowingThePage) {
  const std::filesystem::path folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      ASSERT_TRUE(reloadPlugin(kVTPMenuHelpPanel, scale, dark));
      std::string error;
      ASSERT_TRUE(makerSite().route(error)) << error;
      start();

      // Each window is pictured once its browser has loaded the page and
      // painted it, as its pixels show.
      choose("Test Help Panel");
      AIPanelRef panel = Panels::instance().named("Vorlane Help");
      ASSERT_NE(panel, nullptr);
      ASSERT_TRUE(winauto::waitForWebViews(panel->frame, kStartMs));
      EXPECT_TRUE(showsThePage(browserIn(panel->content)));
      EXPECT_TRUE(winauto::saveWindowPng(panel->frame, (folder / ("help-page-panel-" + look + ".png")).string()));

      choose("Test Handles Panel");
      AIPanelRef handles = Panels::instance().named("Vorlane Help Handles");
      ASSERT_NE(handles, nullptr);
      ASSERT_TRUE(winauto::waitForWebViews(handles->frame, kStartMs));
      EXPECT_TRUE(showsThePage(browserIn(handles->content)));
      EXPECT_TRUE(
          winauto::saveWindowPng(handles->frame, (folder / ("help-handles-panel-" + look + ".png")).string()));

      const std::string dialogFile = (folder / ("help-page-dialog-" + look + ".png")).string();
      winauto::setModalHandler([&](HWND dialog, int call) {
        if (call == 0) {
          EXPECT_TRUE(winauto::waitForWebViews(dialog, kStartMs));
          EXPECT_TRUE(showsThePage(browserIn(dialog)));
          EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
        }
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      });
      choose("Test Help Dialog");
      winauto::setModalHandler(nullptr);
      EXPECT_TRUE(std::filesystem::exists(dialogFile));
      stop();
    }
  }
}

}  // namespace qdnpuiWebViewEndToEndTest
}  // namespace
