// The command line of vorlane-host.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vhWindowDriver.h"

namespace vhost {

struct Options {
  bool help = false;
  std::string plugin;
  std::string appdata;
  std::vector<std::string> menus;
  std::string press;
  // --click, --alt-click, --type and --press TITLE>TEXT, in order.
  std::vector<WindowAction> actions;
  std::vector<std::string> internetHosts;
  std::string caFile;
  std::string today;
  bool dump = false;
  std::string screenshots;
  std::string hostVersion;
  // --theme: "dark" or "light"; empty: the host's default (dark).
  std::string theme;
  // --ui-scale: the run's UI scale; 0: the host's own.
  double uiScale = 0;
  // --largest-allocation: the largest allocation that succeeds while the
  // plug-in is loaded; 0: no bound.
  size_t largestAllocation = 0;
  // --fail-allocation: the number of the allocation that fails (the first
  // is 1), counted from the start-up or, with failFromPostStartup, from the
  // post-start-up; 0: none.
  size_t failAllocation = 0;
  bool failFromPostStartup = false;
  // --fail-call and --fail-first-call: host suite functions that answer an
  // error while the plug-in is loaded, on every call or on the first only.
  struct FailedCall {
    std::string suite;
    int version = 0;
    int function = 0;
    // The number of the one call that fails (1: the first); 0: every call.
    int nth = 0;
  };
  std::vector<FailedCall> failedCalls;
  // --fail-calls-from: the number of the plug-in's host suite call (the
  // first is 1) from which on the host refuses every call it can refuse;
  // 0: none.
  size_t failCallsFrom = 0;
  // --calls: list the host suite functions the plug-in called.
  bool calls = false;
  // --fail-windows-call and --fail-first-windows-call: Windows functions
  // whose calls by the plug-in Windows refuses while it is loaded, on every
  // call (nth 0) or on the nth only.
  struct RefusedWindowsCall {
    std::string function;
    int nth = 0;
    // The Windows error code the refused call gives (0: the one Windows
    // gives most often so).
    unsigned long error = 0;
  };
  std::vector<RefusedWindowsCall> refusedWindowsCalls;
  // --windows-calls: list the Windows functions that can be refused that the
  // plug-in called.
  bool windowsCalls = false;
  std::vector<std::string> documents;
};

// The text printed by --help.
std::string usage();

// false, with `problem` naming it, for an unknown option, a missing value or
// no document.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& problem);

}  // namespace vhost
