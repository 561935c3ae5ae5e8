// Resources of a loaded library, read from the section that the resource
// compiler adds to it, as Windows reads the resource section of a DLL.

#include <windows.h>
#include <winauto.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "kernel.h"
#include "rsrcformat.h"
#include "winstate.h"
#include "wintext.h"

namespace {

using qdnwin_rsrc::Entry;
using qdnwin_rsrc::Header;

// Offset and size of the resource section in the ELF file at `path`, as its
// virtual address; false when the file has none.
bool findSection(const std::string& path, uint64_t& address, uint64_t& fileOffset, uint64_t& size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Elf64_Ehdr eh{};
  if (!in.read(reinterpret_cast<char*>(&eh), sizeof eh)) return false;
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return false;
  // The table is read in one go as an array of Elf64_Shdr, so the file's entry size must match the
  // struct. The index of the name table must lie below e_shnum because it subscripts the array
  // further down.
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shnum == 0 || eh.e_shstrndx >= eh.e_shnum) return false;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  in.seekg(static_cast<std::streamoff>(eh.e_shoff));
  if (!in.read(reinterpret_cast<char*>(sections.data()), sizeof(Elf64_Shdr) * sections.size())) return false;
  const Elf64_Shdr& names = sections[eh.e_shstrndx];
  // The size comes from the file, so it is bounded to 16 MiB before a buffer of that size is
  // allocated.
  if (names.sh_size > (1u << 24)) return false;
  std::string table(names.sh_size, '\0');
  in.seekg(static_cast<std::streamoff>(names.sh_offset));
  if (!in.read(table.data(), static_cast<std::streamsize>(table.size()))) return false;
  for (const Elf64_Shdr& s : sections) {
    // A section's name is an offset into the name table; one outside the table is skipped. The
    // terminator that std::string keeps after its last byte stops strcmp even if the table itself
    // does not end in NUL.
    if (s.sh_name >= table.size()) continue;
    if (std::strcmp(table.c_str() + s.sh_name, qdnwin_rsrc::kSectionName) == 0) {
      // Callers need different halves of this: moduleSection reads the mapped image through the
      // address, readLibraryResources reads the file through the offset.
      address = s.sh_addr;
      fileOffset = s.sh_offset;
      size = s.sh_size;
      return true;
    }
  }
  return false;
}

// A validated view of a resource section.
struct Section {
  const unsigned char* base = nullptr;
  uint64_t size = 0;

  const Entry* entries() const {
    return reinterpret_cast<const Entry*>(base + sizeof(Header));
  }
  uint32_t count() const {
    return reinterpret_cast<const Header*>(base)->count;
  }
  bool valid() const {
    // The size is tested before the header is read through the pointer, and headerValid relies on
    // it too: with fewer than 16 bytes its unsigned subtraction would wrap.
    if (!base || size < sizeof(Header)) return false;
    const Header& h = *reinterpret_cast<const Header*>(base);
    return headerValid(h, size) && entriesValid(entries(), h.count, size);
  }

  // Whether the header fits a section of `size` bytes.
  static bool headerValid(const Header& h, uint64_t size) {
    // Dividing the space that is left avoids a product that could overflow. A section of 100 bytes
    // has 84 after the header, which holds at most 2 entries of 32 bytes, so a count of 3 is
    // refused.
    return std::memcmp(h.magic, qdnwin_rsrc::kMagic, sizeof h.magic) == 0 &&
           h.count <= (size - sizeof(Header)) / sizeof(Entry);
  }
  // Whether each entry names its type and lies inside the section.
  static bool entriesValid(const Entry* entries, uint32_t count, uint64_t size) {
    for (uint32_t i = 0; i < count; ++i) {
      const Entry& e = entries[i];
      // A NUL in the last byte lets the type be read as a C string, which both the lookup and the
      // file reader do.
      if (e.type[sizeof e.type - 1] != '\0') return false;
      // The offset is tested first so that the subtraction cannot wrap. In a section of 100 bytes,
      // offset 90 with size 20 is refused because 10 bytes are left.
      if (e.offset > size || e.size > size - e.offset) return false;
    }
    return true;
  }
};

struct ModuleInfo {
  // The file the section was taken from; moduleSection compares it with the file now loaded at the
  // address.
  std::string path;
  // Keeps a null base when the file has no valid section, so that result is remembered as well.
  Section section;
};

std::mutex gModulesMutex;
// Keyed by load address and guarded by gModulesMutex.
std::map<uintptr_t, ModuleInfo> gModules;

// The file of the module loaded at `base`.
std::string modulePath(uintptr_t base) {
  // The callback returns 0 to go on to the next module and 1 to stop. The path stays empty when no
  // module has the wanted address.
  struct Search { uintptr_t base; std::string path; bool first = true; } search{base, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        auto* s = static_cast<Search*>(data);
        // The flag is taken and cleared before the address is compared, so it marks the first
        // module listed and not the first one that matches.
        const bool program = s->first;
        s->first = false;
        if (static_cast<uintptr_t>(info->dlpi_addr) != s->base) return 0;
        if (info->dlpi_name && *info->dlpi_name) {
          s->path = info->dlpi_name;
          return 1;
        }
        // The program itself is listed first, without a name; it is never
        // unloaded, so its file is read once.
        if (program) {
          static const std::string self = [] {
            char path[4096];
            // readlink writes no terminator, so the string is built from the returned length; a
            // failure gives an empty path.
            const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
            return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
          }();
          s->path = self;
          return 1;
        }
        return 0;
      },
      &search);
  return search.path;
}

const Section* moduleSection(HMODULE module) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(module);
  if (!base) return nullptr;
  std::lock_guard<std::mutex> lock(gModulesMutex);
  // A library unloaded and another loaded at the same address must not be
  // read through the first one's section: look the module up each time.
  const std::string path = modulePath(base);
  auto it = gModules.find(base);
  if (it != gModules.end() && it->second.path != path) {
    gModules.erase(it);
    it = gModules.end();
  }
  // This test comes after the erase, so the record of a library that is no longer loaded is
  // dropped even when nothing took its place.
  if (path.empty()) return nullptr;
  if (it == gModules.end()) {
    ModuleInfo info;
    info.path = path;
    uint64_t address = 0, offset = 0, size = 0;
    if (!info.path.empty() && findSection(info.path, address, offset, size)) {
      // A section's address in the file counts from where the library is loaded: base
      // 0x7f0000000000 and address 0x3000 give 0x7f0000003000. The view reads that mapped memory
      // and owns nothing.
      Section s{reinterpret_cast<const unsigned char*>(base + address), size};
      if (s.valid()) info.section = s;
    }
    // Stored with or without a section, so the file is not parsed again at each lookup.
    it = gModules.emplace(base, std::move(info)).first;
  }
  // A std::map leaves its elements in place when others are added, so the pointer holds until this
  // entry is erased.
  return it->second.section.base ? &it->second.section : nullptr;
}

std::string idText(LPCWSTR name) {
  return winauto::resourceTypeName(name);
}

}  // namespace

namespace winauto {

std::string resourceTypeName(LPCWSTR type) {
  if (!type) return {};
  // A numeric type is a small integer carried in the pointer and must not be read as text. Type 10
  // becomes "#10", the form in which the section stores numeric types.
  if (IS_INTRESOURCE(type)) return "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(type)));
  return qdnwin::toUtf8(type);
}

std::vector<Resource> readLibraryResources(const std::string& path, const ResourceWanted& wanted) {
  uint64_t address = 0, offset = 0, size = 0;
  // Sections over 64 MiB are refused, and the lower bound is what headerValid needs before it
  // subtracts the header's size.
  if (!findSection(path, address, offset, size) || size > (64u << 20) || size < sizeof(Header)) return {};
  // The header and the entries, then each resource's bytes straight into
  // its own data: the section is never held whole.
  std::ifstream in(path, std::ios::binary);
  Header header{};
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || !Section::headerValid(header, size)) return {};
  std::vector<Entry> entries(header.count);
  if (!in.read(reinterpret_cast<char*>(entries.data()), static_cast<std::streamsize>(sizeof(Entry) * entries.size())) ||
      !Section::entriesValid(entries.data(), header.count, size))
    return {};
  std::vector<Resource> out;
  out.reserve(entries.size());
  // Tracking the position saves a seek when resources follow each other. With two entries it
  // starts at 16 + 64 = 80: a resource at offset 80 with 20 bytes is read at once and moves it to
  // 100, while a next one at 104 needs a seek.
  uint64_t at = sizeof(Header) + sizeof(Entry) * entries.size();  // where the stream is, in the section
  for (const Entry& e : entries) {
    Resource r;
    r.type = e.type;
    r.id = e.id;
    // Skipped before its buffer is sized, so unwanted data takes no memory. The position is left
    // as it was, and the next wanted resource seeks if it has to.
    if (wanted && !wanted(r.type, r.id)) continue;
    r.data.resize(e.size);
    if (e.offset != at) in.seekg(static_cast<std::streamoff>(offset + e.offset));
    // One short read drops what was collected: the caller gets the full list or an empty one.
    if (!in.read(reinterpret_cast<char*>(r.data.data()), static_cast<std::streamsize>(e.size))) return {};
    at = uint64_t(e.offset) + e.size;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace winauto

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  // Without memory for the module's table or the type's name, no resource
  // is found.
  return qdnwin::failsWithoutMemory(HRSRC{}, [&]() -> HRSRC {
    const Section* s = moduleSection(module);
    // Entries hold numeric ids, so a resource asked for by a text name is not found.
    if (!s || !name || !type || !IS_INTRESOURCE(name)) return nullptr;
    const uint32_t id = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(name));
    const std::string typeName = idText(type);
    for (uint32_t i = 0; i < s->count(); ++i) {
      const Entry& e = s->entries()[i];
      // The handle is the address of the entry inside the mapped section. Nothing is allocated,
      // and LoadResource and SizeofResource cast it back. Of two entries with the same type and id
      // the first wins.
      if (e.id == id && typeName == e.type) return reinterpret_cast<HRSRC>(const_cast<Entry*>(&e));
    }
    return nullptr;
  });
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  const Section* s = moduleSection(module);
  if (!s || !resource) return nullptr;
  const Entry* e = reinterpret_cast<const Entry*>(resource);
  // The offset is applied to this module's section, so the handle must come from a lookup in the
  // same module. The result points into the library's own mapping and ends with it.
  return const_cast<unsigned char*>(s->base + e->offset);
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  if (!moduleSection(module) || !resource) return 0;
  return reinterpret_cast<const Entry*>(resource)->size;
}

// LoadResource already returns the address of the bytes, so there is nothing left to lock.
LPVOID LockResource(HGLOBAL data) {
  return data;
}

QDNWIN_REFUSABLE BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module) {
  QDNWIN_CAN_FAIL("GetModuleHandleExW", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  if (!module) return FALSE;
  *module = nullptr;
  // With this flag the name is not text but an address inside the module sought; lookups by name
  // are refused.
  if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) return FALSE;
  const void* base = qdnwin::moduleBase(reinterpret_cast<const void*>(name));
  if (!base) return FALSE;
  *module = reinterpret_cast<HMODULE>(const_cast<void*>(base));
  return TRUE;
}

QDNWIN_REFUSABLE SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length) {
  QDNWIN_CAN_FAIL("VirtualQuery", 0, ERROR_INVALID_PARAMETER);
  if (!buffer || length < sizeof *buffer) return 0;
  if (qdnwin::injectedFailure("VirtualQuery")) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  const uintptr_t pageSize = page > 0 ? static_cast<uintptr_t>(page) : 4096;
  // Rounds down to the start of the page. With pages of 4096 bytes, 0x12345 becomes 0x12000. The
  // mask needs a page size that is a power of two.
  const uintptr_t start = reinterpret_cast<uintptr_t>(address) & ~(pageSize - 1);
  *buffer = MEMORY_BASIC_INFORMATION{};
  buffer->BaseAddress = reinterpret_cast<PVOID>(start);
  // Each answer covers a single page, so a caller that walks memory by RegionSize advances one
  // page at a time.
  buffer->RegionSize = pageSize;
  buffer->State = MEM_COMMIT;
  // Protection and type follow from whether the address belongs to a loaded module; the mapping's
  // real protection is not looked up.
  if (const void* base = qdnwin::moduleBase(address)) {
    buffer->AllocationBase = const_cast<void*>(base);
    buffer->AllocationProtect = buffer->Protect = PAGE_EXECUTE_READ;
    buffer->Type = MEM_IMAGE;
  } else {
    buffer->AllocationBase = reinterpret_cast<PVOID>(start);
    buffer->AllocationProtect = buffer->Protect = PAGE_READWRITE;
    buffer->Type = MEM_PRIVATE;
  }
  return sizeof *buffer;
}

QDNWIN_REFUSABLE DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  QDNWIN_CAN_FAIL("GetModuleFileNameW", 0, ERROR_NOT_ENOUGH_MEMORY);
  if (!fileName || size == 0) return 0;
  if (qdnwin::injectedFailure("GetModuleFileNameW")) return 0;
  const std::u16string path = qdnwin::toUtf16(modulePath(reinterpret_cast<uintptr_t>(module)));
  // One place is kept for the terminator: a path of 10 units and a buffer of 8 copy 7 units and
  // put the zero in the last place.
  const DWORD n = static_cast<DWORD>(path.size() < size ? path.size() : size - 1);
  std::memcpy(fileName, path.data(), n * sizeof(WCHAR));
  fileName[n] = 0;
  return n;
}
