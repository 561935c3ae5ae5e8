// The full-name decoder of a font's "name" table on any bytes: it must read
// only within the table it is given and answer a name or none, never crash.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "qdncoreFontList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so that a read past it is caught.
  std::unique_ptr<unsigned char[]> table(new unsigned char[size ? size : 1]);
  if (size) std::memcpy(table.get(), data, size);
  std::string name;
  qdn::core::__fullFontName(table.get(), size, name);
  return 0;
}
