// Helpers shared by the tests.
#pragma once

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

// A new empty folder under the system's temporary folder, removed with the
// object.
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
};

// Quotes a text for the shell.
std::string shellQuote(const std::string& text);

}  // namespace qdntest
