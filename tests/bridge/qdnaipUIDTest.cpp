// UIDs of art: interned wrappers of the host's UID references, the document
// pin around their host calls, finding the art again, and UID names with
// their escapes decoded.

#include "qdnaipUID.h"

#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestPlugin.h"
#include "qdnaipArt.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuites.h"
#include "vhArt.h"
#include "vhDocuments.h"
#include "vhUIDs.h"

namespace {
namespace qdnaipUIDTest {

using namespace qdn;

const char kDocument[] = R"({"name": "D", "layers": [{"name": "L", "art": [
  {"type": "path", "name": "A", "bounds": [0, 0, 10, 10]},
  {"type": "path", "name": "B", "bounds": [20, 0, 10, 10]}]}]})";

class UIDTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    aip::pluginGlobals();  // decoding needs the registry
    document = qdntest::openDocument(kDocument);
    ASSERT_NE(document, nullptr);
    a = document->findArt("A")->handle();
    b = document->findArt("B")->handle();
  }
  vhost::UIDs& uids() { return vhost::UIDs::instance(); }
  aip::PluginGlobals& globals() { return *aip::pluginGlobals(); }
  // The pin is empty: count 0 and no document.
  void expectNoPin() {
    EXPECT_EQ(globals().pinCount, 0);
    EXPECT_EQ(globals().pinnedDocument, nullptr);
  }

  vhost::Document* document = nullptr;
  AIArtHandle a = nullptr;
  AIArtHandle b = nullptr;
};

TEST_F(UIDTest, OneWrapperPerUIDWithTheSecondHostReferenceGivenBack) {
  aip::UID* first = aip::uidForArt(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->refCount(), 1);
  EXPECT_EQ(uids().references(first->handle()), 1);
  aip::UID* second = aip::uidForArt(a);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->refCount(), 2);
  EXPECT_EQ(uids().references(first->handle()), 1);  // the second went back at once
  EXPECT_EQ(host().callCount(kAIUIDSuite, kAIUIDSuiteVersion, 1), 1u);
  aip::UID* other = aip::uidForArt(b);
  EXPECT_NE(other, first);
  expectNoPin();

  first->release();
  EXPECT_EQ(uids().references(first->handle()), 1);
  first->release();
  other->release();
  EXPECT_EQ(uids().referencesHeld(), 0);
  EXPECT_TRUE(globals().uids.empty());
  expectNoPin();
}

TEST_F(UIDTest, WithoutADocumentNothingIsAnsweredAndNothingStaysPinned) {
  aip::UID* uid = aip::uidForArt(a);
  ASSERT_NE(uid, nullptr);
  const AIUIDRef handle = uid->handle();
  vhost::Documents::instance().close(document);
  EXPECT_EQ(aip::uidForArt(a), nullptr);
  EXPECT_EQ(aip::uidForRef(handle), nullptr);
  EXPECT_EQ(uid->ref(), nullptr);
  EXPECT_EQ(uid->artHandle(), nullptr);
  EXPECT_EQ(uid->art(), nullptr);
  expectNoPin();
  // The last release without a document takes the entry out and calls no
  // host; a later uidForRef of the same reference makes a new wrapper.
  host().clearLog();
  uid->release();
  EXPECT_TRUE(globals().uids.empty());
  EXPECT_FALSE(host().wasCalled(kAIUIDSuite, kAIUIDSuiteVersion, 1));
  EXPECT_EQ(uids().referencesHeld(), 0);  // the document took them
  ASSERT_NE(qdntest::openDocument(kDocument), nullptr);
  aip::UID* fresh = aip::uidForRef(handle);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->refCount(), 1);
  EXPECT_EQ(globals().uids.size(), 1u);
  // The host no longer knows the reference, and refuses it: no "no art".
  EXPECT_THROW(fresh->art(), ai::Error);
  fresh->release();
  EXPECT_TRUE(globals().uids.empty());
  expectNoPin();
}

TEST_F(UIDTest, TheArtIsFoundAgainUntilItIsDisposed) {
  aip::UID* uid = aip::uidForArt(a);
  ASSERT_NE(uid, nullptr);
  EXPECT_EQ(uid->artHandle(), a);  // a nested pin: artHandle takes ref
  expectNoPin();
  std::unique_ptr<aip::Art> art(uid->art());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->artHandle(), a);

  // A UIDREF given back by its caller leaves the counts where they were.
  const int before = uids().uidrefReferencesHeld();
  AIUIDREFRef uidref = uid->ref();
  ASSERT_NE(uidref, nullptr);
  EXPECT_EQ(uids().uidrefReferencesHeld(), before + 1);
  aip::UID* again = aip::uidFromUIDRef(uidref);
  EXPECT_EQ(again, uid);
  again->release();
  aip::sAIUIDREF->Release(uidref);
  EXPECT_EQ(uids().uidrefReferencesHeld(), before);
  EXPECT_EQ(uids().references(uid->handle()), 1);

  document->findArt("A")->detach();  // disposed
  EXPECT_EQ(uid->artHandle(), nullptr);
  EXPECT_EQ(uid->art(), nullptr);
  EXPECT_EQ(uids().uidrefReferencesHeld(), before);
  uid->release();
  EXPECT_EQ(uids().referencesHeld(), 0);
  expectNoPin();
}

TEST_F(UIDTest, NamesAreReadThroughTheHostWithTheirEscapesDecoded) {
  aip::UID* uid = aip::uidForArt(a);
  ASSERT_NE(uid, nullptr);
  EXPECT_EQ(uid->name(), "");
  uids().setName(uid->handle(), "A_x2013_B");
  EXPECT_EQ(uid->name(), "A\u2013B");
  // A name the host refuses is raised: never read as no name.
  host().failFunction(kAIUIDSuite, kAIUIDSuiteVersion, 4, qdntest::kRefused);
  EXPECT_THROW(uid->name(), ai::Error);
  host().clearFailures();
  uid->release();
}

// A null answer is no identifier or no art; a refusal (of the document, the
// identifier, the reference or the art) is raised, so that a caller tells
// art that is gone from a host that would not say.
TEST_F(UIDTest, NullAnswersGiveNullAndRefusalsAreRaised) {
  host().answerNull(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 0, 1);
  EXPECT_EQ(aip::uidForArt(a), nullptr);
  aip::UID* uid = aip::uidForArt(a);
  ASSERT_NE(uid, nullptr);
  host().answerNull(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 4, 1);
  EXPECT_EQ(uid->artHandle(), nullptr);
  struct Refusal {
    const char* what;
    const char* suite;
    int version, function;
  };
  const Refusal document{"the document", kAIDocumentSuite, kAIDocumentSuiteVersion, 20};
  const Refusal refusals[] = {
      document,
      {"the reference", kAIUIDSuite, kAIUIDSuiteVersion, 6},
      {"the art", kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 4},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    host().failFunction(refusal.suite, refusal.version, refusal.function, qdntest::kRefused, 1);
    try {
      std::unique_ptr<aip::Art> art(uid->art());
      ADD_FAILURE() << "a refusal read as " << (art ? "art" : "no art");
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), qdntest::kRefused);
    }
    EXPECT_EQ(uids().uidrefReferencesHeld(), 0);  // the UIDREF went back all the same
    expectNoPin();
    const std::unique_ptr<aip::Art> art(uid->art());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->artHandle(), a);
  }
  // Art::uid and uidForArt: the document or the identifier refused.
  const aip::Art wrapper(a);
  for (const Refusal& refusal : {document, Refusal{"the identifier", kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 0}}) {
    SCOPED_TRACE(refusal.what);
    host().failFunction(refusal.suite, refusal.version, refusal.function, qdntest::kRefused, 1);
    EXPECT_THROW(wrapper.uid(), ai::Error);
    expectNoPin();
  }
  host().failFunction(kAIDocumentSuite, kAIDocumentSuiteVersion, 20, qdntest::kRefused, 1);
  EXPECT_THROW(uid->ref(), ai::Error) << "a refused document is no reference";
  expectNoPin();
  uid->release();
  EXPECT_EQ(uids().referencesHeld(), 0);
}

// --- Name escapes ---------------------------------------------------------------

// The characters whose escapes are decoded, written out from their ranges.
std::vector<char32_t> escapedCharacters() {
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x21, 0x2F},     {0x3B, 0x40},     {0x5B, 0x5E},     {0x60, 0x60},     {0x7B, 0x7E},
      {0xA1, 0xAC},     {0xAE, 0xBF},     {0xD7, 0xD7},     {0xF7, 0xF7},     {0x2C6, 0x2C7},
      {0x2D8, 0x2DD},   {0x2013, 0x2014}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022},
      {0x2026, 0x2026}, {0x2030, 0x2030}, {0x2039, 0x203A}, {0x2044, 0x2044}, {0x20AC, 0x20AC},
      {0x2122, 0x2122}, {0x2202, 0x2202}, {0x2206, 0x2206}, {0x220F, 0x220F}, {0x2211, 0x2211},
      {0x221A, 0x221A}, {0x221E, 0x221E}, {0x222B, 0x222B}, {0x2248, 0x2248}, {0x2260, 0x2260},
      {0x2264, 0x2265}, {0x25CA, 0x25CA}, {0xF8FF, 0xF8FF}, {0xFB01, 0xFB02},
  };
  std::vector<char32_t> characters;
  for (const auto& [first, last] : ranges)
    for (char32_t c = first; c <= last; ++c) characters.push_back(c);
  return characters;
}

std::string utf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

TEST_F(UIDTest, TheEscapeOfEachOfTheCharactersDecodesToIt) {
  const std::vector<char32_t> characters = escapedCharacters();
  EXPECT_EQ(characters.size(), 103u);
  for (char32_t c : characters) {
    char escape[16];
    std::snprintf(escape, sizeof escape, "_x%X_", static_cast<unsigned>(c));
    SCOPED_TRACE(escape);
    EXPECT_EQ(aip::decodeNameEscapes(std::string("a") + escape + "b"), "a" + utf8(c) + "b");
  }
  EXPECT_EQ(globals().nameEscapes->size(), 103u);
}

TEST(UIDNames, NothingIsDecodedWithoutARegistry) { EXPECT_EQ(aip::decodeNameEscapes("Logo_x2122_"), ""); }

TEST_F(UIDTest, NamesDecodeOnlyTheirOwnEscapes) {
  struct Row {
    const char* name;
    std::string text;
    std::string decoded;
  };
  const Row rows[] = {
      {"trade mark", "Logo_x2122_", "Logo\u2122"},
      {"colon stays", "a_x3A_b", "a_x3A_b"},
      {"space stays", "a_x20_b", "a_x20_b"},
      {"lower-case hex stays", "_x2a_", "_x2a_"},
      {"digit escape first", "_x5F_x33_", "_x5F3"},
      {"digits", "_x30__x31__x32__x33__x34__x35__x36__x37__x38__x39_", "0123456789"},
      {"underscore", "a_x5F_b", "a_b"},
      {"letters stay", "_x41_", "_x41_"},
      {"plain", "Layer 1", "Layer 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(aip::decodeNameEscapes(row.text), row.decoded);
  }
}

}  // namespace qdnaipUIDTest
}  // namespace
