// Objects the simulated host hands out, and its text conversions.

#include "vhObjects.h"

#include "vhSuiteTest.h"

namespace {

using ObjectsTest = vhtest::SuiteTest;

TEST_F(ObjectsTest, Utf8AndUtf16ConvertBothWays) {
  struct Row { std::string utf8; std::u16string utf16; };
  const Row rows[] = {
      {"", u""},
      {"Tahoma", u"Tahoma"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"\xE3\x82\xAD\xE3\x83\xA3", u"\u30AD\u30E3"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.utf8);
    EXPECT_EQ(vhost::toUtf16(row.utf8), row.utf16);
    EXPECT_EQ(vhost::toUtf8(row.utf16), row.utf8);
  }
}

TEST_F(ObjectsTest, InvalidSequencesBecomeTheReplacementCharacter) {
  EXPECT_EQ(vhost::toUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(vhost::toUtf16("\xC3"), u"\uFFFD");
  EXPECT_EQ(vhost::toUtf16("\xC0\x80"), u"\uFFFD");  // overlong
  EXPECT_EQ(vhost::toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST_F(ObjectsTest, HostResetFreesEveryObject) {
  vhost::Objects& objects = vhost::Objects::instance();
  objects.allocateBlock(8);
  AIUnicodeStringRef string = objects.newString("x");
  objects.newFilePath("/p");
  EXPECT_TRUE(objects.isString(string));
  host.reset();
  EXPECT_EQ(objects.liveBlocks(), 0u);
  EXPECT_EQ(objects.liveStrings(), 0u);
  EXPECT_EQ(objects.liveFilePaths(), 0u);
  EXPECT_FALSE(objects.isString(string));
}

}  // namespace
