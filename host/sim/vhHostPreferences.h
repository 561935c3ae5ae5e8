// The simulated host's preferences file: what the host keeps of its own
// preferences (vhApplication.h) from one run of vorlane-host to the next, as
// a real host keeps them in its preferences file.
#pragma once

#include <string>

namespace vhost {

// Adds the values of the file at `path` to the host's preferences. A file
// that does not exist reads as none; false, with `problem` naming the file,
// for one that cannot be read or is not the host's format:
//   {"preferences": [{"prefix": "", "name": "N", "value": 1}, ...]}
bool loadHostPreferences(const std::string& path, std::string& problem);
// Writes every preference of the host to `path`; false when it cannot.
bool saveHostPreferences(const std::string& path);

}  // namespace vhost
