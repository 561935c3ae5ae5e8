/*
 * Builds font test data as byte strings, writing every number big-endian whatever the machine's
 * byte order. The name table and the font file are both assembled in two parts, a directory and
 * the data it points into, which are joined at the end.
 */
#include "qdnTestFonts.h"

#include <utility>

namespace qdntest {

namespace {

void put16(std::string& out, uint32_t value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void put32(std::string& out, uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}

}  // namespace

std::string utf16BE(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) put16(out, unit);
  return out;
}

std::string nameTable(const std::vector<NameRecord>& records, uint16_t format) {
  std::string table;
  put16(table, format);
  put16(table, static_cast<uint32_t>(records.size()));
  put16(table, static_cast<uint32_t>(6 + 12 * records.size()));
  std::string storage;
  for (const NameRecord& r : records) {
    put16(table, r.platform);
    put16(table, r.encoding);
    put16(table, r.language);
    put16(table, r.nameId);
    put16(table, static_cast<uint32_t>(r.bytes.size()));
    // The string's offset within the storage area, so it is taken before the string is appended.
    put16(table, static_cast<uint32_t>(storage.size()));
    storage += r.bytes;
  }
  return table + storage;
}

std::string fontFile(const std::vector<std::pair<std::string, std::string>>& tables) {
  std::string out;
  put32(out, 0x00010000);
  put16(out, static_cast<uint32_t>(tables.size()));
  put16(out, 0);
  put16(out, 0);
  put16(out, 0);
  uint32_t offset = static_cast<uint32_t>(12 + 16 * tables.size());
  std::string data;
  for (const auto& [tag, bytes] : tables) {
    out += tag.substr(0, 4);
    put32(out, 0);
    // Counted from the start of the file and taken before the bytes are added. With two tables of
    // 5 bytes, the first lies at 12 + 32 = 44 and, after padding to 8, the second at 52.
    put32(out, offset + static_cast<uint32_t>(data.size()));
    put32(out, static_cast<uint32_t>(bytes.size()));
    data += bytes;
    while (data.size() % 4) data += '\0';
  }
  return out + data;
}

}  // namespace qdntest
