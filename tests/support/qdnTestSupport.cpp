/*
 * Gives tests their contact with the system: shell commands with captured output, temporary
 * folders, a cap on file size and back-dated files. Commands write into a temporary folder that is
 * read back before it is removed. The folder and the cap are undone by destructors, so they last
 * as long as their scope.
 */
#include "qdnTestSupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <winauto.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qdntest {

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::string readBytes(const std::string& path) { return slurp(path); }

std::string shellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

CommandResult runCommand(const std::string& command) {
  TempDir dir;
  const std::string out = dir.path() + "/out", err = dir.path() + "/err";
  // Input comes from /dev/null, so a command that reads gets end of file instead of waiting.
  const int raw = std::system((command + " >" + shellQuote(out) + " 2>" + shellQuote(err) + " </dev/null").c_str());
  CommandResult result;
  // Stays -1 when the shell did not exit normally or could not be started.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = slurp(out);
  result.err = slurp(err);
  return result;
}

std::filesystem::path screenshots() {
  const std::filesystem::path folder = std::filesystem::path(VORLANE_TEST_OUTPUT_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return folder;
}

std::string screenshotFile(const std::string& name) { return (screenshots() / name).string(); }

TempDir::TempDir() : owner_(static_cast<int>(getpid())) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorlane-test-XXXXXX").string();
  // mkdtemp replaces the six X in place, so the pattern must be a writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  if (static_cast<int>(getpid()) != owner_) return;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
  const std::string full = path_ + "/" + name;
  // The unnamed stream closes at the end of this statement, so the contents are flushed before the
  // path is returned.
  std::ofstream(full, std::ios::binary) << contents;
  return full;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  savedLimit_ = limit.rlim_cur;
  // The signal's default action ends the process; once ignored, the write that is too long returns
  // an error.
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, as an unprivileged process could not raise the hard one again.
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = savedLimit_;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, savedHandler_);
}

void setWrittenAgo(const std::string& path, std::chrono::seconds ago) {
  // FILETIME counts 100 ns from 1601; the file system, seconds from 1970.
  const int64_t unixSeconds = (winauto::systemTime() - 116444736000000000LL) / 10000000LL;
  // If the clock stands 60 seconds after the start of 1970 and `ago` is 10, the file is dated at
  // second 50.
  const timespec at{static_cast<time_t>(unixSeconds - ago.count()), 0};
  const timespec times[2] = {at, at};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace qdntest
