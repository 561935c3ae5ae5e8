// Text to and from the host's Unicode strings, through the simulated host's
// "AI Unicode String Suite".

#include "qdnaipStrings.h"

#include <gtest/gtest.h>

#include <string>

#include "qdnTestHost.h"
#include "qdnaipSuites.h"
#include "vhUnicodeStrings.h"

namespace {
namespace qdnaipStringsTest {

using namespace std::string_literals;

// Converts tables of text between UTF-8, UTF-16 and UTF-32 and compares both directions with the
// expected result. The helpers share one suite pointer, which is null when a test starts and is
// filled by the first conversion that needs the host. Later tests make single suite functions
// fail, or withdraw the suite, and expect ai::Error. The fixture compares the number of live host
// strings before and after each test, so a string leaked on an error path fails the test too.
const std::string kReplacement = "\xEF\xBF\xBD";

class StringsTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    // Taken after the base set-up, so strings that already exist then are not taken for leaks.
    strings = vhost::liveStrings();
  }
  void TearDown() override {
    // Checked before the base tears the host down; the test body's own strings are gone by now.
    EXPECT_EQ(vhost::liveStrings(), strings) << "host strings left behind";
    TestHost::TearDown();
  }

  size_t acquisitions() const {
    size_t n = 0;
    for (const auto& call : vhost::Host::instance().basicCalls())
      if (call.function == 0 && call.suite == kAIUnicodeStringSuite) ++n;
    return n;
  }

  size_t strings = 0;
};

TEST_F(StringsTest, Utf8ThroughAHostString) {
  struct Row {
    const char* name;
    std::string text;
    std::string back;
  };
  // `back` differs from `text` in the last two rows. The s suffix keeps the bytes after the NUL in
  // the input, so it is the conversion that cuts them. The stray \xFF gives one replacement, and
  // the cut-off pair \xE2\x82 gives one more, not two.
  const Row rows[] = {
      {"empty", "", ""},
      {"ascii", "Object Utilities", "Object Utilities"},
      {"accents", "Pr\xC3\xA9" "f\xC3\xA9rences", "Pr\xC3\xA9" "f\xC3\xA9rences"},
      {"surrogate pair", "\xF0\x9F\x93\x90 frame", "\xF0\x9F\x93\x90 frame"},
      {"NUL ends the text", "kept\0dropped"s, "kept"},
      {"invalid bytes", "a\xFF\xE2\x82", "a" + kReplacement + kReplacement},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ai::UnicodeString host = qdn::aip::toUnicodeString(r.text);
    EXPECT_NE(host.getImpl(), nullptr);
    // Read on the host's side first, so a fault in making the string shows apart from one in
    // reading it back.
    EXPECT_EQ(vhost::stringText(host), r.back);
    EXPECT_EQ(qdn::aip::fromUnicodeString(host), r.back);
  }
}

TEST_F(StringsTest, WideTextThroughAHostString) {
  struct Row {
    const char* name;
    std::string utf8;
    std::u16string wide;
  };
  const Row rows[] = {
      {"empty", "", u""},
      {"ascii", "Vorlane...", u"Vorlane..."},
      {"surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"euro", "\xE2\x82\xAC 5", u"\u20AC 5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(qdn::aip::toWideString(r.utf8), r.wide);
    EXPECT_EQ(qdn::aip::fromWideString(r.wide), r.utf8);
  }
  EXPECT_EQ(qdn::aip::toWideString("ab\0cd"s), u"ab");
  EXPECT_EQ(qdn::aip::fromWideString(u"ab\0cd"s), "ab");
  // A low surrogate with no high one before it becomes a replacement, and the text after it is
  // kept.
  EXPECT_EQ(qdn::aip::fromWideString(u"\xDC00x"), kReplacement + "x");
}

TEST_F(StringsTest, CodePointsKeepEveryByte) {
  EXPECT_EQ(qdn::core::utf8ToUtf32(""), U"");
  // Unlike the wide helpers, these do not stop at a NUL: all three code points come through.
  EXPECT_EQ(qdn::core::utf8ToUtf32("a\0b"s), U"a\0b"s);
  // Seven bytes, in sequences of 2, 4 and 1, give three code points.
  EXPECT_EQ(qdn::core::utf8ToUtf32("\xC3\xA4\xF0\x9F\x98\x80z"), U"\u00E4\U0001F600z");
  EXPECT_EQ(qdn::core::utf8ToUtf32("\xFFq"), U"\uFFFDq");
  EXPECT_EQ(qdn::core::utf32ToUtf8(U""), "");
  EXPECT_EQ(qdn::core::utf32ToUtf8(U"\u00E4\U0001F600z"), "\xC3\xA4\xF0\x9F\x98\x80z");
  EXPECT_EQ(qdn::core::utf32ToUtf8(U"a\0b"s), "a\0b"s);
  // Code points and bytes agree both ways.
  const std::string text = "Text frame \xE2\x80\x9C" "42\xE2\x80\x9D \xF0\x9D\x84\x9E";
  EXPECT_EQ(qdn::core::utf32ToUtf8(qdn::core::utf8ToUtf32(text)), text);
}

TEST_F(StringsTest, TheSuiteIsAcquiredOnceOnFirstUse) {
  EXPECT_EQ(qdn::aip::sAIUnicodeString, nullptr);
  EXPECT_EQ(acquisitions(), 0u);
  qdn::aip::fromUnicodeString(qdn::aip::toUnicodeString("first"));
  EXPECT_NE(qdn::aip::sAIUnicodeString, nullptr);
  EXPECT_EQ(acquisitions(), 1u);
  qdn::aip::toWideString("second");
  qdn::aip::fromWideString(u"third");
  qdn::core::utf32ToUtf8(qdn::core::utf8ToUtf32("fourth"));
  // The wide and the UTF-32 helpers find the pointer already filled, so the count stays at 1.
  EXPECT_EQ(acquisitions(), 1u);
  EXPECT_EQ(host().acquireCount(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion), 1);
}

TEST_F(StringsTest, HostErrorsRaiseAiErrorWithTheHostsCode) {
  constexpr AIErr kFailure = SPFourCC("FAIL");
  struct Row {
    const char* name;
    int function;
    void (*convert)();
  };
  // Each conversion must reach the function its row refuses. The append row needs two code points,
  // as the first is made by function 2 and only the second is appended. In the read rows a host
  // string already exists when the call fails, and must be released as the error passes.
  const Row rows[] = {
      {"make from UTF-8", 0, [] { qdn::aip::toUnicodeString("x"); }},
      {"make from UTF-16", 1, [] { qdn::aip::fromWideString(u"x"); }},
      {"read UTF-8", 8, [] { qdn::aip::fromWideString(u"x"); }},
      {"read UTF-16", 38, [] { qdn::aip::toWideString("x"); }},
      {"length", 6, [] { qdn::core::utf8ToUtf32("x"); }},
      {"code point", 7, [] { qdn::core::utf8ToUtf32("x"); }},
      {"one code point", 2, [] { qdn::core::utf32ToUtf8(U"x"); }},
      {"append", 5, [] { qdn::core::utf32ToUtf8(U"xy"); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host().failFunction(kAIUnicodeStringSuite, 10, r.function, kFailure);
    try {
      r.convert();
      ADD_FAILURE() << "no error raised";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kFailure);
      EXPECT_EQ(AIErr(error), kFailure);
    }
    // Otherwise this row's refusal would still stand when the next row runs.
    host().clearFailures();
  }
}

TEST_F(StringsTest, AMissingSuiteRaisesAiErrorInsteadOfACallThroughNull) {
  host().withdrawSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  EXPECT_THROW(qdn::aip::toUnicodeString("x"), ai::Error);
  EXPECT_THROW(qdn::aip::fromWideString(u"x"), ai::Error);
  EXPECT_THROW(qdn::core::utf8ToUtf32("x"), ai::Error);
  // A failed acquisition must leave the pointer null, so that a later call tries again; the round
  // trip after restoreSuite depends on it.
  EXPECT_EQ(qdn::aip::sAIUnicodeString, nullptr);
  // An empty string needs no host call.
  EXPECT_EQ(qdn::aip::fromUnicodeString(ai::UnicodeString()), "");
  EXPECT_EQ(qdn::core::utf32ToUtf8(U""), "");
  host().restoreSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  EXPECT_EQ(qdn::aip::fromUnicodeString(qdn::aip::toUnicodeString("back")), "back");
}

TEST_F(StringsTest, CodePointsAboveTheUnicodeRangeAreRefused) {
  try {
    // 0x110000 is one past the last code point, 0x10FFFF. It follows a valid one, so the refusal
    // comes partway through the text.
    qdn::core::utf32ToUtf8(U"a"s + char32_t(0x110000));
    ADD_FAILURE() << "no error raised";
  } catch (const ai::Error& error) {
    EXPECT_EQ(error.code(), kSPBadParameterError);
  }
}

TEST_F(StringsTest, CopiesShareTheHostStringUntilOneChanges) {
  ai::UnicodeString a = qdn::aip::toUnicodeString("ab");
  ai::UnicodeString b = a;
  EXPECT_EQ(b.getImpl(), a.getImpl());
  // One reference each for a and b. Two separate strings would also give 2, which is why the
  // handles are compared as well.
  EXPECT_EQ(vhost::liveStringReferences() - strings, 2u);
  // b must get a string of its own before it changes, or a would read "abc" too.
  b.append(qdn::aip::toUnicodeString("c"));
  EXPECT_NE(b.getImpl(), a.getImpl());
  EXPECT_EQ(qdn::aip::fromUnicodeString(a), "ab");
  EXPECT_EQ(qdn::aip::fromUnicodeString(b), "abc");
  EXPECT_EQ(b.length(), 3u);
  EXPECT_EQ(b.codePointAt(2), AIUTF32Char('c'));
  a = b;
  EXPECT_EQ(a.getImpl(), b.getImpl());
  ai::UnicodeString moved = std::move(a);
  EXPECT_EQ(moved.getImpl(), b.getImpl());
  EXPECT_EQ(ai::UnicodeString(3, 'z').utf16(), u"zzz");
  // Three bytes of UTF-8 but two UTF-16 units.
  EXPECT_EQ(ai::WCHARStr(qdn::aip::toUnicodeString("w\xC3\xA4")).length(), 2u);
  EXPECT_EQ(ai::UnicodeString(u"xy").utf16Length(), 2u);
  EXPECT_TRUE(ai::UnicodeString().empty());
  EXPECT_TRUE(qdn::aip::toUnicodeString("").empty());
}

TEST_F(StringsTest, CoreTextHelpersForwardToTheStringHelpers) {
  EXPECT_EQ(qdn::core::toLower("\xC3\x84" "BC"), "\xC3\x84" "bc");
  // Matches may overlap: "aa" starts at 0, 1 and 2. An empty needle counts as 0.
  EXPECT_EQ(qdn::core::countOccurrences("aaaa", "aa"), 3);
  EXPECT_EQ(qdn::core::countOccurrences("aaaa", ""), 0);
}

}  // namespace qdnaipStringsTest
}  // namespace
