/*
 * Picks one string out of a font's "name" table and turns it into UTF-8. The walk over the records
 * settles on a single record, whose platform and encoding then choose between big-endian UTF-16
 * and a Windows code page. Both decoders report failure as an empty string, so one test near the
 * end covers an unknown encoding, an empty name and a failed conversion.
 */
#include "qdncoreFontList.h"

#include <cstdint>
#include <string>

#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

namespace {

constexpr uint16_t kFullFontNameId = 4;
constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;

// The caller must have checked that two bytes are there. Bytes 0x01, 0x02 give 0x0102, whatever
// the machine's byte order.
uint16_t readBE16(const unsigned char* at) { return static_cast<uint16_t>((at[0] << 8) | at[1]); }

// The Windows code page of a Macintosh script (platform 1 encoding id);
// 0 for one without.
UINT macintoshCodePage(uint16_t encoding) {
  switch (encoding) {
    case 0: return 10000;
    case 1: return 10001;
    case 2: return 10002;
    case 3: return 10003;
    case 4: return 10004;
    case 5: return 10005;
    case 6: return 10006;
    case 7: return 10007;
    case 21: return 10021;
    // Breaks the pattern of the other cases, which are 10000 plus the encoding id.
    case 25: return 10008;
    default: return 0;
  }
}

// The code page of a Windows (platform 3) multi-byte encoding; 0 for others.
UINT windowsCodePage(uint16_t encoding) {
  switch (encoding) {
    case 2: return 932;
    case 3: return 936;
    case 4: return 950;
    case 5: return 20949;
    case 6: return 1361;
    default: return 0;
  }
}

std::u16string decodeMultiByte(UINT codePage, const unsigned char* bytes, size_t length) {
  // Code page 0 must stop here: Windows would take it as CP_ACP and decode with the system's own
  // code page.
  if (!codePage || length == 0) return std::u16string();
  const LPCSTR text = reinterpret_cast<LPCSTR>(bytes);
  const int needed = MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), nullptr, 0);
  if (needed <= 0) return std::u16string();
  std::u16string wide(static_cast<size_t>(needed), u'\0');
  const int written = MultiByteToWideChar(codePage, 0, text, static_cast<int>(length), &wide[0], needed);
  wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return wide;
}

std::u16string decodeUtf16BE(const unsigned char* bytes, size_t length) {
  std::u16string wide;
  // An odd last byte is dropped: 5 bytes give 2 units.
  for (size_t i = 0; i + 1 < length; i += 2) wide += static_cast<char16_t>(readBE16(bytes + i));
  return wide;
}

}  // namespace

// Every read of the table is checked against the size GetFontData gave: an
// installed font with a malformed table must not take the host down.
bool __fullFontName(const unsigned char* table, size_t size, std::string& name) {
  if (!table || size < kHeaderSize) return false;
  const uint16_t format = readBE16(table);
  if (format != 0 && format != 1) return false;
  const size_t count = readBE16(table + 2);
  const size_t storage = readBE16(table + 4);
  const unsigned char* record = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kHeaderSize + i * kRecordSize;
    // Record 2 starts at 6 + 2 * 12 = 30, so it needs a table of at least 42 bytes.
    if (at + kRecordSize > size) return false;
    if (readBE16(table + at + 6) == kFullFontNameId) {
      record = table + at;
      break;
    }
  }
  if (!record) return false;
  const uint16_t platform = readBE16(record), encoding = readBE16(record + 2);
  const size_t length = readBE16(record + 8);
  const size_t offset = storage + readBE16(record + 10);
  // Testing the offset first keeps the subtraction from wrapping. With size 100 and offset 90, a
  // length of 10 passes and 11 fails.
  if (offset > size || length > size - offset) return false;
  const unsigned char* text = table + offset;
  std::u16string wide;
  if (platform == 0 || (platform == 3 && encoding == 1)) {
    wide = decodeUtf16BE(text, length);
  } else if (platform == 1) {
    wide = decodeMultiByte(macintoshCodePage(encoding), text, length);
  } else if (platform == 3) {
    wide = decodeMultiByte(windowsCodePage(encoding), text, length);
  }
  if (wide.empty()) return false;
  name = utils::wideToUtf8(wide);
  return true;
}

}  // namespace core
}  // namespace qdn
