// Text helpers: number texts, UTF-8 and UTF-16 conversions, ASCII case,
// replacing, counting, trimming, base64 and UUID texts.

#include "qdnutilsStrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
namespace qdnutilsStringsTest {

using namespace qdn::utils;
using namespace std::string_literals;

// Writes bytes as spaced pairs of digits, such as "C3 84", so failures in text that is not
// printable can be read.
std::string hex(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would give a negative index after the shift.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

TEST(StringsTest, CStringCopies) {
  // A null pointer is accepted and read as empty text.
  EXPECT_EQ(stringFromCString(nullptr), "");
  EXPECT_EQ(stringFromCString("abc"), "abc");
  char* copy = nullptr;
  // On success the function hands over a new array that the caller frees with delete[].
  ASSERT_TRUE(duplicateCString("text", &copy));
  // Fatal, because the following lines read through the pointer.
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "text");
  delete[] copy;
  // Empty text still gets its own array holding the terminator, so the caller frees it in the same
  // way.
  ASSERT_TRUE(duplicateCString("", &copy));
  EXPECT_STREQ(copy, "");
  delete[] copy;
}

TEST(StringsTest, NumberTexts) {
  struct Row {
    double value;
    const char* text;
  };
  // Numbers keep six significant digits, so 1234567 loses its last digit. The exponent form starts
  // at 1000000 and at 1e-5, while 100000 and 0.000123 stay in plain notation.
  const Row rows[] = {{0.1, "0.1"},         {100000, "100000"}, {1000000, "1e+06"}, {123456789, "1.23457e+08"},
                      {-2.5, "-2.5"},       {0, "0"},           {1e-5, "1e-05"},    {1234567, "1.23457e+06"},
                      {0.000123, "0.000123"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(doubleToString(r.value), r.text);
  }
  EXPECT_EQ(intToString(0), "0");
  EXPECT_EQ(intToString(-42), "-42");
  // The smallest value has no positive counterpart of the same type, so digits cannot simply be
  // taken from its negation.
  EXPECT_EQ(intToString(INT32_MIN), "-2147483648");
  EXPECT_EQ(int64ToString(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(int64ToString(INT64_MAX), "9223372036854775807");
}

// UTF-8 to UTF-16 and back. Each maximal invalid part of the input is one
// U+FFFD; the conversion ends at the first NUL byte.
TEST(StringsTest, Utf8ToWideAndBack) {
  // `back` differs from `utf8` where the first conversion lost something: after a NUL or at an
  // invalid byte.
  struct Row {
    const char* name;
    std::string utf8;
    std::u16string wide;
    std::string back;  // wideToUtf8 of `wide`
  };
  const std::string kReplacement = "\xEF\xBF\xBD";
  // E2 82 is a correct start of a sequence, so cut short it counts as one invalid part. C0 can
  // start nothing, and after E0, ED or F4 the second byte here is outside its permitted range, so
  // each byte is replaced on its own. The literals with \0 carry the s suffix to keep the text
  // behind the NUL, and "a\xFF" "b" is split so that b is not read as a hex digit.
  const Row rows[] = {
      {"empty", "", u"", ""},
      {"ascii", "Vorlane 23", u"Vorlane 23", "Vorlane 23"},
      {"two bytes", "\xC3\xA4", u"\u00E4", "\xC3\xA4"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC", "\xE2\x82\xAC"},
      {"surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {"largest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
      {"embedded NUL", "a\0b"s, u"a", "a"},
      {"leading NUL", "\0b"s, u"", ""},
      {"invalid byte", "a\xFF" "b", u"a\uFFFD" "b", "a" + kReplacement + "b"},
      {"lone continuation", "\x80", u"\uFFFD", kReplacement},
      {"truncated at end", "\xE2\x82", u"\uFFFD", kReplacement},
      {"truncated before ascii", "\xE2\x82" "A", u"\uFFFDA", kReplacement + "A"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD", kReplacement + kReplacement},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", kReplacement + kReplacement + kReplacement},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", kReplacement + kReplacement + kReplacement},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD",
       kReplacement + kReplacement + kReplacement + kReplacement},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(utf8ToWide(r.utf8), r.wide);
    EXPECT_EQ(wideToUtf8(r.wide), r.back);
  }
}

TEST(StringsTest, WideToUtf8ReplacesLoneSurrogatesAndEndsAtNul) {
  struct Row {
    const char* name;
    std::u16string wide;
    std::string utf8;
  };
  // A surrogate is kept only as high followed directly by low. In the reversed pair neither unit
  // has its partner, so each becomes its own EF BF BD; the valid text around a lone one is
  // unaffected.
  const Row rows[] = {
      {"lone high surrogate", u"a\xD800" u"b", "a\xEF\xBF\xBD" "b"},
      {"lone low surrogate", u"\xDC00", "\xEF\xBF\xBD"},
      {"reversed pair", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"high surrogate at end", u"x\xD83D", "x\xEF\xBF\xBD"},
      {"embedded NUL", u"ab\0cd"s, "ab"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(wideToUtf8(r.wide), r.utf8);
  }
}

TEST(StringsTest, CStringConversionsKeepOrCutAtNul) {
  const CStringW both = utf8ToCString("a\0b"s);
  // Going to CStringW keeps the NUL and what follows, whereas utf8ToWide ends there.
  EXPECT_EQ(both.GetLength(), 3);
  EXPECT_EQ(both.GetAt(2), u'b');
  // Converting back ends at the first NUL.
  EXPECT_EQ(cstringToUtf8(both), "a");
  EXPECT_EQ(utf8ToCString("").GetLength(), 0);
  // One code point beyond 16 bits becomes two units, so lengths count units and not characters.
  EXPECT_TRUE(utf8ToCString("\xF0\x9F\x98\x80") == u"\xD83D\xDE00");
  EXPECT_EQ(cstringToUtf8(CStringW(u"gr\u00FC\u00DF")), "gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(cstringToUtf8(CStringW()), "");
}

TEST(StringsTest, CaseMappingChangesAsciiLettersOnly) {
  struct Row {
    std::string text, lower, upper;
  };
  // C3 84 is a letter with a lower case in Unicode, yet it stays as it is. In C3 "AB" the lead
  // byte announces two bytes, so the A is taken as part of the sequence and only the B is mapped.
  const Row rows[] = {
      {"\xC3\x84" "BC", "\xC3\x84" "bc", "\xC3\x84" "BC"},
      {"Mixed Case 42!", "mixed case 42!", "MIXED CASE 42!"},
      // A lead byte copies the bytes of its sequence unchanged, whatever they are.
      {"\xC3" "AB", "\xC3" "Ab", "\xC3" "AB"},
      {"\xE2\x82\xAC" "xY", "\xE2\x82\xAC" "xy", "\xE2\x82\xAC" "XY"},
      // Bytes 0x80 to 0xC1 pass unchanged, one at a time.
      {"\x80" "A\xC1" "b", "\x80" "a\xC1" "b", "\x80" "A\xC1" "B"},
      // A sequence cut short by the end is copied as far as it reaches.
      {"A\xF0\x9F", "a\xF0\x9F", "A\xF0\x9F"},
      {"", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(hex(r.text));
    // Compared as hex, because several rows are not valid UTF-8.
    EXPECT_EQ(hex(toLower(r.text)), hex(r.lower));
    EXPECT_EQ(hex(toUpper(r.text)), hex(r.upper));
  }
}

TEST(StringsTest, ReplaceAllDoesNotSearchInsertedText) {
  struct Row {
    std::string text, search, replacement, expected;
  };
  // The search goes on behind each inserted text; otherwise "a" to "aa" would never end. An empty
  // search text changes nothing, and a search text longer than the input finds nothing.
  const Row rows[] = {
      {"aaa", "a", "aa", "aaaaaa"}, {"aaa", "", "x", "aaa"},     {"a.b.c", ".", "", "abc"},
      {"abcabc", "bc", "x", "axax"}, {"\r\n\r\n", "\r\n", "\r", "\r\r"}, {"", "a", "b", ""},
      {"abc", "abcd", "x", "abc"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text + " / " + r.search);
    EXPECT_EQ(replaceAll(r.text, r.search, r.replacement), r.expected);
  }
}

TEST(StringsTest, CountOccurrencesCountsOverlaps) {
  // The search moves on by one character after a match and finds "aa" at 0, 1 and 2. replaceAll,
  // in contrast, continues behind the whole match.
  EXPECT_EQ(countOccurrences("aaaa", "aa"), 3);
  // An empty search text would match everywhere; it is defined to count 0.
  EXPECT_EQ(countOccurrences("anything", ""), 0);
  EXPECT_EQ(countOccurrences("", "a"), 0);
  EXPECT_EQ(countOccurrences("abc", "abcd"), 0);
  EXPECT_EQ(countOccurrences("abcabc", "abc"), 2);
}

TEST(StringsTest, TrimRemovesOuterWhiteSpace) {
  // With nothing but white space, the trimming from both ends must meet and leave empty text.
  EXPECT_EQ(trim(" \t\v\r\n\f"), "");
  // White space between the outermost other characters is kept.
  EXPECT_EQ(trim("  a \t b\n"), "a \t b");
  EXPECT_EQ(trim("x"), "x");
  EXPECT_EQ(trim(""), "");
}

// RFC 4648, section 10.
TEST(StringsTest, Base64OfThePublishedVectors) {
  // The lengths run through the three ways a text can end: one byte over gives two =, two bytes
  // over give one, and a full group gives none.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.first);
    EXPECT_EQ(base64Encode(v.first), v.second);
    EXPECT_EQ(base64Decode(v.second), v.first);
  }
}

TEST(StringsTest, Base64RoundTripsEveryByte) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  // 255 bytes fill 85 whole groups, while 256 leave one byte over and need padding, so the long
  // inputs cover both endings.
  for (size_t n : {1, 2, 3, 255, 256}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(base64Decode(base64Encode(bytes.substr(0, n))), bytes.substr(0, n));
  }
  // The bits split into 62, 63 and 60, so the result contains both + and /, the two characters
  // that differ in the URL variant of the alphabet.
  EXPECT_EQ(base64Encode("\xFB\xFF"), "+/8=");
}

TEST(StringsTest, Base64DecodingRules) {
  struct Row {
    const char* name;
    std::string text;
    std::string bytes;
  };
  // Three characters carry 18 bits, so "QUI" gives two bytes and the last two bits are dropped. In
  // "Q UJ" the space puts in its low six bits, all ones: 010000 111111 010100 001001 regroups to
  // 43 F5 09.
  const Row rows[] = {
      {"one byte", "QQ==", "A"},
      {"two bytes", "QUI=", "AB"},
      {"three bytes", "QUJD", "ABC"},
      {"unpadded", "QUI", "AB"},
      {"stops at the first =", "QUJD=QUJD", "ABC"},
      {"white space after the padding", "QUI= \r\n", "AB"},
      {"two = after white space", "QQ==\t", "A"},
      {"empty", "", ""},
      // Characters outside the alphabet take their place with the value 255.
      {"space inside a group", "Q UJ", "\x43\xF5\x09"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(hex(base64Decode(r.text)), hex(r.bytes));
  }
}

TEST(StringsTest, UuidTextNeedsSixteenBytes) {
  std::vector<uint8_t> bytes;
  // Gives 00, 11, 22 up to FF, so each byte shows its own position in the text.
  for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<uint8_t>(i * 0x11));
  // The groups take 4, 2, 2, 2 and 6 bytes in the order given, without swapping, and the digits
  // are lower case.
  EXPECT_EQ(uuidToString(bytes), "00112233-4455-6677-8899-aabbccddeeff");
  // A wrong length, one short, one over or none at all, gives empty text and not a partial one.
  EXPECT_EQ(uuidToString(std::vector<uint8_t>(15, 1)), "");
  EXPECT_EQ(uuidToString(std::vector<uint8_t>(17, 1)), "");
  EXPECT_EQ(uuidToString({}), "");
}

}  // namespace qdnutilsStringsTest
}  // namespace
