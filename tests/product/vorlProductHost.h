// The fixture of tests that run the product's own code in the test's process
// inside the simulated host: the host loads the real plug-in library
// "Vorlane.aip" (its property list and reference) and sends every message to
// this program's build of the same code, so that a test can set the
// product's options in `gGlobals` directly.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qdnTestSupport.h"
#include "vhDocument.h"
#include "vhHost.h"

namespace vorltest {

// The title of a window (its text).
std::string titleOf(HWND window);

class ProductInHost : public ::testing::Test {
 protected:
  // Before each test: the host is reset, the application-data folder is a
  // new temporary folder, the library is loaded (not started), every dialog
  // the product shows is recorded as an event "alert: MESSAGE" and answered
  // with its default button, and every call of the host's progress window
  // is recorded as an event "progress TEXT" (vhProgress.h).
  void SetUp() override;
  // Quits the product (unless the test did) and fails the test when a suite
  // is still held.
  void TearDown() override;

  vhost::Host& host() { return vhost::Host::instance(); }

  // Starts the product as the host does at launch (loading the library
  // again after a quit).
  void launch();
  // Quits it; whether the host found everything given back.
  bool quit();
  // Opens a document of the host's format (given as text) as the host does:
  // it becomes current and the opened notification goes out.
  vhost::Document* open(const std::string& json);
  // Chooses "Object Utilities>Vorlane..."; false, with `problem`, when the
  // host would not.
  bool chooseCommand(std::string& problem);
  bool chooseCommand() {
    std::string problem;
    return chooseCommand(problem);
  }
  // The names of the selected art of the current document, as
  // vorlane-host prints them.
  std::string selection() const;
  // "selected=S locked=L hidden=H" of the named art of the current
  // document.
  std::string state(const std::string& name) const;

  // The recorded events, in order, and the alerts among them.
  std::vector<std::string> events;
  std::vector<std::string> alerts() const;

 private:
  qdntest::TempDir appData_;
  bool running_ = false;
};

// One text frame of a test document: name, text, the characters it holds
// (-1: no limit), and whether it is locked or hidden.
struct Frame {
  std::string name;
  int length = 10;
  int capacity = -1;
  bool locked = false;
  bool hidden = false;
};
// A document named `name` whose one layer holds the frames, in order (area
// text frames of `length` characters).
std::string documentWith(const std::string& name, const std::vector<Frame>& frames);

// Each suite function of the host's log of calls that `keep` takes, with
// how often it was called, in the order of its first call.
std::vector<std::pair<vhost::SuiteCall, size_t>> calledFunctions(
    const std::function<bool(const vhost::SuiteCall&)>& keep);

// How the host answers a request to open a web address (the simulated
// host's setURLOpening): with its address suite unusable, its OpenURL
// failing, or the address opened.
struct URLOpening {
  const char* name;
  bool usable, opens;
  bool opened() const { return usable && opens; }
};
inline const std::vector<URLOpening>& urlOpenings() {
  static const std::vector<URLOpening> openings{
      {"the address suite unusable", false, true}, {"OpenURL failing", true, false}, {"opened", true, true}};
  return openings;
}

}  // namespace vorltest
