// The public font and typeface handles over the simulated host's fonts, and
// the Windows fonts they make for drawing.

#include "qdncoreFont.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>
#include <AIFont.h>
#include <winauto.h>

#include <cmath>
#include <string>
#include <vector>

#include "qdnaipFont.h"
#include "qdncoreTypeface.h"
#include "qdnTestCorePlugin.h"
#include "vhApplication.h"

namespace {

using qdn::core::Font;
using qdn::core::Typeface;

class FontTest : public qdntest::CorePlugin {
 protected:
  // The host's font records are reached through this and changed in place, so a test can alter
  // what an existing handle will be told.
  vhost::Application& app() { return vhost::Application::instance(); }

  // The handle of the host font named `name`.
  Font font(const std::string& name) {
    AIFontKey key = app().fontNamed(name);
    // An ASSERT cannot be used in a function that returns a value, so a missing font is reported
    // here and the function goes on.
    EXPECT_NE(key, nullptr) << name;
    qdn::aip::Font* wrapper = qdn::aip::fontForKey(key);
    Font handle(wrapper);
    // fontForKey hands out a reference that has to be given back. The handle is made first and
    // must hold a reference of its own, because it is returned after this release.
    qdn::aip::releaseFont(wrapper);
    return handle;
  }

  // The description of a Windows font, which the test then deletes.
  LOGFONTW described(HFONT made) {
    // Starting from zeros gives a defined result even when there is no font to describe.
    LOGFONTW log{};
    EXPECT_NE(made, nullptr);
    if (made) {
      GetObjectW(made, sizeof log, &log);
      // The description is copied out before the font is deleted. Callers pass the new font
      // straight in and keep no handle to delete.
      DeleteObject(made);
    }
    return log;
  }
};

TEST_F(FontTest, NamesKeyAndSharing) {
  const Font italic = font("Verdana Bold Italic");
  EXPECT_EQ(italic.fontKey(), app().fontNamed("Verdana Bold Italic"));
  EXPECT_EQ(italic.name(), "Verdana Bold Italic");
  EXPECT_EQ(italic.secondName(), "Verdana");
  EXPECT_EQ(italic.thirdName(), "Bold Italic");
  EXPECT_EQ(italic.nativeName(), "Verdana Bold Italic");
  EXPECT_FALSE(italic.hostFlag());
  // The record changes behind an existing handle and the next call sees it, so the flag is asked
  // of the host each time and not remembered.
  app().fontNamed("Verdana Bold Italic")->substitute = 1;
  EXPECT_TRUE(italic.hostFlag());

  Font copy = italic;
  EXPECT_EQ(copy, italic);
  EXPECT_EQ(font("Verdana Bold Italic"), italic);
  EXPECT_NE(font("Verdana"), italic);
  // Assigning a handle to itself must not give up its font on the way, so it still has to equal
  // the original afterwards.
  copy = copy;
  EXPECT_EQ(copy, italic);
  copy = Font();
  EXPECT_EQ(copy, Font());
  EXPECT_NE(copy, italic);

  // Without a count these refusals last for the rest of the test. The third name still answers, so
  // it depends on none of the three functions.
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 49, kSPBadParameterError);
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 19, kSPBadParameterError);
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 28, kSPBadParameterError);
  // Refused, a name or flag is raised: never "" nor false.
  EXPECT_THROW(italic.secondName(), ai::Error);
  EXPECT_THROW(italic.nativeName(), ai::Error);
  EXPECT_THROW(italic.hostFlag(), ai::Error);
  EXPECT_EQ(italic.thirdName(), "Bold Italic");
}

TEST_F(FontTest, AnEmptyFontAnswersNeutralValues) {
  const Font empty;
  EXPECT_EQ(empty.fontKey(), nullptr);
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.secondName(), "");
  EXPECT_EQ(empty.thirdName(), "");
  EXPECT_EQ(empty.nativeName(), "");
  EXPECT_FALSE(empty.hostFlag());
  EXPECT_EQ(empty.platformFont(12), nullptr);
  EXPECT_EQ(empty.info().scriptCode, 0);
  Typeface typeface;
  int32_t style = 7;
  EXPECT_FALSE(empty.typefaceAndStyle(typeface, style));
  // The style keeps its 7: when there is no typeface the output is left untouched.
  EXPECT_EQ(style, 7);
  EXPECT_EQ(Font(nullptr), empty);
}

TEST_F(FontTest, InformationInFrameworkCodes) {
  struct Row {
    ai_int32 type, format, script, kind;
    int32_t typeCode, formatCode, scriptCode, kindCode;
  };
  // Values outside a mapping give 0: type -1 or 2, format 3, script 9, kind 4. The script codes do
  // not follow the host's order, as script 25 gives 50 and script 3 gives 60.
  const Row rows[] = {
      {-1, 0, -2, 0, 0, 10, 10, 10},  {0, 1, 0, 1, 10, 20, 20, 20},   {1, 2, 1, 2, 20, 30, 30, 30},
      {2, 3, 2, 3, 0, 0, 40, 40},     {0, 0, 25, 4, 10, 10, 50, 0},   {0, 0, 3, 0, 10, 10, 60, 10},
      {0, 0, 4, 0, 10, 10, 70, 10},   {0, 0, 5, 0, 10, 10, 80, 10},   {0, 0, 6, 0, 10, 10, 90, 10},
      {0, 0, 7, 0, 10, 10, 100, 10},  {0, 0, 29, 0, 10, 10, 110, 10}, {0, 0, 81, 0, 10, 10, 120, 10},
      {0, 0, 85, 0, 10, 10, 130, 10}, {0, 0, 32, 0, 10, 10, 140, 10}, {0, 0, 33, 0, 10, 10, 150, 10},
      {0, 0, 9, 0, 10, 10, 0, 10},
  };
  const Font serif = font("Serif");
  // The local reference hides the fixture's host() method for the rest of the test.
  AIFontInfo& host = app().fontNamed("Serif")->info;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    // Clearing the record for each row keeps a value from the row before out of the result.
    host = AIFontInfo{};
    host.type = row.type;
    host.format = row.format;
    host.script = row.script;
    host.kind = row.kind;
    const Font::Info info = serif.info();
    EXPECT_EQ(info.typeCode, row.typeCode);
    EXPECT_EQ(info.formatCode, row.formatCode);
    EXPECT_EQ(info.scriptCode, row.scriptCode);
    EXPECT_EQ(info.kindCode, row.kindCode);
  }
  host = AIFontInfo{};
  // A flag is true for any non-zero value, so 5 and -1 count as well as 1. The reserved field is
  // set to show that it does not appear among the flags.
  host.flagsA0 = 1;
  host.flagsA3 = 5;
  host.reserved28 = 1;  // not one of the flags
  host.flagsB1 = 1;
  host.flagsB4 = -1;
  const Font::Info info = serif.info();
  EXPECT_EQ(std::vector<bool>(info.flagsA, info.flagsA + 4), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(std::vector<bool>(info.flagsB, info.flagsB + 5), (std::vector<bool>{false, true, false, false, true}));
}

// A record the host refused is the all-zero one, as no font's is, never
// codes read from a record the host did not fill.
TEST_F(FontTest, InformationTheHostRefusedIsRaisedNotAllZero) {
  const Font serif = font("Serif");
  AIFontInfo& host = app().fontNamed("Serif")->info;
  // Non-zero values make a real answer distinguishable from an empty record: type 1 reads as code
  // 20.
  host = AIFontInfo{};
  host.type = 1;
  host.format = 2;
  host.script = 3;
  host.kind = 1;
  host.flagsA0 = 1;
  const Font::Info clean = serif.info();
  EXPECT_EQ(clean.typeCode, 20);
  // The count of 1 refuses a single call. The next one must succeed again, which shows that the
  // failure left the handle usable. The explicit this is needed because the local variable has the
  // method's name.
  this->host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 13, kSPBadParameterError, 1);
  EXPECT_THROW(serif.info(), ai::Error);
  EXPECT_EQ(serif.info().typeCode, 20);
}

TEST_F(FontTest, TypefacesAndTheirStyles) {
  Typeface typeface;
  int32_t style = -1;
  ASSERT_TRUE(font("Verdana Italic").typefaceAndStyle(typeface, style));
  EXPECT_EQ(style, 1);
  EXPECT_EQ(typeface.name(), "Verdana");
  EXPECT_EQ(typeface.styleCount(), 3);
  // Each call returns a new handle that the caller must delete. Two of them for the same style are
  // separate objects but compare equal.
  Font* first = typeface.font(1);
  Font* second = typeface.font(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(*first, font("Verdana Italic"));
  delete first;
  delete second;
  // The typeface has three styles, numbered 0 to 2, so 3 is the first number past the end.
  EXPECT_EQ(typeface.font(3), nullptr);

  Typeface copy(typeface);
  EXPECT_EQ(copy, typeface);
  EXPECT_EQ(copy.typefaceKey(), typeface.typefaceKey());
  Typeface other;
  ASSERT_TRUE(font("Tahoma").typefaceAndStyle(other, style));
  EXPECT_EQ(style, 0);
  EXPECT_NE(other, typeface);
  other = typeface;
  EXPECT_EQ(other, typeface);

  // The host cannot tell: false, and a null key is no typeface.
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 6, kSPBadParameterError, 1);
  // A refusal is raised, whereas a null typeface in a successful answer, planted next, gives
  // false.
  EXPECT_THROW(font("Tahoma").typefaceAndStyle(other, style), ai::Error);
  host().answerNull(kAIFontSuite, kAIFontSuiteVersion, 6, 1);
  EXPECT_FALSE(font("Tahoma").typefaceAndStyle(other, style));
  // A count or a style inside it that the host refuses is raised: never
  // read as the empty handle's -1 or as no style.
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 4, kSPBadParameterError, 1);
  EXPECT_THROW(typeface.styleCount(), ai::Error);
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 5, kSPBadParameterError, 1);
  EXPECT_THROW(typeface.font(0), ai::Error);
  // With an empty log, the check below proves that a style number out of range is turned down
  // without asking the host for the style.
  host().clearLog();
  EXPECT_EQ(typeface.font(3), nullptr) << "a style past the last is none";
  EXPECT_EQ(typeface.font(-1), nullptr);
  EXPECT_FALSE(host().wasCalled(kAIFontSuite, kAIFontSuiteVersion, 5));
  // A name the host refuses is raised: never read as no name.
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 63, kSPBadParameterError, 1);
  EXPECT_THROW(typeface.name(), ai::Error);
  // A style in range for which the host answers null gives a null pointer, not a handle with
  // nothing in it.
  host().answerNull(kAIFontSuite, kAIFontSuiteVersion, 5, 1);
  EXPECT_EQ(typeface.font(0), nullptr);
}

TEST_F(FontTest, AnEmptyTypefaceAnswersNeutralValues) {
  const Typeface empty;
  EXPECT_TRUE(empty.isEmpty());
  // The -1 sets an empty handle apart from a typeface that has no styles.
  EXPECT_EQ(empty.styleCount(), -1);
  EXPECT_EQ(empty.font(0), nullptr);
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.typefaceKey(), nullptr);
  EXPECT_EQ(empty, Typeface(nullptr));
}

TEST_F(FontTest, PlatformFontsFromTheNameOrFromTheFontList) {
  app().setFonts({"Verdana Bold Italic", "Verdana BOLD", "Tahoma italic", "Quill Black", "Liberation Sans"}, 0);
  struct Row {
    const char* name;
    double size;
    LONG height;
    LONG weight;
    BYTE italic;
    const char* face;
  };
  // The height is the size cut to a whole number and negated: 10.9 gives -10 and 14.99 gives -14.
  // To Windows a negative height means the character height without internal leading. The words
  // bold and italic are recognised in either case.
  const Row rows[] = {
      {"Verdana Bold Italic", 12, -12, FW_BOLD, 1, "Verdana"},
      {"Verdana BOLD", 10.9, -10, FW_BOLD, 0, "Verdana BOLD"},
      {"Tahoma italic", 8, -8, FW_NORMAL, 1, "Tahoma italic"},
      {"Quill Black", 20.5, -20, FW_NORMAL, 0, "Quill"},
      // In the font list: its description, whatever the name says.
      {"Liberation Sans", 14.99, -14, FW_NORMAL, 0, "Liberation Sans"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const LOGFONTW log = described(font(row.name).platformFont(row.size));
    EXPECT_EQ(log.lfHeight, row.height);
    EXPECT_EQ(log.lfWidth, 0);
    EXPECT_EQ(log.lfWeight, row.weight);
    EXPECT_EQ(log.lfItalic, row.italic);
    EXPECT_EQ(winauto::utf8(log.lfFaceName), row.face);
  }
  // The font of the list draws with that installed family.
  HFONT listed = font("Liberation Sans").platformFont(12);
  EXPECT_EQ(winauto::fontFamily(listed), "Liberation Sans");
  DeleteObject(listed);
  // Without a platform face name there is no font.
  app().fontNamed("Quill Black")->systemName.clear();
  EXPECT_EQ(font("Quill Black").platformFont(10), nullptr);
  // A refused name is raised, while the empty name just above gives a null font.
  host().failFunction(kAIFontSuite, kAIFontSuiteVersion, 11, kSPBadParameterError);
  EXPECT_THROW(font("Tahoma italic").platformFont(10), ai::Error);
}

// A size that is no number, or whose height a Windows font cannot hold,
// gives no font (a font preference's "__size" may hold any number).
TEST_F(FontTest, ASizeWithoutAWindowsHeightGivesNoFont) {
  app().setFonts({"Verdana Bold Italic", "Liberation Sans"}, 0);
  // The sizes are not a number, both infinities, the first whole numbers outside the 32-bit range
  // on either side, and a huge one. They have to be rejected before the conversion, since
  // converting such a double to an integer is undefined.
  const double sizes[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 2147483648.0, -2147483649.0, 1e300};
  // The first name has its style read from the name, the second is found in the font list, so both
  // ways of making a font are covered.
  for (const char* name : {"Verdana Bold Italic", "Liberation Sans"}) {
    for (double size : sizes) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
      EXPECT_EQ(font(name).platformFont(size), nullptr);
    }
  }
  // The largest size that still works: the fraction is cut off, and the negated 2147483647 fits a
  // LONG.
  const LOGFONTW largest = described(font("Verdana Bold Italic").platformFont(2147483647.5));
  EXPECT_EQ(largest.lfHeight, -2147483647);
}

TEST_F(FontTest, AFailedBoldItalicFontFallsBackToTheRegularStyle) {
  app().setFonts({"Verdana Bold Italic"}, 0);
  // Just the first creation fails. The second attempt drops bold and italic but keeps the size, so
  // the height is still -9.
  winauto::failNextCalls("CreateFontIndirectW", 1);
  const LOGFONTW log = described(font("Verdana Bold Italic").platformFont(9));
  EXPECT_EQ(log.lfWeight, FW_NORMAL);
  EXPECT_EQ(log.lfItalic, 0);
  EXPECT_EQ(log.lfHeight, -9);
}

}  // namespace
