// The layout of the resource section that tools/rescomp writes into a library
// file and that this layer reads back. Private to the Windows layer and the
// resource compiler.
#pragma once

#include <cstdint>

namespace qdnwin_rsrc {

constexpr char kSectionName[] = "qdn_rsrc";
constexpr char kMagic[8] = {'Q', 'D', 'N', 'R', 'S', 'R', 'C', '1'};

struct Header {
  char magic[8];
  uint32_t count;
  uint32_t reserved;
};

struct Entry {
  char type[16];    // NUL-padded type name, "#N" for numeric types
  uint32_t id;
  uint32_t offset;  // from the start of the section
  uint32_t size;
  uint32_t reserved;
};

static_assert(sizeof(Header) == 16, "header layout");
static_assert(sizeof(Entry) == 32, "entry layout");

}  // namespace qdnwin_rsrc
