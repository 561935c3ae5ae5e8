// The handle table and the memory that callers free with LocalFree.

#include "kernel.h"

#include <windows.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "wintext.h"

namespace qdnwin {

namespace {

std::mutex gMutex;

// Handles are numbers, not addresses: a stale or made-up handle finds no
// object instead of pointing into freed memory.
std::map<HANDLE, std::shared_ptr<KernelObject>>& handles() {
  static auto* table = new std::map<HANDLE, std::shared_ptr<KernelObject>>;
  return *table;
}
uintptr_t gNextHandle = 0x1000;

std::set<void*>& localBlocks() {
  static auto* blocks = new std::set<void*>;
  return *blocks;
}

}  // namespace

HANDLE openHandle(std::shared_ptr<KernelObject> object) {
  std::lock_guard<std::mutex> lock(gMutex);
  HANDLE handle = reinterpret_cast<HANDLE>(gNextHandle);
  gNextHandle += 4;
  handles()[handle] = std::move(object);
  return handle;
}

std::shared_ptr<KernelObject> handleObject(HANDLE handle) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto found = handles().find(handle);
  return found == handles().end() ? nullptr : found->second;
}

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

BOOL CloseHandle(HANDLE object) {
  std::shared_ptr<qdnwin::KernelObject> closed;
  {
    std::lock_guard<std::mutex> lock(qdnwin::gMutex);
    auto found = qdnwin::handles().find(object);
    if (found == qdnwin::handles().end()) return FALSE;
    closed = std::move(found->second);
    qdnwin::handles().erase(found);
  }
  // The object goes when the last call that still uses it returns.
  return TRUE;
}

HLOCAL LocalFree(HLOCAL memory) {
  if (!memory) return nullptr;
  {
    std::lock_guard<std::mutex> lock(qdnwin::gMutex);
    if (qdnwin::localBlocks().erase(memory) == 0) return memory;
  }
  std::free(memory);
  return nullptr;
}
