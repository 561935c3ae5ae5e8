// The update check through vorlane-host and the real plug-in library,
// against a local HTTPS server standing for the maker's site (trusted
// through --ca-file).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "qdnTestHttpServer.h"
#include "qdnTestSupport.h"
#include "vorlaneHostRun.h"
#include "vorlanePicture.h"
#include "vorlaneSite.h"

namespace {

using vorle2e::host;
using vorle2e::HostRun;
using vorle2e::kFound;
using vorle2e::kWelcome;

using vorle2e::kCheckTarget;
using vorle2e::kSite;
using vorle2e::Site;
using vorle2e::SiteCertificates;
constexpr char kAdvice[] = "Update checks to this version of Vorlane are recommended at least every 30 days.";

const char kFlyer[] = R"({"name": "Flyer", "layers": [{"name": "L", "art": [
  {"type": "text", "kind": "area", "name": "Body", "text": "Far too long for its frame", "capacity": 8}]}]})";

// A first start with `dir` for its application data, reaching the site
// served on `port`.
std::string siteOptions(const qdntest::TempDir& dir, uint16_t port) {
  return "--appdata " + qdntest::shellQuote(dir.path()) + " --internet-host " + kSite + ":443=127.0.0.1:" +
         std::to_string(port) + " --ca-file " + qdntest::shellQuote(SiteCertificates::get().caFile()) + " ";
}
std::string siteOptions(const qdntest::TempDir& dir, const Site& site) { return siteOptions(dir, site.port()); }

const std::string kOpened = std::string("open: Flyer\n") + kFound + "selection: Body\n";

std::string updateDialog(const std::string& message, const std::string& days = "30") {
  return "dialog: Update Vorlane\n"
         "control: label " +
         message +
         "\n"
         "control: checkbox Check for updates every checked=1\n"
         "control: field Check for updates every focus=1 text=" +
         days +
         "\n"
         "control: label days\n"
         "control: button Not Now\n"
         "control: button Get Update\n";
}

class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
    flyer_ = qdntest::shellQuote(dir_.write("flyer.json", kFlyer));
  }
  // A run of the host on the flyer, the site at `site`, on `today`, sharing
  // the application-data folder of the test.
  HostRun run(const Site& site, const std::string& args, const std::string& today = "2026-03-01") {
    return host("--appdata " + qdntest::shellQuote(appData_.path()) + " --today " + today + " --internet-host " +
                kSite + ":443=127.0.0.1:" + std::to_string(site.port()) + " --ca-file " +
                qdntest::shellQuote(SiteCertificates::get().caFile()) + " " + args + " " + flyer_);
  }
  std::string preferences() const { return qdntest::readBytes(appData_.path() + "/Kelmore/Vorlane 23/Preferences"); }
  void writePreferences(const std::string& text) {
    std::filesystem::create_directories(appData_.path() + "/Kelmore/Vorlane 23");
    appData_.write("Kelmore/Vorlane 23/Preferences", text);
  }
  bool fileHolds(const std::string& member) const { return preferences().find(member) != std::string::npos; }
  std::string dir() const { return dir_.path(); }

 private:
  qdntest::TempDir dir_;
  qdntest::TempDir appData_;
  std::string flyer_;
};

// The automatic check 90 seconds after start-up, by the site's reply; what
// it shows comes before the documents open, after the welcome (on a new
// folder) held back until 30 seconds.
TEST(UpdateCheckReplies, TheReplyDecidesWhatTheAutomaticCheckShows) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  struct Case {
    std::string body;
    int status;
    std::string shown;
  };
  const std::string newer = updateDialog("Vorlane (version 25.1.1) update is available: 25.2") +
                            "press: Update Vorlane>Enter\n";
  const std::vector<Case> cases = {
      {"25.2", 200, newer},
      {"25.11", 200, ""},
      {"", 200, ""},
      {"26", 500, ""},
      {"-1", 200, "alert: This version of Vorlane is not currently supported.\n"},
      {"0", 200,
       "alert: The plugin Vorlane is not currently listed. Please contact our support at "
       "https://www.kelmore.example/support/ about it.\n"},
      {"<html><body>Not found</body></html>", 200, ""},
      {"  25.3 beta", 200,
       updateDialog("Vorlane (version 25.1.1) update is available:   25.3 beta") + "press: Update Vorlane>Enter\n"},
      // Blank lines before the version: the dialog shows the first line
      // that is not blank.
      {"\n25.2", 200, newer},
      {"\r\n \t\r\n25.2\r\nnotes", 200, newer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    qdntest::TempDir dir;
    Site site;
    site.reply(c.body, c.status);
    const HostRun r = host(siteOptions(dir, site) + " " +
                           qdntest::shellQuote(dir.write("flyer.json", kFlyer)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kWelcome + c.shown + kOpened);
    EXPECT_EQ(site.targets(), std::vector<std::string>{std::string("GET ") + kCheckTarget});
  }
}

// A site that sends the check on to another address: the reply there
// decides, whatever became of the redirect's own body, which nobody reads.
TEST(UpdateCheckReplies, ARedirectedCheckShowsTheReplyItLeadsTo) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  const std::string found = "HTTP/1.1 302 Found\r\nLocation: /check/v2.php\r\n";
  for (const std::string& redirect : {found + "Content-Length: 100\r\nConnection: close\r\n\r\nMoved",
                                      found + "Content-Length: 5\r\nConnection: close\r\n\r\nMoved"}) {
    SCOPED_TRACE(redirect);
    qdntest::TempDir dir;
    qdntest::TestHttpServer site(
        [&redirect](const qdntest::HttpRequest& r, qdntest::HttpConnection& c) {
          if (r.target == kCheckTarget)
            c.send(redirect);
          else
            c.reply(200, "OK", "25.2");
        },
        SiteCertificates::get().server());
    const HostRun r = host(siteOptions(dir, site.port()) + qdntest::shellQuote(dir.write("flyer.json", kFlyer)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kWelcome + updateDialog("Vorlane (version 25.1.1) update is available: 25.2") +
                         "press: Update Vorlane>Enter\n" + kOpened);
    std::vector<std::string> targets;
    for (const qdntest::HttpRequest& request : site.requests()) targets.push_back(request.target);
    EXPECT_EQ(targets, (std::vector<std::string>{kCheckTarget, "/check/v2.php"}));
  }
}

// "Not Now" sets the next check the interval's days from today; the check
// runs again from that day on, and never with automatic checks off.
TEST_F(UpdateCheck, NotNowSetsTheDueDateThatLaterStartsKeep) {
  Site site;
  site.reply("25.2");
  HostRun r = run(site, "--type \"Update Vorlane>Check for updates every=45\" --press \"Update Vorlane>Not Now\"");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kWelcome + updateDialog("Vorlane (version 25.1.1) update is available: 25.2") +
                       "type: Update Vorlane>Check for updates every=45\n"
                       "press: Update Vorlane>Not Now\n"
                       "alert: " +
                       kAdvice + "\n" + kOpened);
  EXPECT_TRUE(fileHolds("\"vCheckFreq\":45")) << preferences();
  EXPECT_TRUE(fileHolds("\"vCheckDue\":\"2026-04-15\"")) << preferences();
  EXPECT_TRUE(fileHolds("\"autoVCheck\":true"));

  r = run(site, "", "2026-04-14");
  EXPECT_EQ(r.out, kOpened);
  EXPECT_EQ(site.targets().size(), 1u);
  r = run(site, "--press \"Update Vorlane>Escape\"", "2026-04-15");
  EXPECT_EQ(r.out, updateDialog("Vorlane (version 25.1.1) update is available: 25.2", "45") +
                       "press: Update Vorlane>Escape\nalert: " + kAdvice + "\n" + kOpened);
  EXPECT_EQ(site.targets().size(), 2u);
  EXPECT_TRUE(fileHolds("\"vCheckDue\":\"2026-05-30\"")) << "Escape postpones as \"Not Now\" does";

  // Unchecked and "Not Now": no more checks.
  r = run(site, "--click \"Update Vorlane>Check for updates every\" --press \"Update Vorlane>Not Now\"", "2026-06-01");
  EXPECT_EQ(r.out, updateDialog("Vorlane (version 25.1.1) update is available: 25.2", "45") +
                       "click: Update Vorlane>Check for updates every\n"
                       "alert: Are you sure you want to disable this? " +
                       kAdvice + "\npress: Update Vorlane>Not Now\nalert: " + kAdvice + "\n" + kOpened);
  EXPECT_TRUE(fileHolds("\"autoVCheck\":false"));
  r = run(site, "", "2026-12-01");
  EXPECT_EQ(r.out, kOpened);
  EXPECT_EQ(site.targets().size(), 3u);
}

// Update-check settings of another kind (or null) in the file: what the
// user chooses in the update dialog replaces them, so that the dialog does
// not come back before the date chosen and the checks switched off stay off.
TEST_F(UpdateCheck, ChoicesReplaceSettingsOfAnotherKind) {
  struct Row {
    const char* name;
    const char* settings;
  };
  const Row rows[] = {
      {"a number, a text and a text", R"("vCheckDue": 5, "vCheckFreq": "45", "autoVCheck": "no")"},
      {"Booleans", R"("vCheckDue": true, "vCheckFreq": false, "autoVCheck": 0)"},
      {"arrays", R"("vCheckDue": ["2099-01-01"], "vCheckFreq": [45], "autoVCheck": [false])"},
      {"objects", R"("vCheckDue": {"d": 1}, "vCheckFreq": {"n": 45}, "autoVCheck": {"b": false})"},
      {"nulls", R"("vCheckDue": null, "vCheckFreq": null, "autoVCheck": null)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Site site;
    site.reply("25.2");
    writePreferences(std::string(R"({"Prefs": {)") + row.settings + "}}");
    HostRun r = run(site,
                    "--type \"Update Vorlane>Check for updates every=60\" "
                    "--click \"Update Vorlane>Check for updates every\" --press \"Update Vorlane>Not Now\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(updateDialog("Vorlane (version 25.1.1) update is available: 25.2"), 0), 0u) << r.out;
    EXPECT_TRUE(fileHolds("\"vCheckFreq\":60")) << preferences();
    EXPECT_TRUE(fileHolds("\"vCheckDue\":\"2026-04-30\"")) << preferences();
    EXPECT_TRUE(fileHolds("\"autoVCheck\":false")) << preferences();
    // Past the date chosen, with checks off: no check and no dialog.
    r = run(site, "", "2026-05-01");
    EXPECT_EQ(r.out, kOpened);
    EXPECT_EQ(site.targets().size(), 1u);
  }
}

// An interval stored past the 32-bit range keeps its side: the dialog shows
// it held at the range's edge, and "Not Now" clamps it to 180 days (or 1 for
// a negative one), never the other way round.
TEST_F(UpdateCheck, AnIntervalPastThe32BitRangeKeepsItsSide) {
  struct Row {
    const char* stored;
    const char* shown;
    const char* clamped;
    const char* due;
  };
  const Row rows[] = {{"2147483648", "2147483647", "180", "2026-08-28"},
                      {"2147483649", "2147483647", "180", "2026-08-28"},
                      {"-2147483649", "-2147483647", "1", "2026-03-02"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    Site site;
    site.reply("25.2");
    writePreferences(std::string(R"({"Prefs": {"vCheckDue": "2026-03-01", "vCheckFreq": )") + row.stored + "}}");
    const HostRun r = run(site, "--press \"Update Vorlane>Not Now\"");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(updateDialog("Vorlane (version 25.1.1) update is available: 25.2", row.shown)),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fileHolds(std::string("\"vCheckFreq\":") + row.clamped + "\r")) << preferences();
    EXPECT_TRUE(fileHolds(std::string("\"vCheckDue\":\"") + row.due + "\"")) << preferences();
  }
}

// The check box clicked off brings its warning; clicked again, it turns the
// checks back on without one, and a button clicked afterwards still works.
TEST_F(UpdateCheck, TheCheckBoxTurnsBackOnAfterItsWarning) {
  Site site;
  site.reply("25.2");
  const HostRun r = run(site,
                        "--click \"Update Vorlane>Check for updates every\" "
                        "--click \"Update Vorlane>Check for updates every\" "
                        "--click \"Update Vorlane>Not Now\"",
                        "2026-06-01");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kWelcome + updateDialog("Vorlane (version 25.1.1) update is available: 25.2") +
                       "click: Update Vorlane>Check for updates every\n"
                       "alert: Are you sure you want to disable this? " +
                       kAdvice +
                       "\n"
                       "click: Update Vorlane>Check for updates every\n"
                       "click: Update Vorlane>Not Now\n" +
                       kOpened);
  EXPECT_TRUE(fileHolds("\"autoVCheck\":true")) << preferences();
  EXPECT_TRUE(fileHolds("\"vCheckDue\":\"2026-07-01\"")) << preferences();
}

// What the days field turns into: its number (advice above 30), clamped to
// 1..180; 30 when it holds none. Keys other than digits are undone.
TEST(UpdateCheckDays, TheDaysTypedBecomeTheInterval) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  struct Case {
    std::string typed;
    bool advice;
    int interval;
  };
  const std::vector<Case> cases = {
      {"45", true, 45}, {"0", false, 1}, {"500", true, 180}, {"", false, 30}, {"4a", false, 4}, {"45\b", false, 4},
      // A refused key leaves the text and the caret as they were, so what
      // follows it is typed where the user meant.
      {"4a5", true, 45}, {"7,5", true, 75}, {"1x2y3", true, 123}, {"a9", false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    qdntest::TempDir dir;
    Site site;
    site.reply("25.2");
    const HostRun r = host(siteOptions(dir, site) + " --type " +
                           qdntest::shellQuote("Update Vorlane>Check for updates every=" + c.typed) +
                           " --press \"Update Vorlane>Not Now\" " +
                           qdntest::shellQuote(dir.write("flyer.json", kFlyer)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(kAdvice) != std::string::npos, c.advice) << r.out;
    const std::string file = qdntest::readBytes(dir.path() + "/Kelmore/Vorlane 23/Preferences");
    EXPECT_NE(file.find("\"vCheckFreq\":" + std::to_string(c.interval) + "\r"), std::string::npos) << file;
  }
}

// "Get Update" probes the download address, then opens it in the browser;
// with Alt held, the beta's.
TEST(UpdateCheckDownload, GetUpdateOpensTheDownloadAddressOfTheHostsVersion) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  struct Case {
    std::string args;
    bool refused;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"--click \"Update Vorlane>Get Update\"", false, "/software/plugins/win/VORL23-30x64.zip"},
      {"--alt-click \"Update Vorlane>Get Update\"", false, "/software/plugins/win_beta/VORL23-30x64_beta.zip"},
      {"--host-version 29 --click \"Update Vorlane>Get Update\"", false, "/software/plugins/win/VORL23-29x64.zip"},
      {"--click \"Update Vorlane>Get Update\"", true, "/software/plugins/win/VORL23-30x64.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    qdntest::TempDir dir;
    Site site;
    site.reply("25.2");
    if (c.refused) site.refuseDownloads();
    const HostRun r = host(siteOptions(dir, site) + " " + c.args + " " +
                           qdntest::shellQuote(dir.write("flyer.json", kFlyer)));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string url = "url: https://www.kelmore.example" + c.address + "\n";
    EXPECT_NE(r.out.find(std::string("Get Update\n") + url + kOpened), std::string::npos) << r.out;
    EXPECT_EQ(site.targets(), (std::vector<std::string>{std::string("GET ") + kCheckTarget, "GET " + c.address}));
  }
}

// A server whose certificate the run does not trust for the site: its reply
// is never used.
TEST(UpdateCheckTrust, ARepliesOfAServerNotTrustedForTheSiteIsNeverUsed) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  for (const qdntest::TestCertificates::Pair* certificate :
       {&SiteCertificates::get().otherName(), &SiteCertificates::get().untrusted()}) {
    qdntest::TempDir dir;
    Site site(*certificate);
    site.reply("25.2");
    const HostRun r = host(siteOptions(dir, site) + " " +
                           qdntest::shellQuote(dir.write("flyer.json", kFlyer)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kWelcome + kOpened);
    EXPECT_TRUE(site.targets().empty());
  }
}

// Where a caption of a dialog is drawn, in points of its client area, and
// the contrast its ink has at least against its background.
struct Caption {
  const char* text;
  int left, top, width, height;
  double contrast = 4.5;
};

// One of the product's dialogs: the window's number among those vorlane-host
// pictures, its name, its client area's size in points and its captions.
struct PicturedDialog {
  int window;
  const char* name;
  int width, height;
  std::vector<Caption> captions;
};

// The product's four dialogs as a new user first meets them, in both
// themes at UI scales 1 and 2: the welcome, the update dialog (both before
// the documents open), then the preferences dialog and the About box. Each
// picture is the window at the scale, kept with the others; its title and
// every caption in it stand out from their background.
TEST(UpdateCheckPictures, TheProductsDialogsInBothThemesAtScales1And2) {
  ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
  const std::filesystem::path pictures = qdntest::screenshots();
  // The windows in the order shown; the alert of the search of opening
  // comes third. A check box's or radio button's caption follows its mark.
  const std::vector<PicturedDialog> dialogs = {
      {1, "welcome", 330, 211, {{"the welcome text", 20, 20, 290, 120}, {"OK", 230, 170, 80, 20}}},
      {2,
       "update",
       320,
       200,
       {{"the message", 20, 20, 270, 96},
        {"Check for updates every", 38, 132, 147, 16},
        // The digits, selected as the field has the focus, away from the
        // field's frame (which would count on its own): the system's
        // selected-text colours, white on 0x0078D7, stand 4.49 : 1 apart.
        {"the days' digits", 198, 135, 14, 12, 3.0},
        {"days", 228, 132, 36, 16},
        {"Not Now", 20, 164, 135, 20},
        {"Get Update", 165, 164, 135, 20}}},
      {4,
       "preferences",
       300,
       168,
       {{"Reporting method:", 20, 14, 120, 16},
        {"One at a time", 42, 38, 102, 16},
        {"All at once", 42, 56, 102, 16},
        {"Skip locked or hidden items", 34, 91, 250, 16},
        {"Cancel", 112, 126, 81, 20},
        {"OK", 202, 126, 81, 20}}},
      {5,
       "about",
       300,
       288,
       {{"the version", 20, 116, 260, 14},
        {"what it does", 20, 130, 260, 14},
        {"the user", 20, 154, 260, 14},
        {"Check for updates", 20, 196, 155, 20},
        {"Documentation", 20, 224, 155, 20},
        {"Support", 185, 224, 95, 20},
        {"Acknowledgements", 20, 252, 155, 20},
        {"OK", 185, 252, 95, 20}}},
  };
  for (int scale : {1, 2}) {
    for (const char* theme : {"dark", "light"}) {
      SCOPED_TRACE(std::string(theme) + " at " + std::to_string(scale));
      qdntest::TempDir dir;
      Site site;
      site.reply("25.2");
      const std::string shots = dir.path() + "/shots";
      const HostRun r = host(siteOptions(dir, site) + "--theme " + theme + " --ui-scale " + std::to_string(scale) +
                             " --screenshots " + qdntest::shellQuote(shots) +
                             " --menu \"Kelmore Plugins>Vorlane...\" --menu \"About Kelmore Plugins>Vorlane...\" " +
                             qdntest::shellQuote(dir.write("flyer.json", kFlyer)));
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("dialog: Vorlane Preferences\n"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("dialog: About Vorlane\n"), std::string::npos) << r.out;
      for (const PicturedDialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const std::string shot = shots + "/window-" + std::to_string(dialog.window) + ".png";
        const vorle2e::Picture picture = vorle2e::readPicture(shot);
        // The frame: equal borders left, right and below, the title above.
        const int border = (picture.width - dialog.width * scale) / 2;
        const int top = picture.height - border - dialog.height * scale;
        ASSERT_GE(border, 0) << shot;
        ASSERT_GT(top, border) << shot;
        // The strokes of two characters at least: a few dozen pixels at
        // scale 1, four times as many at scale 2.
        const int enough = 20 * scale * scale;
        EXPECT_GE(vorle2e::readableInk(picture, border, border, picture.width / 2, top - border), 40)
            << "the title";
        for (const Caption& caption : dialog.captions)
          EXPECT_GE(vorle2e::readableInk(picture, border + caption.left * scale, top + caption.top * scale,
                                         caption.width * scale, caption.height * scale, caption.contrast),
                    enough)
              << caption.text;
        std::filesystem::copy_file(shot,
                                   pictures / (std::string("vorlane-host-") + dialog.name + "-scale" +
                                               std::to_string(scale) + (std::string(theme) == "dark" ? "" : "-light") +
                                               ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
}

}  // namespace
