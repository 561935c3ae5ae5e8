// The simulated host's preferences file: what the host keeps of its own
// preferences (vhApplication.h) from one run of vorlane-host to the next, as
// a real host keeps them in its preferences file.
#pragma once

#include <string>

namespace vhost {

// Adds the values of the file at `path` to the host's preferences. The
// format:
//   {"preferences": [{"prefix": "", "name": "N", "value": 1}, ...]}
// A file that does not exist reads as none. A file that cannot be read now
// (no access, the process out of file descriptors, the device failing) is
// kept as it is and reads as none, with `warning` saying so and
// `*replaceable` false: this run must not save over it. A file that is not
// of this format, or is past the plug-in's limits for its preferences file
// (larger than 16 MiB, objects and arrays nested deeper than 200), or
// anything there that is no file (a folder, a pipe, a device, a link to
// one), is set aside as PATH.unreadable (PATH.unreadable-2 ... -100 when
// earlier ones are there; past that it replaces the one of them set aside
// longest ago) and reads as none, with `warning` saying so. False, with
// `problem` naming the file, for one that cannot be set aside. Temporary
// files that saves killed midway left beside the file are removed first,
// once nobody has written them for a minute.
bool loadHostPreferences(const std::string& path, std::string& problem, std::string& warning,
                         bool* replaceable = nullptr);
// Writes every preference of the host to `path`, keeping the members of the
// file it does not know (of a file within the limits), through a file beside
// it renamed over it. The file is indented where that keeps it within the
// limits and compact where only that does; false when even that does not
// (the file then keeps what it held), the file there cannot be read now
// (its members could not be kept) or the file cannot be written, and then
// nothing is left beside the file.
bool saveHostPreferences(const std::string& path);

}  // namespace vhost
