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
    case 10000: return "MACINTOSH";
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

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The converters opened so far, one per code page, kept for the life of the
// process as Windows keeps its code page tables: opening one loads and sets
// up the C library's module for the code page, which callers converting
// text after text (the names of the installed fonts) would pay each time.
std::mutex gConvertersMutex;
std::map<UINT, iconv_t> gConverters;

}  // namespace

bool decodeCodePage(UINT codePage, const std::string& bytes, std::u16string& out) {
  const char* name = iconvName(codePage);
  if (!name) return false;
  std::lock_guard<std::mutex> lock(gConvertersMutex);
  auto found = gConverters.find(codePage);
  if (found == gConverters.end()) {
    const iconv_t opened = iconv_open("UTF-16LE", name);
    if (opened == kNoConverter) return false;
    found = gConverters.emplace(codePage, opened).first;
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
