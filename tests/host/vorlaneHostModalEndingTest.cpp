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
#include <new>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "../e2e/vorlaneHostRun.h"
#include "qdnTestSupport.h"
#include "vhWindowDriver.h"

namespace {

namespace fs = std::filesystem;
using qdntest::runCommand;
using qdntest::shellQuote;

// Runs the modal loop of a window that takes no key (nothing the user does
// ends it) under the driver; should the driver never give up, the test
// closes the window itself after `guardSeconds`, so that it fails instead of
// waiting for ever. Answers how long the loop ran.
std::chrono::steady_clock::duration runDeafModalLoop(int guardSeconds) {
  CWnd deaf;
  EXPECT_TRUE(deaf.CreateEx(0, nullptr, u"Deaf", WS_POPUP | WS_CAPTION, 10, 10, 200, 100, nullptr, nullptr));
  const HWND window = deaf.GetSafeHwnd();
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread guard([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!ended.wait_for(lock, std::chrono::seconds(guardSeconds), [&] { return done; }))
      ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  const auto start = std::chrono::steady_clock::now();
  deaf.RunModalLoop(MLF_SHOWONIDLE);
  const auto ran = std::chrono::steady_clock::now() - start;
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
  }
  ended.notify_all();
  guard.join();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_TRUE(winauto::modalWindows().empty());
  return ran;
}

TEST(VorlaneHostModalEnding, AShowingThatIgnoresEnterAndEscapeIsReportedAndClosedAtTheDeadline) {
  std::ostringstream out;
  std::ostringstream err;
  vhost::WindowDriver driver({}, "", "", out, err, std::chrono::milliseconds(1000));
  driver.install();
  EXPECT_GE(runDeafModalLoop(60), std::chrono::milliseconds(1000)) << "not before the deadline";
  driver.uninstall();
  EXPECT_FALSE(driver.finish());
  EXPECT_EQ(err.str(), "vorlane-host: the dialog \"Deaf\" did not end on Enter or Escape within 1 second\n");
  EXPECT_NE(out.str().find("dialog: Deaf\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("press: Deaf>Escape\n"), std::string::npos) << out.str();
}

// A driver that fails inside a modal showing, before any press (its output
// out of memory, for good): the showing still ends at the deadline,
// reported, instead of holding the run for ever.
TEST(VorlaneHostModalEnding, AShowingWhoseDriverFailsEndsAtTheDeadline) {
  struct OutOfMemory : std::streambuf {
    int_type overflow(int_type) override { throw std::bad_alloc(); }
    std::streamsize xsputn(const char*, std::streamsize) override { throw std::bad_alloc(); }
  } outOfMemory;
  std::ostream out(&outOfMemory);
  out.exceptions(std::ios::badbit);
  std::ostringstream err;
  vhost::WindowDriver driver({}, "", "", out, err, std::chrono::milliseconds(1000));
  driver.install();
  EXPECT_LT(runDeafModalLoop(20), std::chrono::seconds(20)) << "the driver never ended the showing";
  driver.uninstall();
  EXPECT_FALSE(driver.finish());
  EXPECT_EQ(err.str().rfind("vorlane-host: the host failed while the plug-in ran", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("vorlane-host: the dialog \"Deaf\" did not end on Enter or Escape within 1 second\n"),
            std::string::npos)
      << err.str();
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
