// Code-page conversions of the Windows layer: lengths, capacities and the
// ANSI code page.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringApiTest, LengthQueriesAndCapacities) {
  // -1 converts up to and with the terminating NUL.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4x", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4x", 3, nullptr, 0), 2);
  WCHAR wide[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4x", -1, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide), u"\u00E4x");
  // A buffer too small converts nothing.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA4x", -1, wide, 2), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E4x", -1, nullptr, 0, nullptr, nullptr), 4);
  char bytes[4] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E4x", -1, bytes, 4, nullptr, nullptr), 4);
  EXPECT_STREQ(bytes, "\xC3\xA4x");
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E4x", -1, bytes, 3, nullptr, nullptr), 0);
  // Nothing to convert, or a code page the layer does not have.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", 0, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, -1, nullptr, 0), 0);
  EXPECT_EQ(MultiByteToWideChar(437, 0, "x", -1, nullptr, 0), 0);
}

TEST(StringApiTest, AnsiCodePageIsWindows1252) {
  struct Row {
    std::string ansi;
    std::u16string wide;
  };
  const Row rows[] = {
      {"Caf\xE9", u"Caf\u00E9"},
      {"\x80 \x9F", u"\u20AC \u0178"},
      {"\x81\x8D", u"\u0081\u008D"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ansi);
    WCHAR wide[16] = {};
    ASSERT_GT(MultiByteToWideChar(CP_ACP, 0, r.ansi.c_str(), -1, wide, 16), 0);
    EXPECT_EQ(std::u16string(wide), r.wide);
    char back[16] = {};
    BOOL usedDefault = TRUE;
    ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, r.wide.c_str(), -1, back, 16, nullptr, &usedDefault), 0);
    EXPECT_EQ(std::string(back), r.ansi);
    EXPECT_FALSE(usedDefault);
  }
  // Characters outside the code page become '?'.
  char back[8] = {};
  BOOL usedDefault = FALSE;
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a\u4E2D?", -1, back, 8, nullptr, &usedDefault), 4);
  EXPECT_STREQ(back, "a??");
  EXPECT_TRUE(usedDefault);
}

TEST(StringApiTest, ProcessIdIsStable) {
  EXPECT_NE(GetCurrentProcessId(), 0u);
  EXPECT_EQ(GetCurrentProcessId(), GetCurrentProcessId());
}

}  // namespace
