#include "qdncoreFontList.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "qdncoreCoreGlobals.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdnplatTimer.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

namespace {

// The "name" table's tag as GetFontData takes it: its four characters in
// memory order.
constexpr DWORD kNameTableTag = 0x656D616E;

constexpr uint16_t kFullFontNameId = 4;
constexpr size_t kHeaderSize = 6;
constexpr size_t kRecordSize = 12;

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
  for (size_t i = 0; i + 1 < length; i += 2) wide += static_cast<char16_t>(readBE16(bytes + i));
  return wide;
}

// Selects a font into a context for the life of this object, then puts the
// context's previous font back and deletes it.
class SelectedFont {
 public:
  SelectedFont(HDC context, HFONT font) : context_(context), font_(font), previous_(SelectObject(context, font)) {}
  ~SelectedFont() {
    SelectObject(context_, previous_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC context_;
  HFONT font_;
  HGDIOBJ previous_;
};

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

int CALLBACK registerFontFromNameTable(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context) {
  const HDC dc = reinterpret_cast<HDC>(context);
  if (!font || !dc) return 0;
  // A font that cannot be made is skipped: the fonts after it are still
  // listed.
  const HFONT created = CreateFontIndirectW(font);
  if (!created) return 1;
  std::vector<unsigned char> table;
  {
    SelectedFont selected(dc, created);
    const DWORD size = GetFontData(dc, kNameTableTag, 0, nullptr, 0);
    if (size == 0 || size == GDI_ERROR) return 1;
    table.assign(size, 0);
    const DWORD read = GetFontData(dc, kNameTableTag, 0, table.data(), size);
    if (read == GDI_ERROR) return 1;
    // Only the bytes the font gave are looked at.
    table.resize(read < size ? read : size);
  }
  std::string name;
  if (!__fullFontName(table.data(), table.size(), name)) return 1;
  CoreGlobals* globals = coreGlobals();
  if (!globals || globals->fontList.count(name)) return 1;
  globals->fontList.emplace(name, new LOGFONTW(*font));
  return 1;
}

void __IntPluginSubclass::onFontListChanged() {
  log("Starting intermediate plugin font list change handler\n");
  if (!plat::timerWindow) {
    log("qdn_plat utility dialog appears to be missing\n");
    return;
  }
  CoreGlobals* globals = coreGlobals();
  if (!globals) {
    log("qdn_core globals appear to be missing\n");
    return;
  }
  for (auto& [name, record] : globals->fontList) delete record;
  globals->fontList.clear();
  LOGFONTW everyFamily{};
  everyFamily.lfCharSet = DEFAULT_CHARSET;
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(plat::timerWindow, &paint);
  if (!dc) {
    log("Drawing context appears to be missing\n");
    return;
  }
  EnumFontFamiliesExW(dc, &everyFamily, &registerFontFromNameTable, reinterpret_cast<LPARAM>(dc), 0);
  EndPaint(plat::timerWindow, &paint);
  log("Ending intermediate plugin font list change handler\n");
}

}  // namespace core
}  // namespace qdn
