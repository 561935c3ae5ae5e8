// The update check asked for by the user (the About box's "Check for
// updates" calls it), the dialog's check box and days field, and the text
// helpers, with the product's code in this process against a local site.

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <AINotifier.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "../e2e/vorlaneSite.h"
#include "kmPrefs.h"
#include "qdncoreDate.h"
#include "qdncoreDuration.h"
#include "vhApplication.h"
#include "vhDialogs.h"
#include "vhLoop.h"
#include "vhNotifiers.h"
#include "vhWindowDriver.h"
#include "vorlPlugin.h"
#include "vorlProductHost.h"

namespace {

using vorltest::titleOf;

using vorle2e::Site;
using vorle2e::SiteCertificates;

// Everything here runs in one start of the product, against one site.
class ManualUpdateCheck : public vorltest::ProductInHost {
 protected:
  void SetUp() override {
    ProductInHost::SetUp();
    ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
    winauto::setInternetCaFile(SiteCertificates::get().caFile());
    launch();
    // Past the flush of start-up messages: notices are alerts at once.
    vhost::Loop::instance().advance(31000);
    events.clear();
  }
  void TearDown() override {
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
    ProductInHost::TearDown();
  }
  // A check asked for by the user, its reply or failure handled; false when
  // it did not end.
  bool check(uint16_t port) {
    winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", port);
    vorl::gPrefs->checkForUpdate(true);
    return qdntest::pumpLoopUntil([] { return winauto::openInternetHandles() == 0; });
  }
  void checkBoxRulesTheDaysField(Site& site);
};

TEST_F(ManualUpdateCheck, EveryOutcomeIsToldTheCheckBoxRulesTheDaysFieldAndFailuresAreReported) {
  Site site;
  const std::string failed =
      "alert: Software update check for Vorlane plugin failed. Please look for a product update on "
      "https://www.kelmore.example, and contact our support at https://www.kelmore.example/support/ if the "
      "problem persists.";
  struct Case {
    std::string reply;
    std::string told;
  };
  const std::vector<Case> cases = {
      {"25.11", "alert: Your Vorlane plugin is up to date."},
      {"-1", "alert: Your Vorlane plugin is up to date."},
      {"0", "alert: Your Vorlane plugin is up to date."},
      {"25.2", "alert: Vorlane (version 25.1.1) update is available: 25.2"},
      // Of a longer reply, the first line, cut to a readable length.
      {"26\r\n" + std::string(2 << 20, 'x'), "alert: Vorlane (version 25.1.1) update is available: 26"},
      {"26 is out\nsee the site", "alert: Vorlane (version 25.1.1) update is available: 26 is out"},
      // Blank lines before the version: the first line that is not blank.
      {"\n25.2", "alert: Vorlane (version 25.1.1) update is available: 25.2"},
      {"\r\n \t\r\n26 is out\nsee the site", "alert: Vorlane (version 25.1.1) update is available: 26 is out"},
      {"26" + std::string(2 << 20, 'x'),
       "alert: Vorlane (version 25.1.1) update is available: 26" + std::string(62, 'x') + "..."},
      // Never cut inside a character; a tab shows as a blank.
      {"26 \xC3\xA9t\xC3\xA9\t" + std::string(54, '.') + "\xC3\xA9\xC3\xA9",
       "alert: Vorlane (version 25.1.1) update is available: 26 \xC3\xA9t\xC3\xA9 " + std::string(54, '.') + "..."},
      // A reply saved with a byte-order mark.
      {"\xEF\xBB\xBF" "26.5", "alert: Vorlane (version 25.1.1) update is available: 26.5"},
      {"\xEF\xBB\xBF" "25.11", "alert: Your Vorlane plugin is up to date."},
      {"", failed},
      {"\xEF\xBB\xBF", failed},
      // An error page sent as a success is no version.
      {"<html>Server error</html>", failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    site.reply(c.reply);
    events.clear();
    EXPECT_TRUE(check(site.port()));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), c.told);
  }

  checkBoxRulesTheDaysField(site);

  // A request that fails is told.
  events.clear();
  EXPECT_TRUE(check(qdntest::unusedLoopbackPort()));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front().rfind(
                "alert: Unable to establish internet connection to check for Vorlane plugin update: ", 0),
            0u)
      << events.front();
  EXPECT_GT(events.front().size(), 90u) << "the error's text follows";
  EXPECT_NE(events.front().back(), '\n') << "the alert ends with the error's text";
  // The flag went with the failure: an automatic check is silent again.
  events.clear();
  winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", qdntest::unusedLoopbackPort());
  vhost::Loop::instance().advance(60000);
  EXPECT_TRUE(qdntest::pumpLoopUntil([] { return winauto::openInternetHandles() == 0; }));
  EXPECT_EQ(events, std::vector<std::string>{});
}

// The library loaded again in the same process after a quit (whose
// pre-shutdown stopped the deliveries of the requests' answers): the new
// plug-in's check is answered.
TEST_F(ManualUpdateCheck, APluginMadeAgainAfterAQuitGetsItsAnswer) {
  Site site;
  site.reply("25.11");
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "the first plug-in" : "the plug-in made again");
    events.clear();
    EXPECT_TRUE(check(site.port()));
    EXPECT_EQ(events, std::vector<std::string>{"alert: Your Vorlane plugin is up to date."});
    if (run > 0) break;
    EXPECT_TRUE(quit());
    launch();
    vhost::Loop::instance().advance(31000);
  }
}

// Unchecking "Check for updates every" disables the days field and brings
// the advice; "Not Now" then stores that automatic checks are off.
void ManualUpdateCheck::checkBoxRulesTheDaysField(Site& site) {
  site.reply("25.11");
  std::vector<std::string> seen;
  winauto::setModalHandler([&](HWND dialog, int call) {
    winauto::WindowInfo info;
    winauto::windowInfo(dialog, info);
    if (info.text != "Update Vorlane") {
      if (call == 0) seen.push_back("alert");
      winauto::pressDefault(dialog);
      return;
    }
    auto field = [&] {
      for (const vhost::ControlLine& line : vhost::controlLines(dialog))
        if (line.kind == "field") return vhost::controlLineText(line);
      return std::string("(no field)");
    };
    if (call == 0) {
      seen.push_back(field());
      winauto::click(winauto::findControl(dialog, "", "Check for updates every"));
    } else if (call == 1) {
      seen.push_back(field());
      winauto::pressButton(dialog, "Not Now");
    } else {
      winauto::pressKey(VK_ESCAPE);
    }
  });
  EXPECT_TRUE(check(site.port()));
  // Dialogs are recorded and answered again.
  const winauto::ModalHandler answer = winauto::modalAnswer("");
  winauto::setModalHandler([this, answer](HWND dialog, int call) {
    if (call == 0) events.push_back("alert: " + vhost::dialogMessage(dialog));
    answer(dialog, call);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"control: field Check for updates every focus=1 text=30", "alert",
                                            "control: field Check for updates every enabled=0 text=30"}));
  const std::string file = qdntest::readBytes(winauto::posixPath(vorl::gPrefs->path()));
  EXPECT_NE(file.find("\"autoVCheck\":false"), std::string::npos) << file;
}

// The days field by the keyboard: a copy types nothing, so the Delete after
// it stands; a paste of digits stands and one of anything else goes; "Not
// Now" keeps the days pasted.
TEST_F(ManualUpdateCheck, TheDaysFieldTakesAPasteOfDigitsAndADeleteAfterACopy) {
  Site site;
  site.reply("25.11");
  std::vector<std::string> seen;
  auto field = [](HWND dialog) {
    for (const vhost::ControlLine& line : vhost::controlLines(dialog))
      if (line.kind == "field") return vhost::controlLineText(line);
    return std::string("(no field)");
  };
  auto press = [](int key, int modifier = 0) {
    if (modifier) winauto::keyDown(modifier);
    winauto::pressKey(key);
    if (modifier) winauto::keyUp(modifier);
  };
  winauto::setModalHandler([&](HWND dialog, int call) {
    if (titleOf(dialog) != "Update Vorlane") {
      winauto::pressDefault(dialog);
      return;
    }
    // Each step's keys are taken before the next call.
    switch (call) {
      case 0:
        // The days' text, selected as the dialog shows, copied and deleted.
        press('C', VK_CONTROL);
        press(VK_DELETE);
        break;
      case 1:
        seen.push_back(field(dialog));
        winauto::setClipboardText("14");
        press('V', VK_CONTROL);
        break;
      case 2:
        seen.push_back(field(dialog));
        winauto::setClipboardText("2x");
        press('A', VK_CONTROL);
        press(VK_END);
        press('V', VK_CONTROL);
        break;
      case 3:
        seen.push_back(field(dialog));
        winauto::pressButton(dialog, "Not Now");
        break;
      default:
        winauto::pressKey(VK_ESCAPE);
        break;
    }
  });
  EXPECT_TRUE(check(site.port()));
  EXPECT_EQ(seen, (std::vector<std::string>{"control: field Check for updates every focus=1 text=",
                                            "control: field Check for updates every focus=1 text=14",
                                            "control: field Check for updates every focus=1 text=14"}));
  const std::string file = qdntest::readBytes(winauto::posixPath(vorl::gPrefs->path()));
  EXPECT_NE(file.find("\"vCheckFreq\":14\r"), std::string::npos) << file;
}

// The automatic check falls due (90 seconds after the start) while the user
// reads the update dialog of a check asked for in those seconds: it gives
// way, and the one dialog the user reads ends with "Not Now". (It used to
// run the same dialog again inside its own run; the outer run then went on
// with its window hidden.)
TEST_F(ManualUpdateCheck, TheAutomaticCheckGivesWayToTheUpdateDialogTheUserReads) {
  Site site;
  site.reply("25.2");
  std::vector<std::string> shown;
  winauto::setModalHandler([&](HWND dialog, int call) {
    const std::string title = titleOf(dialog);
    if (call == 0) shown.push_back(title);
    if (title != "Update Vorlane") {
      winauto::pressDefault(dialog);
      return;
    }
    // The automatic check falls due now.
    if (call == 0 && shown.size() == 1) vhost::Loop::instance().advance(60000);
    if (!winauto::pressButton(dialog, "Not Now")) ::PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  // Every request ended, its answer handed back.
  EXPECT_TRUE(check(site.port()));
  EXPECT_EQ(shown, std::vector<std::string>{"Update Vorlane"}) << "one update dialog at a time";
  EXPECT_EQ(site.targets().size(), 1u) << "the automatic check asked nothing";
}

// The host quits (its notification) while an answer of the site waits for
// the host's loop, and the preferences cannot be saved: the quit's alert
// shows, the answer shows nothing inside it, and the alert ends on Enter.
TEST_F(ManualUpdateCheck, AnAnswerDueWhileTheHostQuitsShowsNothingInsideTheQuitsAlert) {
  Site site;
  site.reply("25.2");
  winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", site.port());
  vorl::gPrefs->checkForUpdate(true);
  // The site asked, then the reply taken in, the hand-back waiting for the
  // host's loop: only the request's own session handle is left open.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((site.targets().empty() || winauto::openInternetHandles() > 1) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(site.targets().size(), 1u);
  ASSERT_LE(winauto::openInternetHandles(), 1);
  std::vector<std::string> shown;
  int alertTurnsAfterEnter = 0;
  winauto::setModalHandler([&](HWND dialog, int call) {
    const std::string title = titleOf(dialog);
    if (call == 0) shown.push_back(title == "Update Vorlane" ? title : vhost::dialogMessage(dialog));
    if (title == "Update Vorlane") {
      ::PostMessageW(dialog, WM_CLOSE, 0, 0);
      return;
    }
    if (call == 0) {
      // What the host's loop holds runs while the alert is up.
      vhost::Loop::instance().runUntilIdle();
      winauto::pressKey(VK_RETURN);
      return;
    }
    ++alertTurnsAfterEnter;
    ::PostMessageW(dialog, WM_CLOSE, 0, 0);
  });
  {
    const qdntest::FileSizeLimit fullDisk(64);
    vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
  }
  host().shutdown();
  winauto::setModalHandler(nullptr);
  vhost::Loop::instance().runUntilIdle();
  EXPECT_EQ(shown, std::vector<std::string>{"Vorlane: There was an error saving the preferences file. Changes to the "
                                            "preferences will be lost when the application quits."})
      << "nothing but the quit's alert";
  EXPECT_EQ(alertTurnsAfterEnter, 0) << "the alert ended on Enter";
  EXPECT_TRUE(winauto::modalWindows().empty());
}

// "Get Update" where the host would not open the download address (its
// address suite unusable, or its OpenURL failing): the user is told the
// address, to copy it into a browser, and the next check is not put off for
// a download that never started; opened, the next check is the interval's
// days ahead.
TEST_F(ManualUpdateCheck, ADownloadTheHostWouldNotOpenIsToldAndPutsNoCheckOff) {
  Site site;
  site.reply("26.5");
  const std::string address = "https://www.kelmore.example/software/plugins/win/VORL23-30x64.zip";
  for (const vorltest::URLOpening& row : vorltest::urlOpenings()) {
    SCOPED_TRACE(row.name);
    vhost::Application::instance().setURLOpening(row.usable, row.opens);
    const std::string before = vorl::gPrefs->nextCheckDate();
    std::vector<std::string> shown;
    winauto::setModalHandler([&](HWND dialog, int call) {
      if (titleOf(dialog) == "Update Vorlane") {
        if (call == 0) winauto::pressButton(dialog, "Get Update");
        return;
      }
      if (call == 0) shown.push_back(vhost::dialogMessage(dialog));
      winauto::pressDefault(dialog);
    });
    EXPECT_TRUE(check(site.port()));
    winauto::setModalHandler(nullptr);
    const bool opened = row.opened();
    EXPECT_EQ(shown, opened ? std::vector<std::string>{}
                            : std::vector<std::string>{
                                  "The address could not be opened in your browser. To visit it, copy it into "
                                  "your browser:\n" +
                                  address});
    const std::string file = qdntest::readBytes(winauto::posixPath(vorl::gPrefs->path()));
    if (opened) {
      EXPECT_NE(vorl::gPrefs->nextCheckDate(), before);
      EXPECT_EQ(vorl::gPrefs->nextCheckDate(),
                (qdn::core::Date::current() + qdn::core::Duration(30)).format(km::kCheckDateFormat));
    } else {
      EXPECT_EQ(vorl::gPrefs->nextCheckDate(), before);
    }
    EXPECT_NE(file.find("\"vCheckDue\":\"" + vorl::gPrefs->nextCheckDate() + "\""), std::string::npos) << file;
    EXPECT_EQ(site.targets().back(), "GET /software/plugins/win/VORL23-30x64.zip");
  }
}

// "Get Update", and while the site has not yet answered for the download,
// another check asked for in the About box: the download the user asked for
// still opens in the browser once the site answers, and the second check
// shows its dialog as ever.
TEST_F(ManualUpdateCheck, ADownloadAskedForStillOpensWhenAnotherCheckIsAskedForBeforeTheSiteAnswers) {
  std::promise<void> answerDownload;
  std::shared_future<void> downloadAnswered = answerDownload.get_future().share();
  qdntest::TestHttpServer site(
      [downloadAnswered](const qdntest::HttpRequest& request, qdntest::HttpConnection& c) {
        if (request.target == vorle2e::kCheckTarget) {
          c.reply(200, "OK", "26.5");
          return;
        }
        downloadAnswered.wait();
        c.reply(200, "OK", "");
      },
      SiteCertificates::get().server());
  // Whatever ends the test, the server's handler is let go.
  struct Answer {
    std::promise<void>& promise;
    bool given = false;
    void give() {
      if (!given) promise.set_value();
      given = true;
    }
    ~Answer() { give(); }
  } answer{answerDownload};
  winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", site.port());
  const std::string address = "https://www.kelmore.example/software/plugins/win/VORL23-30x64.zip";
  std::vector<std::string> buttons = {"Get Update", "Not Now"};
  std::vector<std::string> pressed;
  winauto::setModalHandler([&](HWND dialog, int call) {
    if (titleOf(dialog) != "Update Vorlane" || buttons.empty()) {
      winauto::pressDefault(dialog);
      return;
    }
    if (call != 0) return;
    pressed.push_back(buttons.front());
    buttons.erase(buttons.begin());
    winauto::pressButton(dialog, pressed.back());
  });
  const size_t urlsBefore = vhost::Application::instance().openedURLs().size();
  vorl::gPrefs->checkForUpdate(true);
  ASSERT_TRUE(qdntest::pumpLoopUntil([&] { return site.requests().size() == 2; }));
  EXPECT_EQ(pressed, std::vector<std::string>{"Get Update"});
  // The download's request waits at the site; the user checks again.
  vorl::gPrefs->checkForUpdate(true);
  ASSERT_TRUE(qdntest::pumpLoopUntil([&] { return pressed.size() == 2; }));
  answer.give();
  EXPECT_TRUE(qdntest::pumpLoopUntil([] { return winauto::openInternetHandles() == 0; }));
  vhost::Loop::instance().runUntilIdle();
  winauto::setModalHandler(nullptr);
  const std::vector<std::string>& urls = vhost::Application::instance().openedURLs();
  EXPECT_EQ(std::vector<std::string>(urls.begin() + static_cast<std::ptrdiff_t>(urlsBefore), urls.end()),
            std::vector<std::string>{address});
}

// One start-up with a single refused SetTimer, whichever it is: the
// automatic check of that start is still made (scheduled again at
// post-startup), or, where it cannot be, the user is told.
class StartUpTimers : public vorltest::ProductInHost {
 protected:
  void SetUp() override {
    ProductInHost::SetUp();
    ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
    winauto::setInternetCaFile(SiteCertificates::get().caFile());
  }
  void TearDown() override {
    winauto::clearRefusals();
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
    ProductInHost::TearDown();
  }
};

TEST_F(StartUpTimers, ARefusedTimerAtStartUpStillMakesTheAutomaticCheckOrTellsIt) {
  const std::string told =
      "alert: The automatic update check for Vorlane could not be started this time. To check now, choose "
      "\"Check for updates\" in the About box.";
  struct Row {
    std::string name;
    winauto::RefusalMode mode;
    int nth;
    bool made;  // the check made, else told
  };
  std::vector<Row> rows;
  for (int nth = 1; nth <= 8; ++nth) rows.push_back({"SetTimer call " + std::to_string(nth), winauto::RefusalMode::NthCall, nth, true});
  rows.push_back({"every SetTimer", winauto::RefusalMode::EveryCall, 1, false});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Site site;
    site.reply("25.11");  // nothing newer: an automatic check shows nothing
    winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", site.port());
    events.clear();
    ASSERT_TRUE(winauto::refuseCall("SetTimer", row.mode, row.nth));
    launch();
    winauto::clearRefusals();
    vhost::Loop::instance().advance(100000);
    vhost::Loop::instance().advance(100000);
    EXPECT_TRUE(qdntest::pumpLoopUntil([] { return winauto::openInternetHandles() == 0; }));
    EXPECT_EQ(site.targets().size(), row.made ? 1u : 0u);
    EXPECT_EQ(std::count(events.begin(), events.end(), told), row.made ? 0 : 1) << ::testing::PrintToString(events);
    ASSERT_TRUE(quit());
  }
}

TEST(ShellText, ParseDoubleReadsOneNumberWithEitherDecimalMark) {
  struct Case {
    std::string text;
    bool read;
    double value;
  };
  const std::vector<Case> cases = {
      {"45", true, 45}, {"7,5", true, 7.5}, {" 2.25", true, 2.25}, {"4a", true, 4},
      {"", false, -1},  {"a4", false, -1},  {",", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    EXPECT_EQ(km::parseDouble(c.text, value), c.read);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
