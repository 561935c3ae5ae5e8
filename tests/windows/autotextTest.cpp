// The text conversions of the Windows layer's automation API.

#include <winauto.h>

#include <gtest/gtest.h>

namespace {

TEST(AutomationText, Utf8AndUtf16ConvertBothWays) {
  struct Row { std::string utf8; std::u16string utf16; };
  // The rows need one to four UTF-8 bytes per character; the last one takes four bytes there and a
  // surrogate pair in UTF-16.
  const Row rows[] = {
      {"", u""},
      {"Tahoma", u"Tahoma"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"\xE3\x82\xAD\xE3\x83\xA3", u"\u30AD\u30E3"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.utf8);
    EXPECT_EQ(winauto::utf16(row.utf8), row.utf16);
    EXPECT_EQ(winauto::utf8(row.utf16), row.utf8);
  }
}

TEST(AutomationText, InvalidSequencesBecomeTheReplacementCharacter) {
  // The literal is split because `b` is a hex digit and would be read as part of the escape.
  EXPECT_EQ(winauto::utf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(winauto::utf16("\xC3"), u"\uFFFD");
  EXPECT_EQ(winauto::utf16("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong: each byte
  // A high surrogate without its partner; the three bytes are U+FFFD in UTF-8.
  EXPECT_EQ(winauto::utf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
