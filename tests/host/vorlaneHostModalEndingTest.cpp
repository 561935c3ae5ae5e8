// How vorlane-host ends the plug-in's modal showings: each ends on Enter or
// Escape, whoever had the keyboard focus before it was shown; one that
// neither ends is reported and closed at a deadline instead of holding the
// run for ever.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <winauto.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestSupport.h"
#include "vhWindowDriver.h"

namespace {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

TEST(VorlaneHostModalEnding, AShowingThatIgnoresEnterAndEscapeIsReportedAndClosedAtTheDeadline) {
  std::ostringstream out;
  std::ostringstream err;
  vhost::WindowDriver driver({}, "", "", out, err, std::chrono::milliseconds(1000));
  driver.install();
  // A window that takes no key: nothing the user does ends its modal loop.
  CWnd deaf;
  ASSERT_TRUE(deaf.CreateEx(0, nullptr, u"Deaf", WS_POPUP | WS_CAPTION, 10, 10, 200, 100, nullptr, nullptr));
  const HWND window = deaf.GetSafeHwnd();
  // Should the driver never give up, the test closes the window itself, so
  // that it fails instead of waiting for ever.
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread guard([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ended.wait_for(lock, std::chrono::seconds(60), [&] { return done; })) ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  const auto start = std::chrono::steady_clock::now();
  deaf.RunModalLoop(MLF_SHOWONIDLE);
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  ended.notify_all();
  guard.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << "not before the deadline";
  driver.uninstall();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_FALSE(driver.finish());
  EXPECT_EQ(err.str(), "vorlane-host: the dialog \"Deaf\" did not end on Enter or Escape within 1 second\n");
  EXPECT_NE(out.str().find("dialog: Deaf\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("press: Deaf>Escape\n"), std::string::npos) << out.str();
}

// With the host's main window refused once, the About box is built without
// an owner; after the preferences dialog has run, the focus is on the host's
// main window as the About box shows.
TEST(VorlaneHostModalEnding, TheOwnerlessAboutBoxEndsOnEnterAndOnEscapeAfterThePreferences) {
  qdntest::TempDir dir;
  const std::string doc = dir.write("doc.json", R"({"name": "Doc", "layers": [{"name": "L", "art": []}]})");
  for (const char* key : {"Enter", "Escape"}) {
    SCOPED_TRACE(key);
    const std::string appdata = dir.path() + "/" + key;
    fs::create_directories(appdata);
    const auto r = runCommand(
        "timeout 120 " + shellQuote(VORLANE_HOST_PATH) + " --appdata " + shellQuote(appdata) +
        " --fail-first-call 'AI Context Suite/10/0' --menu 'Kelmore Plugins>Vorlane...' --click "
        "'Vorlane Preferences>All at once' --press 'Vorlane Preferences>OK' --menu 'About Kelmore "
        "Plugins>Vorlane...' --press 'About Vorlane>" +
        key + "' " + shellQuote(doc));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("press: Vorlane Preferences>OK\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("dialog: About Vorlane\n")), std::string::npos) << r.out;
    const size_t about = r.out.find("menu: About About Kelmore Plugins>Vorlane...\n");
    ASSERT_NE(about, std::string::npos) << r.out;
    // One press ends it, and the run goes on.
    const std::string after = r.out.substr(about);
    EXPECT_EQ(after.find("press: About Vorlane>"), after.rfind("press: About Vorlane>")) << after;
    EXPECT_NE(after.find(std::string("press: About Vorlane>") + key + "\nselection: "), std::string::npos) << after;
    // The choice made before was saved.
    const auto saved = nlohmann::json::parse(qdntest::readBytes(appdata + "/Kelmore/Vorlane 23/Preferences"),
                                             nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["Prefs"]["serialReport"], false);
  }
}

}  // namespace
