// The installed fonts as GDI enumerates them and the tables of their files,
// read through a context that has the font selected.

#include <windows.h>
#include <winauto.h>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestFonts.h"
#include "qdnTestSupport.h"
#include "winTestCanvas.h"

namespace {
namespace gdifontsTest {

using wintest::GdiLeakCheck;

constexpr DWORD kNameTag = 0x656D616E;  // "name" in memory order

struct Seen {
  std::string face;
  std::string fullName;
  BYTE charset = 0;
  LONG weight = 0;
  DWORD type = 0;
};

int CALLBACK remember(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  reinterpret_cast<std::vector<Seen>*>(param)->push_back(
      Seen{winauto::utf8(font->lfFaceName), winauto::utf8(full->elfFullName), font->lfCharSet, font->lfWeight, type});
  return 1;
}

std::vector<Seen> enumerate(HDC dc, const std::u16string& face, BYTE charset) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  std::copy(face.begin(), face.end(), wanted.lfFaceName);
  std::vector<Seen> seen;
  EnumFontFamiliesExW(dc, &wanted, &remember, reinterpret_cast<LPARAM>(&seen), 0);
  return seen;
}

// The bytes of a table of the font made from `face`.
std::string tableOf(HDC dc, const char16_t* face, DWORD tag, int weight = FW_NORMAL) {
  HFONT font = CreateFontW(-16, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  std::string bytes;
  const DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
  if (size != GDI_ERROR && size > 0) {
    bytes.assign(size, '\0');
    EXPECT_EQ(GetFontData(dc, tag, 0, &bytes[0], size), size);
  }
  SelectObject(dc, old);
  DeleteObject(font);
  return bytes;
}

class GdiFontsTest : public GdiLeakCheck {
 protected:
  void SetUp() override {
    GdiLeakCheck::SetUp();
    dc = CreateCompatibleDC(nullptr);
  }
  void TearDown() override {
    DeleteDC(dc);
    winauto::removeAddedFonts();
    GdiLeakCheck::TearDown();
  }
  HDC dc = nullptr;
};

TEST_F(GdiFontsTest, EveryFamilyIsEnumeratedOnceInEachOfItsCharacterSets) {
  const std::vector<Seen> seen = enumerate(dc, u"", DEFAULT_CHARSET);
  auto family = [&](const std::string& face) {
    std::vector<Seen> of;
    for (const Seen& s : seen)
      if (s.face == face) of.push_back(s);
    return of;
  };
  for (const char* face : {"DejaVu Sans", "Liberation Sans", "Liberation Serif"}) {
    SCOPED_TRACE(face);
    const std::vector<Seen> faces = family(face);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front().charset, ANSI_CHARSET);
    EXPECT_EQ(faces.front().weight, FW_NORMAL);  // the regular style stands for the family
    EXPECT_EQ(faces.front().fullName, face);
    EXPECT_EQ(faces.front().type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    for (const Seen& s : faces) EXPECT_EQ(s.fullName, face);
  }
  // Cyrillic is one of DejaVu Sans's sets; a set asked for alone comes alone.
  const std::vector<Seen> cyrillic = enumerate(dc, u"DejaVu Sans", RUSSIAN_CHARSET);
  ASSERT_FALSE(cyrillic.empty());
  for (const Seen& s : cyrillic) EXPECT_EQ(s.charset, RUSSIAN_CHARSET);
  const std::vector<std::string> families = winauto::fontFamilies();
  EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Sans"), families.end());
}

TEST_F(GdiFontsTest, AFaceNameAsksForEveryStyleOfItsFamily) {
  std::vector<std::string> names;
  for (const Seen& s : enumerate(dc, u"Liberation Sans", ANSI_CHARSET)) names.push_back(s.fullName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Liberation Sans", "Liberation Sans Bold", "Liberation Sans Bold Italic",
                                             "Liberation Sans Italic"}));
}

TEST_F(GdiFontsTest, TheEnumerationEndsWhenTheProcedureAnswersZero) {
  int calls = 0;
  LOGFONTW every{};
  every.lfCharSet = DEFAULT_CHARSET;
  const int result = EnumFontFamiliesExW(
      dc, &every, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) { return ++*reinterpret_cast<int*>(p) == 2 ? 0 : 1; },
      reinterpret_cast<LPARAM>(&calls), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, &every, &remember, 0, 0), 0);
}

TEST_F(GdiFontsTest, TheNameTableIsTheFontFilesOwnBytes) {
  const std::string table = tableOf(dc, u"DejaVu Sans", kNameTag);
  ASSERT_GT(table.size(), 6u);
  EXPECT_EQ(table[0], 0);  // format 0 or 1
  EXPECT_TRUE(table[1] == 0 || table[1] == 1);
  EXPECT_NE(table.find(qdntest::utf16BE(u"DejaVu Sans")), std::string::npos);
  // Bold picks the bold face's file.
  EXPECT_NE(tableOf(dc, u"DejaVu Sans", kNameTag, FW_BOLD).find(qdntest::utf16BE(u"DejaVu Sans Bold")),
            std::string::npos);
  // A Windows face draws with its substitute family, and reads its file.
  const std::string substitute = winauto::fontSubstitute("Tahoma");
  EXPECT_NE(tableOf(dc, u"Tahoma", kNameTag).find(qdntest::utf16BE(winauto::utf16(substitute))), std::string::npos);
  // Table 0 is the whole file: it starts with the font's version.
  const std::string file = tableOf(dc, u"DejaVu Sans", 0);
  ASSERT_GT(file.size(), table.size());
  EXPECT_EQ(file.substr(0, 4), std::string("\0\1\0\0", 4));
}

TEST_F(GdiFontsTest, PartsOfATableAndItsFailures) {
  HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"DejaVu Sans");
  HGDIOBJ old = SelectObject(dc, font);
  const DWORD size = GetFontData(dc, kNameTag, 0, nullptr, 0);
  ASSERT_NE(size, GDI_ERROR);
  char part[4] = {};
  EXPECT_EQ(GetFontData(dc, kNameTag, size - 2, part, sizeof part), 2u);
  EXPECT_EQ(GetFontData(dc, kNameTag, size + 1, part, sizeof part), GDI_ERROR);
  EXPECT_EQ(GetFontData(dc, 0x5A5A5A5A, 0, nullptr, 0), GDI_ERROR);  // no such table
  EXPECT_EQ(GetFontData(nullptr, kNameTag, 0, nullptr, 0), GDI_ERROR);
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST_F(GdiFontsTest, AnAddedFontFileIsEnumeratedAndRead) {
  qdntest::TempDir folder;
  const std::string names = qdntest::nameTable({{3, 1, 0x409, 1, qdntest::utf16BE(u"Quill Test")},
                                                {3, 1, 0x409, 4, qdntest::utf16BE(u"Quill Test Regular")}});
  const std::string path = folder.write("quill.ttf", qdntest::fontFile({{"name", names}}));
  ASSERT_TRUE(winauto::addFontFile(path));
  const std::vector<Seen> seen = enumerate(dc, u"Quill Test", DEFAULT_CHARSET);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].fullName, "Quill Test Regular");
  EXPECT_EQ(tableOf(dc, u"Quill Test", kNameTag), names);
  // A file that cannot be read, or names no family, is not added.
  EXPECT_FALSE(winauto::addFontFile(folder.path() + "/missing.ttf"));
  EXPECT_FALSE(winauto::addFontFile(folder.write("bare.ttf", qdntest::fontFile({}))));
  winauto::removeAddedFonts();
  EXPECT_TRUE(enumerate(dc, u"Quill Test", DEFAULT_CHARSET).empty());
}

TEST_F(GdiFontsTest, FontCreationCanBeMadeToFail) {
  winauto::failNextCalls("CreateFontIndirectW", 1);
  LOGFONTW log{};
  EXPECT_EQ(CreateFontIndirectW(&log), nullptr);
  HFONT font = CreateFontIndirectW(&log);
  EXPECT_NE(font, nullptr);
  DeleteObject(font);
}

// --- Code pages of MultiByteToWideChar ------------------------------------------------

TEST(CodePagesTest, MacintoshAndDoubleByteCodePagesDecode) {
  struct Row {
    UINT codePage;
    std::string bytes;
    std::u16string text;
  };
  const Row rows[] = {
      {10000, "Caf\x8E", u"Caf\u00E9"},
      {10007, "\x80", u"\u0410"},
      {932, "\x83\x65\x83\x58\x83\x67", u"\u30C6\u30B9\u30C8"},
      {936, "\xD6\xD0", u"\u4E2D"},
      {950, "\xA4\xA4", u"\u4E2D"},
      {20949, "\xB0\xA1", u"\uAC00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.codePage);
    char16_t buffer[16] = {};
    const int n = MultiByteToWideChar(row.codePage, 0, row.bytes.data(), int(row.bytes.size()), buffer, 16);
    EXPECT_EQ(std::u16string(buffer, n > 0 ? size_t(n) : 0), row.text);
    EXPECT_EQ(MultiByteToWideChar(row.codePage, 0, row.bytes.data(), int(row.bytes.size()), nullptr, 0),
              int(row.text.size()));
  }
  // Bytes a code page does not have, and code pages the layer does not read.
  char16_t buffer[8];
  EXPECT_EQ(MultiByteToWideChar(932, 0, "\x83", 1, buffer, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(10004, 0, "abc", 3, buffer, 8), 0);
  // Every byte of the Macintosh code page as the C library's converter
  // reads it.
  iconv_t mac = iconv_open("UTF-16LE", "MACINTOSH");
  ASSERT_NE(mac, reinterpret_cast<iconv_t>(-1));
  for (int b = 0; b < 256; ++b) {
    char byte = static_cast<char>(b);
    char16_t expected = 0;
    char* in = &byte;
    char* to = reinterpret_cast<char*>(&expected);
    size_t inLeft = 1, outLeft = sizeof expected;
    ASSERT_NE(iconv(mac, &in, &inLeft, &to, &outLeft), static_cast<size_t>(-1)) << b;
    char16_t decoded = 0;
    EXPECT_EQ(MultiByteToWideChar(10000, 0, &byte, 1, &decoded, 1), 1) << b;
    EXPECT_EQ(decoded, expected) << b;
  }
  iconv_close(mac);
  // A text cut short leaves nothing behind for the next one.
  EXPECT_EQ(MultiByteToWideChar(932, 0, "\x83\x65", 2, buffer, 8), 1);
  EXPECT_EQ(buffer[0], u'\u30C6');
}

// What fontconfig chooses under a configuration for a font name a program
// may ask for: the file and face, then the rendering settings that the
// configuration's rules give it.
std::string chosen(FcConfig* config, const char* name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string out = "(none)";
  if (match) {
    FcChar8* text = FcPatternFormat(
        match, reinterpret_cast<const FcChar8*>(
                   "%{file}#%{index} %{hinting} %{hintstyle} %{antialias} %{autohint} %{embolden} %{rgba} %{lcdfilter}"));
    if (text) out = reinterpret_cast<const char*>(text);
    FcStrFree(text);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return out;
}

std::vector<std::string> fileList(FcConfig* config) {
  std::vector<std::string> files;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, nullptr);
  if (FcFontSet* set = FcFontList(config, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* text = FcNameUnparse(set->fonts[i]);
      files.emplace_back(reinterpret_cast<const char*>(text));
      FcStrFree(text);
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(files.begin(), files.end());
  return files;
}

// The font configuration that the layer makes current when it first
// measures text is the system's as fontconfig's own initialisation loads
// it: the same fonts, and the same choice and rendering for every name.
TEST(FontConfigurationTest, TheLayersConfigurationIsTheSystemsOwn) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Ag", 2, &size));
  DeleteDC(dc);
  FcConfig* layer = FcConfigReference(nullptr);
  FcConfig* system = FcInitLoadConfigAndFonts();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(system, nullptr);
  const std::vector<std::string> fonts = fileList(layer);
  EXPECT_FALSE(fonts.empty());
  EXPECT_EQ(fonts, fileList(system));
  for (const char* name : {"sans-serif", "serif", "monospace", "Arial", "Helvetica", "Times New Roman", "Courier New",
                           "Tahoma", "Liberation Sans:bold", "DejaVu Sans:italic", "Liberation Sans:pixelsize=9",
                           "DejaVu Sans:pixelsize=7", "Symbol", "emoji", "no such family"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(chosen(layer, name), chosen(system, name));
  }
  FcConfigDestroy(system);
  FcConfigDestroy(layer);
}

}  // namespace gdifontsTest
}  // namespace
