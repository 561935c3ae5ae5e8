// The memory that callers free with LocalFree, and paths.

#include "kernel.h"

#include <windows.h>

#include <cstdlib>
#include <mutex>
#include <set>

#include "wintext.h"

namespace qdnwin {

namespace {

std::mutex gMutex;
std::set<void*>& localBlocks() {
  static auto* blocks = new std::set<void*>;
  return *blocks;
}

}  // namespace

void* localAlloc(size_t bytes) {
  void* block = std::calloc(1, bytes ? bytes : 1);
  if (!block) return nullptr;
  std::lock_guard<std::mutex> lock(gMutex);
  localBlocks().insert(block);
  return block;
}

std::string posixPath(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string posixPath(LPCWSTR path) { return posixPath(toUtf8(path)); }

}  // namespace qdnwin

HLOCAL LocalFree(HLOCAL memory) {
  if (!memory) return nullptr;
  {
    std::lock_guard<std::mutex> lock(qdnwin::gMutex);
    if (qdnwin::localBlocks().erase(memory) == 0) return memory;
  }
  std::free(memory);
  return nullptr;
}
