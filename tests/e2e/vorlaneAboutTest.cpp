// The About box and the help panel through vorlane-host with the real
// plug-in library: the box behind "About Kelmore Plugins>Vorlane...", its
// buttons, the maker's pages in the help panel (served by a local HTTPS
// server trusted through --ca-file) and the panel's navigation.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "vorlaneHostRun.h"
#include "vorlanePicture.h"
#include "vorlaneSite.h"

namespace {

using vorle2e::host;
using vorle2e::HostRun;
using vorle2e::kSite;
using vorle2e::Picture;
using vorle2e::readPicture;
using vorle2e::Site;
using vorle2e::SiteCertificates;

const char kAbout[] = "--menu \"About About Kelmore Plugins>Vorlane...\" ";
const std::string kSiteURL = std::string("https://") + kSite;
const std::string kDocumentation = kSiteURL + "/documentation/vorlane-documentation/";
const std::string kSupport = kSiteURL + "/support/";

const std::string kAboutBox =
    "menu: About About Kelmore Plugins>Vorlane...\n"
    "dialog: About Vorlane\n"
    "control: image\n"
    "control: label Version 25.1.1\n"
    "control: label Finds the text frames whose text overflows.\n"
    "control: label Host User - Host Organization\n"
    "control: button Check for updates\n"
    "control: button Documentation\n"
    "control: button Support\n"
    "control: button Acknowledgements\n"
    "control: button OK\n";

std::string helpPanel(const std::string& url) {
  return "panel: Vorlane Help\n"
         "control: webview url=" +
         url +
         "\n"
         "control: button <\n"
         "control: button Home\n"
         "control: button >\n"
         "control: button Open in browser\n"
         "control: button Close\n";
}

// The documentation page, under a heading on a band of its colour, with a
// link to a second page.
constexpr uint32_t kHeadingRGB = 0x2a6db0;
const char kFirstPage[] =
    "<html><body style=\"margin:0;background:#ffffff\"><h1 style=\"margin:0;padding:12px;background:#2a6db0;"
    "color:#ffffff\">Vorlane documentation</h1><a href=\"second.html\">Next</a></body></html>";

const char kSecondPageHtml[] = "<html><body><p>Second page</p></body></html>";

const char kEmpty[] = R"({"name": "Empty", "layers": [{"name": "L", "art": []}]})";

class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
    document_ = qdntest::shellQuote(dir_.write("empty.json", kEmpty));
    site_.page("/documentation/vorlane-documentation/", kFirstPage);
    site_.page("/documentation/vorlane-documentation/second.html", kSecondPageHtml);
    site_.reply("25.11");
    // A first start, so that the welcome is behind us.
    run("");
  }
  // A run on the shared application-data folder, the site reachable unless
  // `offline`; what follows the document's opening.
  HostRun run(const std::string& args, bool offline = false) {
    std::string options = "--appdata " + qdntest::shellQuote(appData_.path()) + " --today 2026-03-01 ";
    if (!offline)
      options += std::string("--internet-host ") + kSite + ":443=127.0.0.1:" + std::to_string(site_.port()) +
                 " --ca-file " + qdntest::shellQuote(SiteCertificates::get().caFile()) + " ";
    HostRun r = host(options + args + " " + document_);
    const size_t opened = r.out.find("selection: (none)\n");
    if (opened != std::string::npos) r.out = r.out.substr(opened + 18);
    return r;
  }

  qdntest::TempDir dir_;
  qdntest::TempDir appData_;
  std::string document_;
  Site site_;
};

// The box, then the preferences dialog; the quit that follows leaves no
// dialog of the product behind (the host would report the framework's
// warning and fail the run).
TEST_F(AboutBox, ShowsTheVersionAndTheRegisteredUserAndEndsWithEnter) {
  const HostRun r = run(std::string(kAbout) + "--menu \"Preferences Kelmore Plugins>Vorlane...\"");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, r.out.find("menu: Preferences")),
            kAboutBox + "press: About Vorlane>Enter\nselection: (none)\n");
  EXPECT_NE(r.out.find("dialog: Vorlane Preferences\n"), std::string::npos) << r.out;
}

TEST_F(AboutBox, CheckForUpdatesWithoutTheSiteTellsWhy) {
  const HostRun r = run(std::string(kAbout) + "--click \"About Vorlane>Check for updates\"", true);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kAboutBox +
                       "click: About Vorlane>Check for updates\n"
                       "alert: Unable to establish internet connection to check for Vorlane plugin update: The "
                       "server name or address could not be resolved.\n"
                       "selection: (none)\n");
}

TEST_F(AboutBox, EachButtonDoesWhatItSays) {
  struct Case {
    std::string click;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Documentation", helpPanel(kDocumentation)},
      {"Support", helpPanel(kSupport)},
      {"#1", helpPanel(kSiteURL + "/")},
      {"Acknowledgements",
       "alert: This product was built using Quillon CORE ; (https://www.quillon.example)\n"
       "press: About Vorlane>Enter\n"},
      {"Check for updates",
       "dialog: Update Vorlane\n"
       "control: label Your Vorlane plugin is up to date.\n"
       "control: checkbox Check for updates every checked=1\n"
       "control: field Check for updates every focus=1 text=30\n"
       "control: label days\n"
       "control: button Not Now\n"
       "control: button Get Update\n"
       "press: Update Vorlane>Enter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    const HostRun r = run(std::string(kAbout) + "--click \"About Vorlane>" + c.click + "\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kAboutBox + "click: About Vorlane>" + c.click + "\n" + c.shown + "selection: (none)\n");
  }
}

// The panel's buttons, from the support page: "Home" goes on to the
// documentation, "<" and ">" walk the history, "Open in browser" hands the
// page shown to the default browser and hides the panel.
TEST_F(AboutBox, TheHelpPanelsButtonsWalkItsPagesAndOpenTheOneShown) {
  struct Case {
    std::vector<std::string> clicks;
    std::string opened;
  };
  const std::vector<Case> cases = {
      {{}, kSupport},
      {{"Home"}, kDocumentation},
      {{"Home", "<"}, kSupport},
      {{"Home", "<", ">"}, kDocumentation},
  };
  for (const Case& c : cases) {
    std::string args = std::string(kAbout) + "--click \"About Vorlane>Support\" ";
    std::string done;
    for (const std::string& click : c.clicks) {
      args += "--click \"Vorlane Help>" + click + "\" ";
      done += "click: Vorlane Help>" + click + "\n";
    }
    SCOPED_TRACE(args);
    const HostRun r = run(args + "--click \"Vorlane Help>Open in browser\" --click \"Vorlane Help>Close\"");
    // The panel was hidden: "Close" is no longer there.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vorlane-host: --click: no control \"Close\" in \"Vorlane Help\"\n");
    EXPECT_EQ(r.out, kAboutBox + "click: About Vorlane>Support\n" + helpPanel(kSupport) + done +
                         "click: Vorlane Help>Open in browser\nurl: " + c.opened + "\nselection: (none)\n");
  }
}

// With Alt held, "Home" loads the documentation from any page, and shown
// already, the documentation is fetched again.
TEST_F(AboutBox, HomeWithAltHeldLoadsOrReloadsTheDocumentation) {
  const std::string target = "GET /documentation/vorlane-documentation/";
  auto loads = [&] {
    int n = 0;
    for (const std::string& t : site_.targets()) n += t == target;
    return n;
  };
  for (const char* from : {"Support", "Documentation"}) {
    SCOPED_TRACE(from);
    const int before = loads();
    const HostRun r = run(std::string(kAbout) + "--click \"About Vorlane>" + from +
                          "\" --alt-click \"Vorlane Help>Home\" --click \"Vorlane Help>Open in browser\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("alt-click: Vorlane Help>Home\nclick: Vorlane Help>Open in browser\nurl: " +
                         kDocumentation + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_GE(loads() - before, from == std::string("Support") ? 1 : 2);
  }
}

// The help panel is printed and pictured once its browser has shown the
// page: the address of the documentation, and in the picture the page's
// heading band across the web view's top with the page's white below it.
TEST_F(AboutBox, TheHelpPanelIsPrintedAndPicturedWithItsPageShown) {
  qdntest::TempDir shots;
  const HostRun r = run(std::string(kAbout) + "--click \"About Vorlane>Documentation\" --screenshots " +
                        qdntest::shellQuote(shots.path()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kAboutBox + "click: About Vorlane>Documentation\n" + helpPanel(kDocumentation) +
                       "selection: (none)\n");
  // The About box is the first picture, the panel the second.
  const std::string file = shots.path() + "/window-2.png";
  const Picture picture = readPicture(file);
  ASSERT_GT(picture.height, 100) << file;
  int first = -1, rows = 0;
  for (int y = 0; y < picture.height; ++y) {
    if (picture.inRow(y, kHeadingRGB) < picture.width * 3 / 4) continue;
    if (first < 0) first = y;
    ++rows;
  }
  ASSERT_GE(first, 0) << "no heading band in " << file;
  EXPECT_LT(first, 60) << "at the top of the web view";
  EXPECT_GE(rows, 30) << "the band's height";
  EXPECT_GT(picture.inRow(first + rows + 40, 0xffffff), picture.width / 2) << "the page below it";
  // The product's browser keeps its data beside its preferences, for its
  // user alone.
  struct stat info {};
  ASSERT_EQ(::stat((appData_.path() + "/Kelmore/Vorlane 23/WebView2").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Kept with the other pictures of the tests, to be looked at.
  const std::filesystem::path kept = qdntest::screenshots();
  std::filesystem::copy_file(file, kept / "about-help-panel.png", std::filesystem::copy_options::overwrite_existing);
}

// The host refusing to show the help panel (its first showing): the
// failure is told on the road that asked for it, and the next showing
// shows the panel whole, on its page.
TEST_F(AboutBox, AHelpPanelTheHostWouldNotShowIsToldAndTheNextShowingIsWhole) {
  const std::string documentation = std::string(kAbout) + "--press \"About Vorlane>Documentation\" ";
  const HostRun r = run("--fail-nth-call 'AI Panel Suite/4/3/1' " + documentation + documentation);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vorlane-host: the plug-in failed as it ran: General plugin error: " + std::to_string(0x4641494C) +
                       " on \"menu: About About Kelmore Plugins>Vorlane...\"\n");
  EXPECT_EQ(r.out, kAboutBox + "press: About Vorlane>Documentation\nselection: (none)\n" + kAboutBox +
                       "press: About Vorlane>Documentation\n" + helpPanel(kDocumentation) + "selection: (none)\n");
}

// The banner's picture, when Windows would not give the memory to read it
// (its first GlobalAlloc refused), is missing from that showing only: the
// next showing reads it again and shows the box as a run without the
// refusal does.
TEST_F(AboutBox, ABannerThatCouldNotBeReadIsReadAgainAtTheNextShowing) {
  qdntest::TempDir clean, refused;
  ASSERT_EQ(run(std::string(kAbout) + "--screenshots " + qdntest::shellQuote(clean.path())).status, 0);
  const HostRun r = run(std::string("--fail-first-windows-call GlobalAlloc ") + kAbout + kAbout + "--screenshots " +
                        qdntest::shellQuote(refused.path()));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string whole = qdntest::readBytes(clean.path() + "/window-1.png");
  ASSERT_FALSE(whole.empty());
  EXPECT_NE(qdntest::readBytes(refused.path() + "/window-1.png"), whole) << "the first showing without its banner";
  EXPECT_EQ(qdntest::readBytes(refused.path() + "/window-2.png"), whole) << "the second whole";
}

TEST_F(AboutBox, CloseHidesTheHelpPanel) {
  const HostRun r = run(std::string(kAbout) +
                        "--click \"About Vorlane>Documentation\" --click \"Vorlane Help>Close\" "
                        "--click \"Vorlane Help>Home\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vorlane-host: --click: no control \"Home\" in \"Vorlane Help\"\n");
  EXPECT_EQ(r.out.find("url: "), std::string::npos);
}

}  // namespace
