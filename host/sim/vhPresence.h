// What the loaded plug-in has standing in the host and in the window system
// at one moment: the items it added that are still in the host's menus, its
// host notifiers and timers that are active (the host keeps both once they
// are added: stopped, they send nothing), the suites it holds, its locks
// against unloading, and the windows and window timers there are. A plug-in
// that leaves the host as it found it shows the same presence after as
// before.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vhost {

struct Presence {
  std::vector<std::string> menuItems;  // keys, in the order they were added
  std::vector<std::string> notifiers;  // names of the active ones
  std::vector<std::string> timers;     // names of the active ones
  std::vector<std::string> suites;     // "NAME VERSION" of each held
  int locks = 0;
  size_t windows = 0;       // message-only ones included
  size_t windowTimers = 0;  // set with SetTimer

  bool operator==(const Presence& other) const;
  bool operator!=(const Presence& other) const { return !(*this == other); }
  // One line per part ("menu items: KEY, KEY"), for a report.
  std::string text() const;
};

// The loaded plug-in's presence now; only the windows and window timers when
// no plug-in is loaded.
Presence pluginPresence();

}  // namespace vhost
