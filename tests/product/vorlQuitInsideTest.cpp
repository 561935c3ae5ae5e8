// The host quitting inside every window the product shows from a callback
// of its own (a user who logs off while it is up): through the shutdown
// notification and the shutdown message, or by the message alone (a host
// that quits without telling its plug-ins first); and, for the update
// check's windows, while its request is in flight and while its hand-back
// is due; and inside the host-version warning at launch, and with the help
// panel up beside the window. Each time nothing freed runs (the sanitizers'
// build sees a read of freed memory), the callback below does nothing more
// once the showing returns (no window shows after the quit, no call reaches
// a suite given back), the window the host quit inside hides at once (a
// button pressed and a key sent there then reach nothing), nothing is told
// of a failure while the host quits, no window or panel of the product is
// left up, nothing of the product is kept, and everything it held is given
// back.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../e2e/vorlaneSite.h"
#include "kmPrefs.h"
#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhDialogs.h"
#include "vhLifeCycle.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhNotifiers.h"
#include "vhPanels.h"
#include "vorlPlugin.h"
#include "vorlProductHost.h"

namespace {

using vorltest::titleOf;

using vorle2e::Site;
using vorle2e::SiteCertificates;

// How the host quits.
enum class Step {
  // Inside the window: the shutdown notification, then the message.
  InsideByNotification,
  // Inside the window: the shutdown message alone.
  InsideByMessage,
  // The update check's request sent and not answered yet.
  RequestInFlight,
  // The request answered, its hand-back not yet run by the host's loop.
  HandBackDue,
};

const char* stepName(Step step) {
  switch (step) {
    case Step::InsideByNotification: return "inside, by the notification";
    case Step::InsideByMessage: return "inside, by the message";
    case Step::RequestInFlight: return "request in flight";
    case Step::HandBackDue: return "hand-back due";
  }
  return "";
}

class QuitInside;

// A window the product shows from one of its callbacks.
struct Row {
  const char* window;
  // Brings the window up (through the user's road to it); returns once
  // the callbacks that showed it have returned.
  std::function<void(QuitInside&)> bringUp;
  // Whether `dialog` (a modal run, `call` its turn) is the row's window;
  // for a window that is not modal, null: the host quits once it shows.
  std::function<bool(HWND dialog, int call)> isTheWindow = nullptr;
  // A step on the way there: run in a modal run that is not the window
  // (call 0), e.g. a button pressed in the About box. False: not one.
  std::function<bool(HWND dialog)> onTheWay = nullptr;
  // The window comes from the update check's request.
  bool request = false;
  // The button the user presses in the window once the host quit (were it
  // still up).
  const char* press = "OK";
  // The row runs once more with the help panel up beside the window.
  bool helpToo = false;
  // The host's major version: another than the product's shows the warning
  // at launch.
  int hostVersion = 30;
  // Made in the application-data folder (given) before the launch.
  std::function<void(const std::string&)> prepare = nullptr;
};

bool messageBegins(HWND dialog, const std::string& text) { return vhost::dialogMessage(dialog).rfind(text, 0) == 0; }

// The top-level windows shown now.
std::vector<HWND> shownWindows() {
  std::vector<HWND> shown;
  ::EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        if (::IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

class QuitInside : public vorltest::ProductInHost {
 protected:
  void SetUp() override {
    ProductInHost::SetUp();
    ASSERT_TRUE(SiteCertificates::get().ok()) << SiteCertificates::get().error();
    winauto::setInternetCaFile(SiteCertificates::get().caFile());
    // The help panel shows without its browser, which none of this needs.
    winauto::setWebBrowserAvailable(false);
  }
  void TearDown() override {
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
    const char* setting = std::getenv("QDNWIN_WEB_BROWSER");
    winauto::setWebBrowserAvailable(!setting || std::string(setting) != "none");
    ProductInHost::TearDown();
  }

 public:
  // The host quits as `step_` says, from wherever it is now.
  void quitHere() {
    if (!quitted_) quitAt_ = winauto::debugOutput().size();
    quitted_ = true;
    if (step_ != Step::InsideByMessage) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
    host().shutdown();
  }

  using ProductInHost::chooseCommand;
  using ProductInHost::open;

  // A manual update check against the site, whose reply `reply` is.
  void check(const std::string& reply) {
    site_.reply(reply);
    winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", site_.port());
    vorl::gPrefs->checkForUpdate(true);
  }
  // The same against a port where nothing listens: the request fails.
  void checkFailing() {
    winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", qdntest::unusedLoopbackPort());
    vorl::gPrefs->checkForUpdate(true);
  }
  // Chooses the item of the host's menus.
  void choose(const std::string& group) {
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    EXPECT_TRUE(vhost::Menus::instance().choose(group, "Vorlane...", chosen, problem)) << problem;
  }
  void chooseAbout() { choose("About About Kelmore Plugins"); }
  void choosePreferences() {
    for (AIMenuGroup group : vhost::Menus::instance().groups())
      if (!group->removed && group->header && group->header->text == "Kelmore Plugins" && group->header->group &&
          group->header->group->name == "Preferences") {
        choose(group->name);
        return;
      }
    ADD_FAILURE() << "no \"Kelmore Plugins\" in the host's preferences";
  }
  // "Documentation" in the About box: the help panel shows.
  void showHelp() {
    winauto::setModalHandler([](HWND dialog, int call) {
      if (call == 0 && titleOf(dialog) == "About Vorlane" && winauto::pressButton(dialog, "Documentation")) return;
      winauto::pressKey(VK_ESCAPE);
    });
    chooseAbout();
    const AIPanelRef panel = vhost::Panels::instance().named("Vorlane Help");
    EXPECT_TRUE(panel && vhost::Panels::instance().isShown(panel)) << "the help panel is up";
  }
  // The host's loop until the request has ended (its hand-back run); false
  // when it did not.
  static bool requestEnded() {
    return qdntest::pumpLoopUntil([] { return winauto::openInternetHandles() == 0; });
  }

  void runRow(const Row& row, Step step, bool helpUp = false);

  Site site_;

 private:
  Step step_ = Step::InsideByNotification;
  bool quitted_ = false;
  // The debugger output's length when the host began to quit.
  size_t quitAt_ = 0;
};

void QuitInside::runRow(const Row& row, Step step, bool helpUp) {
  SCOPED_TRACE(std::string(row.window) + ", " + stepName(step) + (helpUp ? ", the help panel up" : ""));
  step_ = step;
  quitted_ = false;
  events.clear();
  // Each run is a first run, in a folder of its own: what a run before it
  // saved (automatic checks turned off) changes nothing.
  qdntest::TempDir appData;
  winauto::setLocalAppDataFolder(appData.path());
  if (row.prepare) row.prepare(appData.path());
  vhost::Application& app = vhost::Application::instance();
  const int version[] = {app.majorVersion(), app.minorVersion()};
  app.setHostVersion(row.hostVersion, 0);
  // Never warned: the warning shows on another version.
  app.setPreference("KmVorlane-30", "launchedThisVersion", 0);
  app.mainWindow();  // the host's own, made once
  const std::vector<HWND> shownBefore = shownWindows();
  std::vector<std::string> shownAfterTheQuit;
  std::vector<std::string> upAfterTheQuit;
  int insideShowings = 0;
  const winauto::ModalHandler handler = [&](HWND dialog, int call) {
    if (quitted_) {
      // A window that shows once the host quit is a fault; one that was up
      // is ended as the user would end it, by its close box.
      if (call == 0) shownAfterTheQuit.push_back(titleOf(dialog) + ": " + vhost::dialogMessage(dialog));
      ::PostMessageW(dialog, WM_CLOSE, 0, 0);
      return;
    }
    if (row.isTheWindow && row.isTheWindow(dialog, call) && step <= Step::InsideByMessage) {
      ++insideShowings;
      quitHere();
      // The window hid as the plug-in shut down: what the user does next
      // there (a button pressed, Tab, a repaint) reaches nothing. (A run
      // that the quit left going is closed at its next turn, above.)
      if (::IsWindowVisible(dialog)) upAfterTheQuit.push_back(titleOf(dialog));
      winauto::pressButton(dialog, row.press);
      winauto::pressKey(VK_TAB);
      ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      return;
    }
    if (call == 0 && row.onTheWay && row.onTheWay(dialog)) return;
    winauto::pressKey(call == 0 ? VK_RETURN : VK_ESCAPE);
  };
  winauto::setModalHandler(handler);
  launch();
  if (!quitted_) {
    // Past the flush of start-up messages: notices are alerts at once. (A
    // first run's welcome shows in its floating dialog then.)
    vhost::Loop::instance().advance(31000);
    if (helpUp) {
      showHelp();
      winauto::setModalHandler(handler);
    }
  }

  if (quitted_) {
    // The host quit inside the launch's warning.
    EXPECT_EQ(insideShowings, 1) << "the host quit inside the window";
  } else if (step == Step::RequestInFlight) {
    // A site that holds the reply back until the test ends.
    qdntest::TestHttpServer silent(
        [](const qdntest::HttpRequest&, qdntest::HttpConnection& c) { c.pause(600000); },
        SiteCertificates::get().server());
    winauto::mapInternetHost(vorle2e::kSite, 443, "127.0.0.1", silent.port());
    vorl::gPrefs->checkForUpdate(true);
    quitHere();

  } else if (step == Step::HandBackDue) {
    row.bringUp(*this);
    // The reply taken in, the hand-back waiting for the host's loop: only
    // the request's own session handle is left open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (winauto::openInternetHandles() > 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    quitHere();
  } else {
    row.bringUp(*this);
    if (row.request) EXPECT_TRUE(requestEnded());
    if (!row.isTheWindow) quitHere();
    EXPECT_EQ(insideShowings, row.isTheWindow ? 1 : 0) << "the host quit inside the window";
  }
  ASSERT_TRUE(quitted_);
  // What the host's loop still holds runs: nothing of the plug-in's.
  vhost::Loop::instance().runUntilIdle();
  EXPECT_EQ(upAfterTheQuit, std::vector<std::string>{}) << "the window hid as the plug-in shut down";
  EXPECT_EQ(shownAfterTheQuit, std::vector<std::string>{}) << "nothing shows once the host quit";
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(vhost::toldFailures(quitAt_, "quit"), std::vector<std::string>{}) << "nothing told while the host quit";
  for (HWND window : shownWindows())
    if (std::find(shownBefore.begin(), shownBefore.end(), window) == shownBefore.end())
      ADD_FAILURE() << "still up once the host quit: \"" << titleOf(window) << "\"";
  for (AIPanelRef panel : vhost::Panels::instance().all())
    ADD_FAILURE() << "the host still holds the panel \"" << panel->title << "\" once the plug-in shut down";
  EXPECT_EQ(vorl::gPlugin, nullptr) << "nothing of the product is kept once it shut down";
  EXPECT_EQ(vorl::gAbout, nullptr);
  EXPECT_EQ(vorl::gPrefs, nullptr);
  for (const vhost::SuiteCall& call : host().callsThroughReleasedSuites())
    ADD_FAILURE() << "called once given back: \"" << call.suite << "\" function " << call.function;
  winauto::setModalHandler(nullptr);
  EXPECT_TRUE(quit());
  app.setHostVersion(version[0], version[1]);
  winauto::clearInternetHosts();
  winauto::setLocalAppDataFolder("");
}

TEST_F(QuitInside, EveryWindowTheProductShowsFromItsCallbacks) {
  const auto titled = [](const char* title) {
    return [title](HWND dialog, int call) { return call == 0 && titleOf(dialog) == title; };
  };
  const auto saying = [](const char* text) {
    return [text](HWND dialog, int call) { return call == 0 && messageBegins(dialog, text); };
  };
  const std::vector<Row> rows = {
      {"the update dialog", [](QuitInside& t) { t.check("25.2"); }, titled("Update Vorlane"), nullptr, true,
       "Not Now", true},
      {"the failed check's alert", [](QuitInside& t) { t.check(""); },
       saying("Software update check for Vorlane plugin failed."), nullptr, true},
      {"the failed request's alert", [](QuitInside& t) { t.checkFailing(); },
       saying("Unable to establish internet connection"), nullptr, true},
      {"the update dialog's advice", [](QuitInside& t) { t.check("25.11"); }, saying("Are you sure"),
       [](HWND dialog) {
         if (titleOf(dialog) != "Update Vorlane") return false;
         winauto::click(winauto::findControl(dialog, "", "Check for updates every"));
         return true;
       },
       true},
      {"the About box", [](QuitInside& t) { t.chooseAbout(); }, titled("About Vorlane"), nullptr, false, "OK", true},
      {"Acknowledgements", [](QuitInside& t) { t.chooseAbout(); }, saying("This product was built using"),
       [](HWND dialog) { return titleOf(dialog) == "About Vorlane" && winauto::pressButton(dialog, "Acknowledgements"); }},
      {"the help panel", [](QuitInside& t) { t.chooseAbout(); }, nullptr,
       [](HWND dialog) { return titleOf(dialog) == "About Vorlane" && winauto::pressButton(dialog, "Documentation"); }},
      {"the preferences dialog", [](QuitInside& t) { t.choosePreferences(); }, titled("Vorlane Preferences"),
       nullptr, false, "OK", true},
      // Every run is a first run: the welcome shows 30 seconds after the
      // start in its floating dialog.
      {"the welcome", [](QuitInside&) {}, nullptr},
      {"the search's overflow alert",
       [](QuitInside& t) {
         t.open(vorltest::documentWith("Over", {{"Long", 20, 5, false, false}}));
         t.chooseCommand();
       },
       saying(""), nullptr, false, "OK", true},
      {"the search's alert of no overflow",
       [](QuitInside& t) {
         t.open(vorltest::documentWith("Fits", {{"Short", 5, -1, false, false}}));
         t.chooseCommand();
       },
       saying("")},
      {"the search's alert of nothing to check",
       [](QuitInside& t) {
         t.open(vorltest::documentWith("Empty", {}));
         t.chooseCommand();
       },
       saying("")},
      // The host's version is not the product's: the warning shows as the
      // plug-in object is made at launch.
      {"the host-version warning", [](QuitInside&) {}, saying("The Vorlane plugin was built for"), nullptr, false,
       "OK", false, 29},
      // The preferences' folders cannot be made at launch: a file stands
      // where the maker's folder, or the product's in it, should be.
      {"the maker folder's alert", [](QuitInside&) {}, saying("Vorlane: There was an error creating the preferences"),
       nullptr, false, "OK", false, 30,
       [](const std::string& appData) { std::ofstream(appData + "/Kelmore") << "a file in the folder's place"; }},
      {"the product folder's alert", [](QuitInside&) {},
       saying("Vorlane: There was an error creating the preferences"), nullptr, false, "OK", false, 30,
       [](const std::string& appData) {
         std::filesystem::create_directory(appData + "/Kelmore");
         std::ofstream(appData + "/Kelmore/Vorlane 23") << "a file in the folder's place";
       }},
  };
  for (const Row& row : rows) {
    for (Step step : {Step::InsideByNotification, Step::InsideByMessage}) {
      runRow(row, step);
      if (row.helpToo) runRow(row, step, true);
    }
    if (!row.request) continue;
    for (Step step : {Step::RequestInFlight, Step::HandBackDue}) runRow(row, step);
  }
}

}  // namespace
