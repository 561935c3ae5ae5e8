// A write that runs out of memory leaves no empty temporary file behind: a
// child process under a limit on its memory writes a text whose file form
// does not fit.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "qdnTestSanitized.h"
#include "qdnTestSupport.h"
#include "qdnplatFiles.h"

namespace {
namespace qdnplatFilesMemoryTest {

// The virtual memory the process takes now, in bytes.
size_t virtualMemoryNow() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

TEST(FilesWithoutMemory, AWriteThatRunsOutOfMemoryLeavesNoTemporaryFile) {
  if (qdntest::kSanitized) GTEST_SKIP() << "a sanitizer's own memory does not fit a limit on the virtual memory";
  qdntest::TempDir dir;
  const std::string path = dir.path() + "\\Preferences";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 64 MiB of line ends, which the file holds as 128 MiB: the room left
    // takes the text, not its file form.
    const std::string text(size_t{64} << 20, '\n');
    const rlim_t limit = virtualMemoryNow() + (size_t{96} << 20);
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
    int status = 3;
    try {
      status = qdn::plat::writeFile(path, text) ? 0 : 1;
    } catch (const std::bad_alloc&) {
      status = 2;
    }
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << "the write ran out of memory";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing is left in the folder";
}

}  // namespace qdnplatFilesMemoryTest
}  // namespace
