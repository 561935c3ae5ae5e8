// The memory that callers free with LocalFree, the pages of VirtualAlloc,
// and paths.

#include "kernel.h"

#include <windows.h>
#include <memoryapi.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <winauto.h>
#include <mutex>
#include <new>
#include <set>

#include "winstate.h"
#include "wintext.h"

namespace qdnwin {

namespace {

std::mutex gMutex;
std::set<void*>& localBlocks() {
  static auto* blocks = new std::set<void*>;
  return *blocks;
}

}  // namespace

const void* moduleBase(const void* address) {
  dl_find_object found{};
  if (!address || _dl_find_object(const_cast<void*>(address), &found) != 0 || !found.dlfo_link_map) return nullptr;
  // The module's address is where the loader placed it (its load bias, the
  // address the module's list of loaded objects gives it too). The start of
  // the range found is not always that: for a program whose segments do
  // not begin on a page it is the start of the segment that holds the
  // address.
  if (const ElfW(Addr) loaded = found.dlfo_link_map->l_addr) return reinterpret_cast<const void*>(loaded);
  return found.dlfo_map_start;  // a program not built position-independent
}

void* localAlloc(size_t bytes) {
  void* block = std::calloc(1, bytes ? bytes : 1);
  if (!block) return nullptr;
  // Out of memory for its record too: no block, as LocalAlloc answers.
  try {
    std::lock_guard<std::mutex> lock(gMutex);
    localBlocks().insert(block);
  } catch (const std::bad_alloc&) {
    std::free(block);
    return nullptr;
  }
  return block;
}

namespace {

std::mutex gDrivesMutex;
std::map<char, std::string>& drives() {
  static auto* d = new std::map<char, std::string>;
  return *d;
}

}  // namespace

std::string posixPath(const std::string& path) {
  std::string out = path;
  // The long form: a network folder's "\\?\UNC\srv\x" is "\\srv\x",
  // which the machine's one file system holds as "/srv/x"; any other
  // "\\?\X" is "X".
  if (out.compare(0, 8, "\\\\?\\UNC\\") == 0)
    out.erase(0, 7);
  else if (out.compare(0, 4, "\\\\?\\") == 0)
    out.erase(0, 4);
  // A path on a drive that the automation mapped ("c:\x" -> FOLDER/x).
  if (out.size() >= 2 && out[1] == ':' && std::isalpha(static_cast<unsigned char>(out[0]))) {
    std::lock_guard<std::mutex> lock(gDrivesMutex);
    auto it = drives().find(static_cast<char>(std::tolower(static_cast<unsigned char>(out[0]))));
    if (it != drives().end()) {
      std::string rest = out.substr(2);
      if (!rest.empty() && rest[0] != '\\' && rest[0] != '/') rest.insert(rest.begin(), '/');
      out = it->second + rest;
    }
  }
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string posixPath(LPCWSTR path) { return posixPath(toUtf8(path)); }

std::string finalWindowsPath(const std::string& posixFile) {
  // The mapped drive whose folder holds the file, the deepest if several do.
  char letter = 0;
  size_t matched = 0;
  {
    std::lock_guard<std::mutex> lock(gDrivesMutex);
    for (const auto& [drive, folder] : drives()) {
      char* real = ::realpath(folder.c_str(), nullptr);
      if (!real) continue;
      std::string root = real;
      std::free(real);
      if (root == "/") root.clear();
      const bool inside = posixFile.compare(0, root.size(), root) == 0 &&
                          (posixFile.size() == root.size() || posixFile[root.size()] == '/');
      if (inside && (!letter || root.size() > matched)) {
        letter = drive;
        matched = root.size();
      }
    }
  }
  std::string out = letter ? std::string("\\\\?\\") + static_cast<char>(std::toupper(letter)) + ":" +
                                 (posixFile.size() == matched ? "/" : posixFile.substr(matched))
                           : "\\\\?\\UNC" + posixFile;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

}  // namespace qdnwin

QDNWIN_REFUSABLE HLOCAL LocalFree(HLOCAL memory) {
  QDNWIN_CANNOT_FAIL("LocalFree");
  if (!memory) return nullptr;
  {
    std::lock_guard<std::mutex> lock(qdnwin::gMutex);
    if (qdnwin::localBlocks().erase(memory) == 0) return memory;
  }
  std::free(memory);
  return nullptr;
}

namespace {

// Where Windows may place a block of VirtualAlloc: at any multiple of it.
constexpr size_t kAllocationGranularity = size_t(64) << 10;

// The blocks VirtualAlloc gave, by address, with their mapped sizes.
std::mutex gPagesMutex;
std::map<void*, size_t>& pageBlocks() {
  static auto* blocks = new std::map<void*, size_t>;
  return *blocks;
}

}  // namespace

QDNWIN_REFUSABLE SIZE_T GetLargePageMinimum(void) {
  QDNWIN_CANNOT_FAIL("GetLargePageMinimum");
  // The kernel's huge page size, unless it offers transparent huge pages
  // nowhere.
  static const SIZE_T minimum = [] {
    char mode[128] = "";
    if (FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
      if (!std::fgets(mode, sizeof mode, f)) mode[0] = 0;
      std::fclose(f);
    }
    unsigned long long bytes = 0;
    if (FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", "r")) {
      if (std::fscanf(f, "%llu", &bytes) != 1) bytes = 0;
      std::fclose(f);
    }
    const bool offered = mode[0] && !std::strstr(mode, "[never]");
    return offered ? static_cast<SIZE_T>(bytes) : SIZE_T(0);
  }();
  return minimum;
}

QDNWIN_REFUSABLE LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
  QDNWIN_CAN_FAIL("VirtualAlloc", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (qdnwin::injectedFailure("VirtualAlloc")) return nullptr;
  const bool large = allocationType & MEM_LARGE_PAGES;
  const DWORD flags = allocationType & ~static_cast<DWORD>(MEM_LARGE_PAGES);
  if (address || size == 0 || !(flags & MEM_COMMIT) || (flags & ~static_cast<DWORD>(MEM_COMMIT | MEM_RESERVE)) ||
      protect != PAGE_READWRITE || (large && !(flags & MEM_RESERVE))) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const size_t largePage = large ? GetLargePageMinimum() : 0;
  if (large && !largePage) {
    qdnwin::setLastError(ERROR_PRIVILEGE_NOT_HELD);
    return nullptr;
  }
  if (large && size % largePage) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const long page = sysconf(_SC_PAGESIZE);
  const size_t pageSize = page > 0 ? static_cast<size_t>(page) : 4096;
  const size_t mapped = (size + pageSize - 1) / pageSize * pageSize;
  // Windows places a block at a multiple of its allocation granularity and
  // promises nothing more; large pages at a multiple of their size. Small
  // pages go at an odd multiple of the granularity, aligned to no larger
  // power of two, so that no caller comes to rely on what a kernel happens
  // to give (some place maps of 2 MiB or more on 2 MiB boundaries, others
  // anywhere). The block is mapped with room to spare, which is cut off
  // again on both sides of the block.
  const size_t spare = large ? largePage : 2 * kAllocationGranularity;
  void* map = mmap(nullptr, mapped + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) {
    qdnwin::setLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const uintptr_t start = reinterpret_cast<uintptr_t>(map), end = start + mapped + spare;
  uintptr_t at;
  if (large) {
    at = (start + largePage - 1) & ~(uintptr_t(largePage) - 1);
  } else {
    at = (start + kAllocationGranularity - 1) & ~(uintptr_t(kAllocationGranularity) - 1);
    if (at % (2 * kAllocationGranularity) == 0) at += kAllocationGranularity;
  }
  if (at > start) munmap(map, at - start);
  if (at + mapped < end) munmap(reinterpret_cast<void*>(at + mapped), end - at - mapped);
  void* block = reinterpret_cast<void*>(at);
  if (large && madvise(block, mapped, MADV_HUGEPAGE) != 0) {
    munmap(block, mapped);
    qdnwin::setLastError(ERROR_PRIVILEGE_NOT_HELD);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(gPagesMutex);
  pageBlocks()[block] = mapped;
  return block;
}

QDNWIN_REFUSABLE BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("VirtualFree");
  size_t mapped = 0;
  {
    std::lock_guard<std::mutex> lock(gPagesMutex);
    auto it = pageBlocks().find(address);
    if (it == pageBlocks().end() || size != 0 || freeType != MEM_RELEASE) {
      qdnwin::setLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    mapped = it->second;
    pageBlocks().erase(it);
  }
  munmap(address, mapped);
  return TRUE;
}

namespace winauto {

void setDriveFolder(char drive, const std::string& posixFolder) {
  std::lock_guard<std::mutex> lock(qdnwin::gDrivesMutex);
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
  std::string folder = posixFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) qdnwin::drives().erase(letter);
  else qdnwin::drives()[letter] = folder;
}

}  // namespace winauto
