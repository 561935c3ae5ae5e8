// The simulated host's "AI Unicode String Suite" 10, called through its
// table: reference counts, shared strings, encodings and errors.

#include "vhUnicodeStrings.h"

#include <gtest/gtest.h>

#include <string>

#include "vhHost.h"

namespace {
namespace vhUnicodeStringSuiteTest {

using namespace std::string_literals;

// Calls the host's string suite through its raw function table, so the tests handle reference
// counts themselves. SetUp acquires the suite and notes how many host strings are alive; TearDown
// expects the same number, which makes a forgotten Release fail the test that forgot it. In
// between, make() creates a string that the caller must release, and bytes() and length() read one
// back without changing its holders. The live count is checked before the host is reset, while it
// still shows what the test left.
class UnicodeStringSuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.reset();
    const void* table = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIUnicodeStringSuite, 10, &table), kSPNoError);
    suite = static_cast<const AIUnicodeStringSuite*>(table);
    // A baseline instead of zero, so strings that were alive before the test do not count against
    // it.
    strings = vhost::liveStrings();
  }
  void TearDown() override {
    host.basicSuite()->ReleaseSuite(kAIUnicodeStringSuite, 10);
    EXPECT_EQ(vhost::liveStrings(), strings) << "host strings left behind";
    host.reset();
  }

  AIUnicodeStringRef make(const std::string& bytes, AICharacterEncoding encoding = kAIUTF8CharacterEncoding) {
    AIUnicodeStringRef str = nullptr;
    EXPECT_EQ(suite->Initialize(&str, bytes.data(), static_cast<ai_int32>(bytes.size()), encoding), kSPNoError);
    return str;
  }
  // Asks twice: a null buffer of size 0 gets the byte count, then a buffer of that size gets the
  // bytes. The count has no terminator in it, so "abc" comes back as three bytes.
  std::string bytes(AIUnicodeStringRef str, AICharacterEncoding encoding) {
    ai_int32 count = -1;
    EXPECT_EQ(suite->GetBytes(str, encoding, nullptr, 0, &count), kSPNoError);
    std::string out(static_cast<size_t>(count), '\0');
    EXPECT_EQ(suite->GetBytes(str, encoding, &out[0], count, &count), kSPNoError);
    return out;
  }
  ai_int32 length(AIUnicodeStringRef str) {
    ai_int32 n = -1;
    EXPECT_EQ(suite->Length(str, &n), kSPNoError);
    return n;
  }

  vhost::Host& host = vhost::Host::instance();
  const AIUnicodeStringSuite* suite = nullptr;
  size_t strings = 0;
};

TEST_F(UnicodeStringSuiteTest, TextKeepsItsCodePointsInEveryForm) {
  struct Row {
    const char* name;
    std::string utf8;
    ai_int32 codePoints;
    ai_int32 units;
    std::u16string utf16;
  };
  const Row rows[] = {
      {"empty", "", 0, 0, u""},
      {"ascii", "abc", 3, 3, u"abc"},
      {"NUL inside", "a\0b"s, 3, 3, u"a\0b"s},
      {"surrogate pair", "x\xF0\x9F\x98\x80", 2, 3, u"x\xD83D\xDE00"},
      {"two bytes", "\xC3\xA9t\xC3\xA9", 3, 3, u"\u00E9t\u00E9"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AIUnicodeStringRef str = make(r.utf8);
    EXPECT_EQ(length(str), r.codePoints);
    ai_int32 units = -1;
    EXPECT_EQ(suite->UTF16Length(str, &units), kSPNoError);
    EXPECT_EQ(units, r.units);
    // `text` is never freed here and is read before the string's Release, as it points to memory
    // the host keeps.
    const ASUnicode* text = nullptr;
    ASSERT_EQ(suite->GetUTF16(str, &text, &units), kSPNoError);
    EXPECT_EQ(std::u16string(text, units), r.utf16);
    EXPECT_EQ(text[units], u'\0');
    EXPECT_EQ(bytes(str, kAIUTF8CharacterEncoding), r.utf8);
    EXPECT_EQ(suite->Release(str), kSPNoError);
  }
}

TEST_F(UnicodeStringSuiteTest, CodePointsByPosition) {
  // The literal is split because b is a hex digit: written together, \x80b would be read as one
  // escape. The emoji is one code point of two UTF-16 units, so "b" is at position 2, not 3.
  AIUnicodeStringRef str = make("a\xF0\x9F\x98\x80" "b");
  AIUTF32Char c = 0;
  ASSERT_EQ(suite->CodePointAt(str, 1, &c), kSPNoError);
  EXPECT_EQ(c, 0x1F600u);
  ASSERT_EQ(suite->CodePointAt(str, 2, &c), kSPNoError);
  EXPECT_EQ(c, u'b');
  // A value no code point here has, to show that a refused call leaves the output alone.
  c = 7;
  EXPECT_NE(suite->CodePointAt(str, 3, &c), kSPNoError);
  EXPECT_NE(suite->CodePointAt(str, -1, &c), kSPNoError);
  EXPECT_EQ(c, 7u);
  suite->Release(str);
}

TEST_F(UnicodeStringSuiteTest, PlatformCodePageIsWindows1252) {
  // The euro sign has a byte of its own in Windows-1252, 0x80; the Chinese character has none and
  // becomes a question mark.
  AIUnicodeStringRef str = make("Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD");
  EXPECT_EQ(bytes(str, kAIPlatformCharacterEncoding), "Caf\xE9 \x80 ?");
  suite->Release(str);
  str = make("Caf\xE9", kAIPlatformCharacterEncoding);
  EXPECT_EQ(bytes(str, kAIUTF8CharacterEncoding), "Caf\xC3\xA9");
  suite->Release(str);
}

TEST_F(UnicodeStringSuiteTest, LengthMinusOneReadsUpToTheTerminator) {
  AIUnicodeStringRef a = nullptr;
  ASSERT_EQ(suite->Initialize(&a, "ab\0cd", -1, kAIUTF8CharacterEncoding), kSPNoError);
  EXPECT_EQ(bytes(a, kAIUTF8CharacterEncoding), "ab");
  AIUnicodeStringRef b = nullptr;
  ASSERT_EQ(suite->InitializeUTF16(&b, u"xy\0z", -1), kSPNoError);
  EXPECT_EQ(bytes(b, kAIUTF8CharacterEncoding), "xy");
  AIUnicodeStringRef c = nullptr;
  ASSERT_EQ(suite->InitializeUTF16(&c, u"xy\0z", 4), kSPNoError);
  EXPECT_EQ(bytes(c, kAIUTF8CharacterEncoding), "xy\0z"s);
  for (AIUnicodeStringRef s : {a, b, c}) suite->Release(s);
}

TEST_F(UnicodeStringSuiteTest, AppendingToASharedStringLeavesTheOtherHolderAlone) {
  AIUnicodeStringRef str = make("ab");
  AIUnicodeStringRef shared = str;
  ASSERT_EQ(suite->AddRef(shared), kSPNoError);
  AIUnicodeStringRef tail = make("c");
  // Append takes the address of the reference because it may replace it: with two holders `str`
  // moves to a new string and `shared` keeps the old one.
  ASSERT_EQ(suite->Append(&str, tail), kSPNoError);
  EXPECT_NE(str, shared);
  EXPECT_EQ(bytes(str, kAIUTF8CharacterEncoding), "abc");
  EXPECT_EQ(bytes(shared, kAIUTF8CharacterEncoding), "ab");
  // A string with one holder is changed in place.
  AIUnicodeStringRef before = str;
  ASSERT_EQ(suite->Append(&str, tail), kSPNoError);
  EXPECT_EQ(str, before);
  EXPECT_EQ(bytes(str, kAIUTF8CharacterEncoding), "abcc");
  // One Release each is enough. Had Append kept the hold that `str` had on the old string,
  // TearDown would find that string still alive.
  for (AIUnicodeStringRef s : {str, shared, tail}) EXPECT_EQ(suite->Release(s), kSPNoError);
}

TEST_F(UnicodeStringSuiteTest, TheLastReleaseDisposesTheString) {
  AIUnicodeStringRef str = make("x");
  EXPECT_EQ(vhost::liveStrings(), strings + 1);
  ASSERT_EQ(suite->AddRef(str), kSPNoError);
  ASSERT_EQ(suite->Release(str), kSPNoError);
  EXPECT_EQ(vhost::liveStrings(), strings + 1);
  ASSERT_EQ(suite->Release(str), kSPNoError);
  EXPECT_EQ(vhost::liveStrings(), strings);
  // A disposed string is refused, not reached.
  EXPECT_NE(suite->Release(str), kSPNoError);
  EXPECT_NE(suite->AddRef(str), kSPNoError);
}

TEST_F(UnicodeStringSuiteTest, BadArgumentsAreRefused) {
  AIUnicodeStringRef str = nullptr;
  EXPECT_NE(suite->Initialize(&str, "x", 1, 5), kSPNoError);
  EXPECT_NE(suite->Initialize(&str, "x", -2, kAIUTF8CharacterEncoding), kSPNoError);
  EXPECT_NE(suite->Initialize(&str, nullptr, 3, kAIUTF8CharacterEncoding), kSPNoError);
  // Unicode ends at 0x10FFFF, so this is the first value past it.
  EXPECT_NE(suite->InitializeUTF32Char(&str, 0x110000), kSPNoError);
  EXPECT_EQ(str, nullptr);
  str = make("four");
  // One byte less than "four" needs: the call is refused instead of cutting the text, and `count`
  // stays 0.
  char small[3];
  ai_int32 count = 0;
  EXPECT_NE(suite->GetBytes(str, kAIUTF8CharacterEncoding, small, 3, &count), kSPNoError);
  EXPECT_EQ(count, 0);
  ai_int32 n = 0;
  EXPECT_NE(suite->Length(nullptr, &n), kSPNoError);
  suite->Release(str);
}

TEST_F(UnicodeStringSuiteTest, InjectedErrorsAnswerTheChosenCode) {
  constexpr AIErr kFailure = SPFourCC("FAIL");
  // Function 0 is Initialize, and the final 1 limits the failure to one call: the second try
  // succeeds. The failed call is counted too, hence 2 below.
  host.failFunction(kAIUnicodeStringSuite, 10, 0, kFailure, 1);
  AIUnicodeStringRef str = nullptr;
  EXPECT_EQ(suite->Initialize(&str, "x", 1, kAIUTF8CharacterEncoding), kFailure);
  EXPECT_EQ(str, nullptr);
  EXPECT_EQ(suite->Initialize(&str, "x", 1, kAIUTF8CharacterEncoding), kSPNoError);
  EXPECT_EQ(host.callCount(kAIUnicodeStringSuite, 10, 0), 2u);
  suite->Release(str);
}

TEST_F(UnicodeStringSuiteTest, HostSideHelpersFillStringsHandedToSuites) {
  AIUnicodeStringRef str = vhost::makeString("Vorlane \xE2\x80\x93 23");
  EXPECT_EQ(vhost::stringText(str), "Vorlane \xE2\x80\x93 23");
  EXPECT_EQ(vhost::stringText(nullptr), "");
  ai::UnicodeString out;
  // `out` takes over the hold from makeString without adding one, so assignString can dispose of
  // the old string by a single release.
  out.setImpl(str);
  vhost::assignString(out, "replaced");
  EXPECT_NE(out.getImpl(), str);
  EXPECT_EQ(vhost::stringText(out), "replaced");
  // The old string was given back; the new one belongs to `out`.
  EXPECT_EQ(vhost::liveStrings(), strings + 1);
  EXPECT_EQ(suite->Release(out.getImpl()), kSPNoError);
  // Emptied by hand, so that the destructor of `out` does not release the string a second time.
  out.setImpl(nullptr);
}

}  // namespace vhUnicodeStringSuiteTest
}  // namespace
