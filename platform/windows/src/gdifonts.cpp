// The installed fonts as GDI enumerates them, and the tables of their files
// (GetFontData). The list is what fontconfig knows of TrueType and OpenType
// files, each face under the legacy family name of its own "name" table (as
// Windows groups faces into families), plus the files a test added.

#include <windows.h>
#include <winauto.h>

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "gdiinternal.h"
#include "wintext.h"
#include "winstate.h"

namespace qdnwin::gdi {

void loadFontConfig() {
  static const bool loaded = [] {
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    bool ok = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (ok) {
      // Without a cache folder fontconfig would scan every font file: its
      // own initialisation adds the default folders then.
      FcStrList* caches = FcConfigGetCacheDirs(config);
      ok = caches && FcStrListNext(caches);
      if (caches) FcStrListDone(caches);
    }
    ok = ok && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return ok;
  }();
  (void)loaded;
}

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

uint16_t be16(const std::string& b, size_t at) {
  return static_cast<uint16_t>((static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]));
}
uint32_t be32(const std::string& b, size_t at) { return (uint32_t(be16(b, at)) << 16) | be16(b, at + 2); }

// A font file open for reading at offsets: a regular file only, so that
// nothing waits on a pipe or a device.
class FontFile {
 public:
  explicit FontFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    struct stat st {};
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    size_ = fd_ >= 0 ? static_cast<uint64_t>(st.st_size) : 0;
  }
  ~FontFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  bool ok() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }

  // Reads `length` bytes at `offset`; false past the file's end.
  bool readAt(uint64_t offset, uint64_t length, std::string& out) const {
    if (length > (64u << 20) || offset > size_ || length > size_ - offset) return false;
    out.assign(static_cast<size_t>(length), '\0');
    for (size_t done = 0; done < length;) {
      const ssize_t n = pread(fd_, &out[done], static_cast<size_t>(length) - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// A table of face `index` of a font file (a collection or a single font),
// every offset checked against the file.
bool readTable(const std::string& file, int index, uint32_t tag, std::string& out) {
  const FontFile in(file);
  if (!in.ok()) return false;
  const uint64_t size = in.size();
  if (tag == 0) return in.readAt(0, size, out);
  std::string head;
  if (!in.readAt(0, 12, head)) return false;
  uint64_t start = 0;
  if (head.compare(0, 4, "ttcf") == 0) {
    const uint32_t count = be32(head, 8);
    if (index < 0 || static_cast<uint32_t>(index) >= count) return false;
    std::string entry;
    if (!in.readAt(12 + 4 * static_cast<uint64_t>(index), 4, entry)) return false;
    start = be32(entry, 0);
    if (!in.readAt(start, 12, head)) return false;
  }
  const uint16_t tables = be16(head, 4);
  std::string directory;
  if (!in.readAt(start + 12, 16 * static_cast<uint64_t>(tables), directory)) return false;
  for (uint16_t i = 0; i < tables; ++i) {
    const size_t at = 16 * static_cast<size_t>(i);
    if (be32(directory, at) != tag) continue;
    const uint64_t offset = be32(directory, at + 8);
    const uint64_t length = be32(directory, at + 12);
    if (offset + length > size) return false;
    return in.readAt(offset, length, out);
  }
  return false;
}

constexpr uint32_t tagOf(const char (&t)[5]) {
  return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
         uint32_t(uint8_t(t[3]));
}

// A string of a "name" table: the Windows Unicode record of `nameId` when
// there is one, else the Macintosh Roman one (ASCII letters only); "" when
// neither can be read.
std::string nameOf(const std::string& table, uint16_t nameId) {
  if (table.size() < 6) return std::string();
  const size_t count = be16(table, 2);
  const size_t storage = be16(table, 4);
  std::string roman;
  for (size_t i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
    const size_t r = 6 + 12 * i;
    if (be16(table, r + 6) != nameId) continue;
    const uint16_t platform = be16(table, r), encoding = be16(table, r + 2);
    const size_t length = be16(table, r + 8), offset = storage + be16(table, r + 10);
    if (offset + length > table.size()) continue;
    if (platform == 3 && encoding == 1) {
      std::u16string text;
      for (size_t k = 0; k + 1 < length; k += 2) text += static_cast<char16_t>(be16(table, offset + k));
      return toUtf8(text);
    }
    if (platform == 1 && encoding == 0 && roman.empty()) {
      for (size_t k = 0; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(table[offset + k]);
        roman += c < 0x80 ? static_cast<char>(c) : '?';
      }
    }
  }
  return roman;
}

struct Face {
  std::string family;
  std::string style;
  std::string fullName;
  int weight = FW_NORMAL;
  bool italic = false;
  std::string file;
  int index = 0;
  std::vector<BYTE> charsets{ANSI_CHARSET};
};

std::vector<Face>& addedFaces() {
  static auto* faces = new std::vector<Face>;
  return *faces;
}

// Counts the changes of the added faces, so that what is made of the list of
// faces is made anew after one.
unsigned& addedFacesChanges() {
  static unsigned changes = 0;
  return changes;
}

// Fills the names of a face from its file; false when it has no family.
bool describeFromFile(Face& face) {
  std::string names;
  if (readTable(face.file, face.index, tagOf("name"), names)) {
    if (face.family.empty()) face.family = nameOf(names, 1);
    face.style = nameOf(names, 2);
    face.fullName = nameOf(names, 4);
  }
  if (face.style.empty()) face.style = "Regular";
  if (face.fullName.empty()) face.fullName = face.family;
  return !face.family.empty();
}

const std::vector<Face>& installedFaces() {
  static const std::vector<Face> faces = [] {
    std::vector<Face> out;
    // The process's one configuration, which pango reads the same fonts
    // through: a configuration of its own would read the configuration files
    // and the font caches a second time.
    loadFontConfig();
    FcConfig* config = FcConfigReference(nullptr);
    if (!config) return out;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_FILE, FC_INDEX, FC_CHARSET, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcPattern* p = set->fonts[i];
      FcChar8* file = nullptr;
      FcChar8* format = nullptr;
      if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
      if (FcPatternGetString(p, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
      const std::string kind = reinterpret_cast<const char*>(format);
      if (kind != "TrueType" && kind != "CFF") continue;
      Face face;
      face.file = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(p, FC_INDEX, 0, &face.index);
      int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(p, FC_SLANT, 0, &slant);
      face.weight = FcWeightToOpenType(weight);
      face.italic = slant != FC_SLANT_ROMAN;
      FcCharSet* coverage = nullptr;
      if (FcPatternGetCharSet(p, FC_CHARSET, 0, &coverage) == FcResultMatch) {
        if (FcCharSetHasChar(coverage, 0x03A9)) face.charsets.push_back(GREEK_CHARSET);
        if (FcCharSetHasChar(coverage, 0x0416)) face.charsets.push_back(RUSSIAN_CHARSET);
      }
      if (!describeFromFile(face)) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(p, FC_FAMILY, 0, &family) != FcResultMatch) continue;
        face.family = reinterpret_cast<const char*>(family);
      }
      out.push_back(face);
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return out;
  }();
  return faces;
}

// Every face, the added ones first.
std::vector<const Face*> allFaces() {
  std::vector<const Face*> out;
  for (const Face& f : addedFaces()) out.push_back(&f);
  for (const Face& f : installedFaces()) out.push_back(&f);
  return out;
}

// How far a face is from a wanted weight and slant (0: the same).
int distance(const Face& f, int weight, bool italic) {
  return std::abs(f.weight - weight) + (f.italic != italic ? 1000 : 0);
}

// The faces of each family (by lower-case name), families in alphabetical
// order, each family's faces from the nearest to the regular style on. Made
// once, and again after the added faces change; the caller holds the lock.
const std::map<std::string, std::vector<const Face*>>& families() {
  static auto* cached = new std::map<std::string, std::vector<const Face*>>;
  static unsigned madeAfter = ~0u;
  if (madeAfter == addedFacesChanges()) return *cached;
  std::map<std::string, std::vector<const Face*>>& out = *cached;
  out.clear();
  for (const Face* f : allFaces()) out[lower(f->family)].push_back(f);
  for (auto& [name, faces] : out) {
    std::stable_sort(faces.begin(), faces.end(), [](const Face* a, const Face* b) {
      return distance(*a, FW_NORMAL, false) < distance(*b, FW_NORMAL, false);
    });
  }
  madeAfter = addedFacesChanges();
  return out;
}

// The face a font's description draws with: of its face name's family, else
// of the family the layer draws it with; the nearest style.
const Face* faceFor(const Font& font) {
  const std::string face = toUtf8(std::u16string(font.log.lfFaceName));
  const int weight = font.log.lfWeight > 0 ? font.log.lfWeight : FW_NORMAL;
  const bool italic = font.log.lfItalic != 0;
  const auto& all = families();
  for (const std::string& name : {lower(face), lower(font.family)}) {
    auto it = all.find(name);
    if (it == all.end()) continue;
    const Face* best = nullptr;
    for (const Face* f : it->second)
      if (!best || distance(*f, weight, italic) < distance(*best, weight, italic)) best = f;
    return best;
  }
  return nullptr;
}

void copyText(const std::string& text, WCHAR* to, size_t capacity) {
  const std::u16string wide = toUtf16(text);
  const size_t n = std::min(wide.size(), capacity - 1);
  std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(n), to);
  to[n] = 0;
}

const char* scriptName(BYTE charset) {
  switch (charset) {
    case GREEK_CHARSET: return "Greek";
    case RUSSIAN_CHARSET: return "Cyrillic";
    default: return "Western";
  }
}

struct Enumerated {
  ENUMLOGFONTEXW log{};
  TEXTMETRICW metrics{};
};

Enumerated describe(const Face& f, BYTE charset) {
  Enumerated e;
  LOGFONTW& log = e.log.elfLogFont;
  log.lfHeight = 16;
  log.lfWeight = f.weight;
  log.lfItalic = f.italic ? 1 : 0;
  log.lfCharSet = charset;
  log.lfOutPrecision = 3;  // stroke precision, as TrueType faces report
  log.lfClipPrecision = 2;
  log.lfQuality = DRAFT_QUALITY;
  log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  copyText(f.family, log.lfFaceName, LF_FACESIZE);
  copyText(f.fullName, e.log.elfFullName, LF_FULLFACESIZE);
  copyText(f.style, e.log.elfStyle, LF_FACESIZE);
  copyText(scriptName(charset), e.log.elfScript, LF_FACESIZE);
  e.metrics.tmHeight = 16;
  e.metrics.tmWeight = f.weight;
  e.metrics.tmItalic = log.lfItalic;
  e.metrics.tmCharSet = charset;
  e.metrics.tmPitchAndFamily = log.lfPitchAndFamily;
  return e;
}

}  // namespace

}  // namespace qdnwin::gdi

QDNWIN_REFUSABLE int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM param, DWORD) {
  using namespace qdnwin::gdi;
  QDNWIN_CANNOT_FAIL("EnumFontFamiliesExW");
  std::vector<Enumerated> list;
  {
    Guard guard(mutex());
    if (!dc(hdc) || !font || !proc) return 0;
    font->lfFaceName[LF_FACESIZE - 1] = 0;
    const std::string wanted = lower(qdnwin::toUtf8(std::u16string(font->lfFaceName)));
    for (const auto& [name, faces] : families()) {
      if (!wanted.empty() && name != wanted) continue;
      const size_t shown = wanted.empty() ? 1 : faces.size();
      for (size_t i = 0; i < shown; ++i) {
        for (BYTE charset : faces[i]->charsets)
          if (font->lfCharSet == DEFAULT_CHARSET || font->lfCharSet == charset)
            list.push_back(describe(*faces[i], charset));
      }
    }
  }
  // The procedure runs without the lock: it makes and selects fonts.
  int result = 0;
  for (const Enumerated& e : list) {
    result = proc(&e.log.elfLogFont, &e.metrics, TRUETYPE_FONTTYPE, param);
    if (!result) break;
  }
  return result;
}

QDNWIN_REFUSABLE DWORD GetFontData(HDC hdc, DWORD table, DWORD offset, PVOID buffer, DWORD size) {
  using namespace qdnwin::gdi;
  QDNWIN_CAN_FAIL("GetFontData", GDI_ERROR, 0);
  std::string file;
  int index = 0;
  {
    Guard guard(mutex());
    Dc* d = dc(hdc);
    if (!d || !d->state.font) return GDI_ERROR;
    const Face* face = faceFor(*d->state.font);
    if (!face) return GDI_ERROR;
    file = face->file;
    index = face->index;
  }
  // The tag's four characters lie in memory in reading order.
  const uint32_t tag = table == 0 ? 0
                                  : ((table & 0xFF) << 24) | (((table >> 8) & 0xFF) << 16) |
                                        (((table >> 16) & 0xFF) << 8) | ((table >> 24) & 0xFF);
  // The last table read is kept while the added faces stay as they are: a
  // caller asks for a table's size first and then for its bytes.
  static unsigned lastChanges = 0;
  static std::string lastFile;
  static int lastIndex = -1;
  static uint32_t lastTag = 0;
  static std::string lastBytes;
  std::string bytes;
  {
    Guard guard(mutex());
    if (file == lastFile && index == lastIndex && tag == lastTag && lastChanges == addedFacesChanges())
      bytes = lastBytes;
  }
  if (bytes.empty()) {
    if (!readTable(file, index, tag, bytes)) return GDI_ERROR;
    Guard guard(mutex());
    lastFile = file;
    lastIndex = index;
    lastTag = tag;
    lastChanges = addedFacesChanges();
    lastBytes = bytes;
  }
  if (!buffer || size == 0) return static_cast<DWORD>(bytes.size());
  if (offset > bytes.size()) return GDI_ERROR;
  const size_t n = std::min<size_t>(size, bytes.size() - offset);
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + n), static_cast<char*>(buffer));
  return static_cast<DWORD>(n);
}

namespace winauto {

bool addFontFile(const std::string& path, const std::string& family, int weight, bool italic) {
  using namespace qdnwin::gdi;
  Face face;
  face.file = path;
  face.family = family;
  if (!FontFile(path).ok()) return false;
  describeFromFile(face);
  if (face.family.empty()) return false;
  std::string os2;
  face.weight = weight > 0 ? weight
                           : (readTable(path, 0, tagOf("OS/2"), os2) && os2.size() >= 6 ? be16(os2, 4) : FW_NORMAL);
  face.italic = italic;
  Guard guard(mutex());
  addedFaces().push_back(face);
  ++addedFacesChanges();
  return true;
}

void removeAddedFonts() {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  addedFaces().clear();
  ++addedFacesChanges();
}

std::vector<std::string> fontFamilies() {
  using namespace qdnwin::gdi;
  Guard guard(mutex());
  std::vector<std::string> out;
  for (const auto& [name, faces] : families()) out.push_back(faces.front()->family);
  return out;
}

}  // namespace winauto
