// Helpers shared by the tests.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace qdntest {

// Runs a command through the shell; its exit status, and what it wrote to
// standard output and standard error.
struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};
CommandResult runCommand(const std::string& command);

// The folder the tests save their pictures in, made when missing:
// test-output/screenshots in the build folder, wherever the test program is
// run from, so that no run writes into the source tree. Each picture's name
// is its own.
std::filesystem::path screenshots();
// The path of the picture `name` in that folder.
std::string screenshotFile(const std::string& name);

// A new empty folder under the system's temporary folder, removed with the
// object. A child process that the program forks leaves it to the process
// that made it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes `contents` to the file `name` in the folder; its full path.
  std::string write(const std::string& name, const std::string& contents) const;

 private:
  std::string path_;
  int owner_;
};

// While it lives, no file of the process may grow past `bytes`: a write
// beyond fails (as on a full disk) instead of stopping the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long savedLimit_;
  void (*savedHandler_)(int);
};

// Dates the file (or folder) at `path` as last written `ago` before the time
// of the Windows layer's clock, which stands still unless a test moves it.
void setWrittenAgo(const std::string& path, std::chrono::seconds ago);

// The bytes of the file at `path`; empty when it cannot be read.
std::string readBytes(const std::string& path);

// Quotes a text for the shell.
std::string shellQuote(const std::string& text);

}  // namespace qdntest
