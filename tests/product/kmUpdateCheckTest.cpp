// The update check asked for by the user (the About box's "Check for
// updates" calls it), the dialog's check box and days field, and the text
// helpers, with the product's code in this process against a local site.

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <string>
#include <vector>

#include "../e2e/vorlaneSite.h"
#include "kmPrefs.h"
#include "vhDialogs.h"
#include "vhLoop.h"
#include "vhWindowDriver.h"
#include "vorlPlugin.h"
#include "vorlProductHost.h"

namespace {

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
      {"", failed},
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
