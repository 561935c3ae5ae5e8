// The system's table of processes as the Windows layer's tests read it:
// a process or thread may end between being listed and being read, which
// then reads as absent, never as an error of the test.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace wintest {

// The whole of a file of /proc into `out`; false when it cannot be opened
// or read through (its process or thread has ended meanwhile).
inline bool readProcessFile(const std::string& path, std::string& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  bool complete = false;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    complete = got == 0;
    if (got <= 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return complete;
}

// The ids of the processes running now, as /proc lists them.
inline std::vector<std::string> processIds() {
  std::vector<std::string> ids;
  DIR* proc = ::opendir("/proc");
  if (!proc) return ids;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) ids.push_back(name);
  }
  ::closedir(proc);
  return ids;
}

}  // namespace wintest
