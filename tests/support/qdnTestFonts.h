// Font files made by tests: OpenType "name" tables and minimal font files
// that hold them, well-formed or not, to install in the Windows layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qdntest {

// One record of a "name" table with its string's bytes.
struct NameRecord {
  uint16_t platform = 3;
  uint16_t encoding = 1;
  uint16_t language = 0x409;
  uint16_t nameId = 4;
  std::string bytes;
};

// The bytes of `text` (ASCII or UTF-8 without surrogates) as UTF-16
// big-endian.
std::string utf16BE(const std::u16string& text);

// A "name" table of `format` with the records in order and their strings
// after them.
std::string nameTable(const std::vector<NameRecord>& records, uint16_t format = 0);

// A font file with the given tables (tag and bytes), in that order.
std::string fontFile(const std::vector<std::pair<std::string, std::string>>& tables);

}  // namespace qdntest
