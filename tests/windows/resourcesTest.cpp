// The resources of a library file read without loading it (as the host
// reads a plug-in's property list before it loads the plug-in): each one as
// the loaded module holds it, and nothing from a file whose resource
// section is damaged.

#include <windows.h>
#include <winauto.h>

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "winTestModules.h"

namespace {

TEST(LibraryResourcesTest, EachResourceOfTheFileIsWhatTheLoadedModuleHolds) {
  const std::vector<winauto::Resource> read = winauto::readLibraryResources(VORLANE_PLUGIN_PATH);
  ASSERT_GT(read.size(), 10u);
  HMODULE module = wintest::pluginModule();
  ASSERT_NE(module, nullptr);
  for (const winauto::Resource& r : read) {
    SCOPED_TRACE(r.type + " " + std::to_string(r.id));
    const std::u16string wideType(r.type.begin(), r.type.end());
    const LPCWSTR type = r.type.rfind('#', 0) == 0 ? MAKEINTRESOURCEW(std::stoul(r.type.substr(1))) : wideType.c_str();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(r.id), type);
    ASSERT_NE(found, nullptr);
    const auto* held = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    EXPECT_EQ(std::vector<unsigned char>(held, held + SizeofResource(module, found)), r.data);
  }
}

// An address names the module whose image holds it, its code or its data;
// memory that no module holds names none.
TEST(ModuleOfAnAddressTest, TheModuleThatHoldsTheAddressOrNone) {
  static const int programData = 1;
  const auto heap = std::make_unique<int>(2);
  struct Case {
    const char* what;
    const void* address;
    HMODULE module;
  };
  const HMODULE program = wintest::testModule();
  const HMODULE plugin = wintest::pluginModule();
  ASSERT_NE(program, nullptr);
  ASSERT_NE(plugin, nullptr);
  ASSERT_NE(program, plugin);
  const Case cases[] = {
      {"the program's code", reinterpret_cast<const void*>(&wintest::testModule), program},
      {"the program's data", &programData, program},
      {"the plug-in's code", dlsym(dlopen(VORLANE_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), "PluginMain"), plugin},
      {"the heap", heap.get(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HMODULE found = reinterpret_cast<HMODULE>(1);
    EXPECT_EQ(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 static_cast<LPCWSTR>(c.address), &found),
              c.module ? TRUE : FALSE);
    EXPECT_EQ(found, c.module);
    MEMORY_BASIC_INFORMATION region{};
    ASSERT_EQ(VirtualQuery(c.address, &region, sizeof region), sizeof region);
    EXPECT_EQ(region.Type, c.module ? DWORD{MEM_IMAGE} : DWORD{MEM_PRIVATE});
    if (c.module) EXPECT_EQ(region.AllocationBase, static_cast<void*>(c.module));
  }
}

// Asked for some of them, the reader gives those, in the file's order, with
// the same bytes as a reading of all of them.
TEST(LibraryResourcesTest, OnlyTheResourcesAskedForAreRead) {
  const std::vector<winauto::Resource> all = winauto::readLibraryResources(VORLANE_PLUGIN_PATH);
  ASSERT_GT(all.size(), 10u);
  std::vector<winauto::Resource> expected;
  for (size_t i = 0; i < all.size(); i += 3) expected.push_back(all[i]);
  const auto wanted = [&](const std::string& type, uint32_t id) {
    return std::any_of(expected.begin(), expected.end(),
                       [&](const winauto::Resource& r) { return r.type == type && r.id == id; });
  };
  const std::vector<winauto::Resource> some = winauto::readLibraryResources(VORLANE_PLUGIN_PATH, wanted);
  ASSERT_EQ(some.size(), expected.size());
  for (size_t i = 0; i < some.size(); ++i) {
    SCOPED_TRACE(expected[i].type + " " + std::to_string(expected[i].id));
    EXPECT_EQ(some[i].type, expected[i].type);
    EXPECT_EQ(some[i].id, expected[i].id);
    EXPECT_EQ(some[i].data, expected[i].data);
  }
  EXPECT_TRUE(winauto::readLibraryResources(VORLANE_PLUGIN_PATH, [](const std::string&, uint32_t) { return false; })
                  .empty());
}

// The file offset of the library's resource section; 0 when not found.
uint64_t resourceSectionOffset(const std::string& bytes) {
  Elf64_Ehdr header{};
  if (bytes.size() < sizeof header) return 0;
  std::memcpy(&header, bytes.data(), sizeof header);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  std::memcpy(sections.data(), bytes.data() + header.e_shoff, sizeof(Elf64_Shdr) * sections.size());
  const char* names = bytes.data() + sections[header.e_shstrndx].sh_offset;
  for (const Elf64_Shdr& s : sections)
    if (std::strcmp(names + s.sh_name, "qdn_rsrc") == 0) return s.sh_offset;
  return 0;
}

TEST(LibraryResourcesTest, ADamagedSectionGivesNoResources) {
  std::ifstream in(VORLANE_PLUGIN_PATH, std::ios::binary);
  const std::string library((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const uint64_t section = resourceSectionOffset(library);
  ASSERT_NE(section, 0u);
  // The section: a 16-byte header (magic, count) and then 32-byte entries
  // (type, id, offset, size).
  struct Damage {
    const char* name;
    size_t at;
    uint32_t value;
  };
  const Damage damages[] = {
      {"the magic", 0, 0x21212121},
      {"a count past the section", 8, 0x7FFFFFFF},
      {"an entry's type without its end", 16 + 12, 0x41414141},
      {"an entry's offset past the section", 16 + 20, 0x7FFFFFF0},
      {"an entry's size past the section", 16 + 24, 0x7FFFFFF0},
  };
  qdntest::TempDir folder;
  const std::string copy = folder.write("copy.aip", library);
  // Each damage in turn, mended before the next.
  const auto patch = [&](size_t at, const void* bytes) {
    std::fstream file(copy, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(section + at));
    file.write(static_cast<const char*>(bytes), sizeof(uint32_t));
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    patch(d.at, &d.value);
    EXPECT_TRUE(winauto::readLibraryResources(copy).empty());
    patch(d.at, library.data() + section + d.at);
  }
  EXPECT_FALSE(winauto::readLibraryResources(copy).empty());
  EXPECT_TRUE(winauto::readLibraryResources(folder.write("text.aip", "not a library")).empty());
  EXPECT_TRUE(winauto::readLibraryResources(folder.path() + "/missing.aip").empty());
}

}  // namespace
