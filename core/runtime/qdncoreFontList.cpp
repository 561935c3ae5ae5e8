#include "qdncoreFontList.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdncoreCoreGlobals.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdnplatTimer.h"

namespace qdn {
namespace core {

namespace {

// The "name" table's tag as GetFontData takes it: its four characters in
// memory order.
constexpr DWORD kNameTableTag = 0x656D616E;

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
  std::unique_ptr<LOGFONTW> kept(new LOGFONTW(*font));
  globals->fontList.emplace(name, kept.get());
  kept.release();
  return 1;
}

namespace {

// The enumeration's own callback: no exception goes through the system's
// enumeration, so memory running out stops it and is thrown once it ended.
struct FontEnumeration {
  HDC dc;
  bool ranOut = false;
};

int CALLBACK registerFontCaught(const LOGFONTW* font, const TEXTMETRICW* metric, DWORD type, LPARAM context) {
  auto* enumeration = reinterpret_cast<FontEnumeration*>(context);
  try {
    return registerFontFromNameTable(font, metric, type, reinterpret_cast<LPARAM>(enumeration->dc));
  } catch (const std::bad_alloc&) {
    enumeration->ranOut = true;
    return 0;
  }
}

}  // namespace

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
  FontEnumeration enumeration{dc};
  EnumFontFamiliesExW(dc, &everyFamily, &registerFontCaught, reinterpret_cast<LPARAM>(&enumeration), 0);
  EndPaint(plat::timerWindow, &paint);
  if (enumeration.ranOut) throw std::bad_alloc();
  log("Ending intermediate plugin font list change handler\n");
}

}  // namespace core
}  // namespace qdn
