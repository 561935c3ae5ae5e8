// Saves of a preferences file in a child process under a limit on its
// memory: a tree whose indented form would take many times the room of the
// file is saved in the compact form without ever making the indented one,
// and a save that runs out of memory fails as any save that cannot write
// fails, leaving the file as it was. An insert into a stored array that
// runs out of memory leaves the array as it was.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "qdnTestSanitized.h"
#include "qdnTestSupport.h"
#include "qdnjsonText.h"
#include "qdnjsonNode.h"
#include "qdnplatFiles.h"
#include "qdnplatPersistentData.h"
#include "qdnplatPreferences.h"

namespace {
namespace preferencesMemory {

// The virtual memory the process takes now, in bytes.
size_t virtualMemoryNow() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A preferences file holding, under "junk", arrays nested 160 deep side by
// side until its compact text has about `size` bytes: each level of the
// indented form takes a line of its own with a tab per level, about 80
// times the compact text.
std::string nestedArraysFile(size_t size) {
  const std::string one = std::string(160, '[') + "0" + std::string(160, ']');
  std::string junk = "[";
  while (junk.size() < size) junk += (junk.size() > 1 ? "," : "") + one;
  return R"({"Prefs":{"SaveCount":1,"__vn":0,"__vs":"","kept":true,"junk":)" + junk + "]}}";
}

// The compact text of the value under "junk" in the file's text.
std::string junkOf(const std::string& text) {
  qdn::json::Node* root = qdn::json::parse(text);
  qdn::json::Node* prefs = root ? root->member("Prefs") : nullptr;
  qdn::json::Node* junk = prefs ? prefs->member("junk") : nullptr;
  const std::string out = junk ? qdn::json::write(junk, false, 0) : "(none)";
  for (qdn::json::Node* node : {junk, prefs, root}) qdn::json::releaseNode(node);
  return out;
}

// Under the limit, takes every piece of 64 KiB the allocator still hands
// out (what the process freed before, and what its other threads' arenas
// hold, which the limit does not see), then gives back `pieces` of them:
// room for small allocations, none for a large one. The pieces taken are
// kept (the process ends soon after).
void leaveOnlySmallPieces(int pieces) {
  void* taken = nullptr;
  while (void* piece = std::malloc(size_t{1} << 16)) {
    *static_cast<void**>(piece) = taken;
    taken = piece;
  }
  for (int i = 0; i < pieces && taken; ++i) {
    void* next = *static_cast<void**>(taken);
    std::free(taken);
    taken = next;
  }
}

// What a save of the file's preferences answers in a child process whose
// memory is limited to what it takes now and `room` more (with no room,
// only 32 pieces of 64 KiB are left to it): 0 saved, 1 not saved, 2 the
// save threw std::bad_alloc.
int saveWithRoom(const std::string& path, size_t room) {
  std::unique_ptr<qdn::plat::Preferences> prefs(qdn::plat::loadPreferences(path));
  const pid_t child = fork();
  if (child == 0) {
    const rlim_t limit = virtualMemoryNow() + room;
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
    if (room == 0) leaveOnlySmallPieces(32);
    int status = 3;
    try {
      status = prefs->save(path) ? 0 : 1;
    } catch (const std::bad_alloc&) {
      status = 2;
    }
    _exit(status);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(PreferencesWithoutMemory, AFileWhoseIndentedFormIsTooLargeIsSavedCompactWithoutRoomForThatForm) {
  if (qdntest::kSanitized) GTEST_SKIP() << "a sanitizer's own memory does not fit a limit on the virtual memory";
  qdntest::TempDir dir;
  const std::string text = nestedArraysFile(1000000);
  const std::string path = dir.write("Preferences", text);
  // The indented form of the tree takes about 80 MB; the room given, 48 MiB,
  // takes the compact one many times over.
  EXPECT_EQ(saveWithRoom(path, size_t{48} << 20), 0) << "saved";
  const std::string saved = qdn::plat::readFile(path);
  EXPECT_LT(saved.size(), text.size() + 100) << "written compact";
  EXPECT_EQ(junkOf(saved), junkOf(text));
}

TEST(PreferencesWithoutMemory, ASaveThatRunsOutOfMemoryFailsAndTheFileKeepsWhatItHeld) {
  if (qdntest::kSanitized) GTEST_SKIP() << "a sanitizer's own memory does not fit a limit on the virtual memory";
  qdntest::TempDir dir;
  // About 8 MB indented, within what a file may hold: that form is the one
  // written, and it does not fit the small pieces left.
  const std::string text = nestedArraysFile(100000);
  const std::string path = dir.write("Preferences", text);
  EXPECT_EQ(saveWithRoom(path, 0), 1) << "not saved, and nothing thrown";
  EXPECT_EQ(qdntest::readBytes(path), text);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "no temporary file is left";
}

// An array of 2^20 numbers fills the storage it grew to; an insert before
// its last element, with no room left for a larger storage, raises
// std::bad_alloc and leaves every element where it was (it used to take the
// elements from the index off first, and lose them).
TEST(PreferencesWithoutMemory, AnInsertThatRunsOutOfMemoryLeavesTheArrayAsItWas) {
  if (qdntest::kSanitized) GTEST_SKIP() << "a sanitizer's own memory does not fit a limit on the virtual memory";
  const uint32_t total = uint32_t{1} << 20;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    qdn::json::Node* node = qdn::json::newNode(qdn::json::kArrayType, "list");
    for (uint32_t i = 0; i < total; ++i) {
      const qdn::json::HeldNode element(qdn::json::newIntNode("", i));
      node->append(element.get());
    }
    qdn::plat::PersistentArray array(node);
    std::unique_ptr<qdn::plat::PersistentData> item(qdn::plat::wrapNode(qdn::json::newIntNode("", -1)));
    // Room for small allocations, not for the 16 MiB of a larger storage.
    const rlim_t limit = virtualMemoryNow();
    const rlimit memory{limit, limit};
    setrlimit(RLIMIT_AS, &memory);
    leaveOnlySmallPieces(32);
    int status = 3;  // inserted: the room was larger than meant
    try {
      array.insertAt(total - 1, item.get());
    } catch (const std::bad_alloc&) {
      const qdn::json::HeldNode last(node->elementAt(total - 1));
      status = array.count() == total && last && last->intValue() == total - 1 ? 0 : 1;
    }
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: elements lost; 3: the insert found room";
}

}  // namespace preferencesMemory
}  // namespace
