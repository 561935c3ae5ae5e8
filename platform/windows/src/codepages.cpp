// The double-byte and Macintosh code pages of MultiByteToWideChar, decoded
// through the C library's iconv.

#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "wintext.h"

namespace qdnwin {

namespace {

// The iconv name of a code page; null for one the layer does not read.
const char* iconvName(UINT codePage) {
  switch (codePage) {
    case 10001: return "SHIFT_JIS";
    case 10002: return "BIG5";
    case 10003: return "EUC-KR";
    case 10007: return "MAC-CYRILLIC";
    case 10008: return "GB2312";
    case 10029: return "MAC-CENTRALEUROPE";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 20949: return "EUC-KR";
    case 1361: return "JOHAB";
    default: return nullptr;
  }
}

// The Macintosh Roman code page (10000) above ASCII, as the C library's
// converter reads it: the code page of the names in most font files, read
// without setting up the converter's module.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x0394, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xE01E, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The converters opened so far, one per code page, kept while the layer is
// loaded as Windows keeps its code page tables: opening one loads and sets
// up the C library's module for the code page, which callers converting
// text after text (the names of the installed fonts) would pay each time.
struct Converters {
  std::mutex mutex;
  std::map<UINT, iconv_t> opened;
  ~Converters() {
    for (const auto& [codePage, converter] : opened) iconv_close(converter);
  }
} gConverters;

}  // namespace

bool decodeCodePage(UINT codePage, const std::string& bytes, std::u16string& out) {
  if (codePage == 10000) {
    out.clear();
    for (const char c : bytes) {
      const unsigned char b = static_cast<unsigned char>(c);
      out += b < 0x80 ? static_cast<char16_t>(b) : kMacRomanHigh[b - 0x80];
    }
    return true;
  }
  const char* name = iconvName(codePage);
  if (!name) return false;
  std::lock_guard<std::mutex> lock(gConverters.mutex);
  auto found = gConverters.opened.find(codePage);
  if (found == gConverters.opened.end()) {
    const iconv_t opened = iconv_open("UTF-16LE", name);
    if (opened == kNoConverter) return false;
    found = gConverters.opened.emplace(codePage, opened).first;
  }
  iconv_t cd = found->second;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // the initial shift state
  std::string wide(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* to = &wide[0];
  size_t outLeft = wide.size();
  const size_t result = iconv(cd, &in, &inLeft, &to, &outLeft);
  if (result == static_cast<size_t>(-1) || inLeft != 0) return false;
  const size_t produced = wide.size() - outLeft;
  out.clear();
  for (size_t i = 0; i + 1 < produced; i += 2)
    out += static_cast<char16_t>(static_cast<unsigned char>(wide[i]) | (static_cast<unsigned char>(wide[i + 1]) << 8));
  return true;
}

}  // namespace qdnwin
