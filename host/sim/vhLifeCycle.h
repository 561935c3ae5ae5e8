// The plug-in's life in the host application, as the host runs it. At
// launch the host sends ("SP Interface", "Startup") and then the
// application-started notification; at quitting, the application-shutdown
// notification, ("SP Interface", "Shutdown"), and it unloads the library.
// The two notifications go, as every notification does, to the notifiers
// the plug-in registered for their types: a plug-in that registered none
// does not get them.
#pragma once

#include <functional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vhHost.h"

namespace vhost {

// What the host finds wrong at quitting: locks against unloading and
// application contexts the plug-in left at its shutdown, the suites it had
// not released and the panels it had not destroyed when its library was
// unloaded, and what it told of failures and warned of while it quit.
struct QuitReport {
  int locksHeld = 0;
  int contextsOpen = 0;
  std::vector<std::string> contextFaults;  // pairing faults of the whole run
  // Each suite with the acquisitions not released.
  std::vector<std::pair<SuiteKey, int>> suitesHeld;
  // Each kind of text-engine object ("frame", "range", "run iterator") with
  // the objects the plug-in did not give back.
  std::vector<std::pair<std::string, size_t>> textObjectsHeld;
  // References of UIDs and of UIDREFs of open documents not given back.
  int uidReferencesHeld = 0;
  int uidrefReferencesHeld = 0;
  // The titles of the plug-in's panels still there when its library was
  // unloaded (a panel it did not destroy stays in the host's window until
  // then, empty).
  std::vector<std::string> panelsLeft;
  // The warnings ("WARNING: ...") the plug-in wrote to the debugger output
  // while it quit.
  std::vector<std::string> warnings;
  // What the plug-in told of a failure while it quit (its "General plugin
  // error: " lines on the debugger output: an exception ended the handling
  // of a message), one line each, "vorlane-host: " first.
  std::vector<std::string> failures;

  bool clean() const {
    return !locksHeld && !contextsOpen && contextFaults.empty() && suitesHeld.empty() && textObjectsHeld.empty() &&
           !uidReferencesHeld && !uidrefReferencesHeld && panelsLeft.empty() && warnings.empty() && failures.empty();
  }
  // One line per fault, "vorlane-host: " first, for standard error.
  std::vector<std::string> lines() const;
};

// The failures the plug-in told on the debugger output (its "General plugin
// error: " lines) from the output's line `from` on (winauto::debugOutput()),
// one line each for standard error that says when it failed ("started",
// "quit", "ran"), up to the line `to` (not included); with `road`, the line
// names it at its end (" on \"ROAD\"").
std::vector<std::string> toldFailures(size_t from, const char* when, size_t to = SIZE_MAX,
                                      const std::string& road = std::string());

// Starts the loaded plug-in: ("SP Interface", "Startup"), then the
// application-started notification. What the plug-in told of a failure
// meanwhile (its "General plugin error: " lines on the debugger output):
// one line per report, "vorlane-host: " first, for standard error.
// `started`, when given, runs between the start-up pair and the
// notification.
std::vector<std::string> launchPlugin(const std::function<void()>& started = nullptr);

// Stops the loaded plug-in and unloads it: the application-shutdown
// notification, ("SP Interface", "Shutdown"), the unloading of the library.
// Nothing happens, and the report is clean, when no plug-in is loaded.
QuitReport quitPlugin();

}  // namespace vhost
