// Runs of vorlane-host with the real plug-in library, and the lines every
// run prints, for the product's end-to-end tests.
#pragma once

#include <string>

#include "qdnTestSupport.h"

namespace vorle2e {

struct HostRun {
  int status;
  std::string out;
  std::string err;
};

inline HostRun host(const std::string& args) {
  const qdntest::CommandResult r = qdntest::runCommand(qdntest::shellQuote(VORLANE_HOST_PATH) + " " + args);
  return {r.status, r.out, r.err};
}

inline std::string example(const std::string& name) {
  return qdntest::shellQuote(std::string(VORLANE_SOURCE_DIR "/examples/") + name);
}

constexpr char kFound[] = "alert: This document contains text frames with overflow text!\n";

// A run on a new application-data folder first shows the welcome (30
// seconds after start-up, before the documents open); it stays open.
inline const std::string kWelcome =
    "dialog: Vorlane\n"
    "control: textview text=Welcome to Vorlane! \\n\\nPlease note that the plugin's About Box has buttons for online "
    "documentation and support.\n"
    "control: button OK\n";

}  // namespace vorle2e
