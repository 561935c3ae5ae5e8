// Unique identifiers of art through their public handles, and art kept in
// dictionaries and arrays as references to identifiers: found again, named,
// gone with disposed art, and every host reference given back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qdnDocumentFixture.h"
#include "qdncoreArt.h"
#include "qdncoreHostContainers.h"
#include "qdncoreUID.h"
#include "vhArt.h"
#include "vhContainers.h"
#include "vhDocument.h"
#include "vhReport.h"
#include "vhUIDs.h"

namespace {
namespace qdncoreUIDTest {

using qdn::core::Art;
using qdn::core::UID;
using qdn::core::ai::Array;
using qdn::core::ai::Dictionary;
using qdn::core::ai::Entry;

// The escapes in Logo's identifier are hexadecimal character codes: _x2F_ reads as a slash and
// _x31_ as the digit 1, which gives the name logo/mark1. Plain has no identifier here, so its name
// is expected to be empty. Logo's dictionary has one entry that refers to art, one number and one
// entry given only by its type.
constexpr const char* kDocument = R"({
  "name": "Ids",
  "layers": [ { "name": "Layer 1", "art": [
    { "type": "path", "name": "Logo", "uid": "logo_x2F_mark_x31_", "bounds": [0, 0, 10, 10],
      "dictionary": { "partner": { "art": "Plain" }, "count": 3, "other": { "entryType": 17 } } },
    { "type": "path", "name": "Plain", "bounds": [20, 0, 10, 10] },
    { "type": "path", "name": "Named", "uid": "Card", "bounds": [40, 0, 10, 10] } ] } ] })";

class UIDTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kDocument);
    // The counts are taken after the document is open, so whatever loading it holds belongs to the
    // baseline and only what a test adds shows up as a difference.
    uidsAtStart = vhost::UIDs::instance().referencesHeld();
    uidrefsAtStart = vhost::UIDs::instance().uidrefReferencesHeld();
    entriesAtStart = vhost::Containers::instance().liveEntries();
  }
  void TearDown() override {
    // This runs after the test body and before the base class tears down, so every identifier
    // handle must be gone by then. Keep handles local to the test; one stored as a fixture member
    // would still be alive here and fail the check.
    EXPECT_TRUE(qdn::aip::pluginGlobals()->uids.empty()) << "identifier wrappers left behind";
    DocumentFixture::TearDown();
  }

  // The art handle is a temporary that ends with the statement, so the identifier returned has to
  // stand on its own. The caller owns it through the unique pointer.
  static std::unique_ptr<UID> uidOf(const std::string& name) {
    return std::unique_ptr<UID>(Art(handle(name)).uid());
  }
  static std::unique_ptr<Dictionary> dictionaryOf(const std::string& name) {
    return std::unique_ptr<Dictionary>(Art(handle(name)).dictionary());
  }
  // Exact equality catches both directions: a reference kept too long leaves a count above the
  // baseline, and one released twice leaves it below.
  void expectReferencesBack() {
    EXPECT_EQ(vhost::UIDs::instance().referencesHeld(), uidsAtStart);
    EXPECT_EQ(vhost::UIDs::instance().uidrefReferencesHeld(), uidrefsAtStart);
    EXPECT_EQ(vhost::Containers::instance().liveEntries(), entriesAtStart);
  }

  vhost::Document* document = nullptr;
  int uidsAtStart = 0;
  int uidrefsAtStart = 0;
  size_t entriesAtStart = 0;
};

TEST_F(UIDTest, TheIdentifiersOfOneArtAreEqualAndNamedByTheHost) {
  auto first = uidOf("Named");
  auto second = uidOf("Named");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(*first == *second);
  EXPECT_TRUE(*first != *uidOf("Plain"));
  struct Row {
    const char* art;
    const char* name;
  };
  for (const Row& row : {Row{"Named", "Card"}, Row{"Plain", ""}, Row{"Logo", "logo/mark1"}})
    EXPECT_EQ(uidOf(row.art)->name(), row.name) << row.art;
  EXPECT_EQ(Art().uid(), nullptr);
  UID empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.art(), nullptr);
  EXPECT_TRUE(empty == UID());
  UID copy(*first);
  empty = copy;
  EXPECT_TRUE(empty == *second);
  // Both original handles go while the two made from them by copy and assignment still live. Those
  // release at the end of the scope, and TearDown then expects no wrapper to be left.
  first.reset();
  second.reset();
}

TEST_F(UIDTest, AnIdentifierFindsItsArtUntilTheArtIsDisposed) {
  auto uid = uidOf("Named");
  std::unique_ptr<Art> art(uid->art());
  ASSERT_NE(art, nullptr);
  EXPECT_TRUE(*art == Art(handle("Named")));
  // The art is disposed through another handle, while one to the same art is still held.
  // Afterwards the identifier no longer finds art but still answers its name.
  Art(handle("Named")).dispose();
  EXPECT_EQ(uid->art(), nullptr);
  EXPECT_EQ(uid->name(), "Card");
}

TEST_F(UIDTest, ArtAndIdentifiersRoundTripThroughADictionaryAndAnArray) {
  auto d = dictionaryOf("Logo");
  Array array = Array().clone();
  // The array goes into the dictionary before it has elements and is filled afterwards through the
  // same handle.
  ASSERT_TRUE(d->setArray("list", array));
  const Art named(handle("Named"));
  auto uid = uidOf("Plain");
  ASSERT_TRUE(d->setArt("friend", named));
  ASSERT_TRUE(d->setUID("id", *uid));
  ASSERT_TRUE(array.setArt(0, named));
  ASSERT_TRUE(array.setUID(1, *uid));
  Art fromDictionary;
  Art fromArray;
  UID idFromDictionary;
  UID idFromArray;
  ASSERT_TRUE(d->getArt("friend", fromDictionary));
  ASSERT_TRUE(array.getArt(0, fromArray));
  ASSERT_TRUE(d->getUID("id", idFromDictionary));
  ASSERT_TRUE(array.getUID(1, idFromArray));
  EXPECT_TRUE(fromDictionary == named);
  EXPECT_TRUE(fromArray == named);
  EXPECT_TRUE(idFromDictionary == *uid);
  EXPECT_TRUE(idFromArray == *uid);
  Art partner;
  ASSERT_TRUE(d->getArt("partner", partner));  // stored by the document file
  EXPECT_TRUE(partner == Art(handle("Plain")));
  // A key or index of another kind answers false and leaves the out value.
  Art kept(handle("Plain"));
  // Both out values start out naming Plain, so a failed read that cleared or replaced them would
  // be noticed.
  UID keptId(*uid);
  EXPECT_FALSE(d->getArt("count", kept));
  EXPECT_FALSE(d->getUID("count", keptId));
  EXPECT_FALSE(d->getArt("-hidden", kept));
  EXPECT_TRUE(kept == Art(handle("Plain")));
  EXPECT_TRUE(keptId == *uid);
  // Empty handles are refused by the setters of the dictionary and of the array, which answer
  // false.
  EXPECT_FALSE(d->setArt("x", Art()));
  EXPECT_FALSE(d->setUID("x", UID()));
  EXPECT_FALSE(array.setArt(2, Art()));
  // The dump shows the art a value refers to.
  bool found = false;
  for (const std::string& line : vhost::detailLines(*document))
    if (line.rfind("dictionary: Logo ", 0) == 0 && line.find(R"("friend":{"art":"Named"})") != std::string::npos)
      found = true;
  EXPECT_TRUE(found);
}

// Both entries report the same type, so the type alone does not tell whether an entry can be read.
// The one that refers to Plain converts to an identifier and to art; the other refuses both and
// leaves the out values empty.
TEST_F(UIDTest, OnlyReferencesToIdentifiersReadAsIdentifiersAndArt) {
  auto d = dictionaryOf("Logo");
  Entry identifier;
  Entry reference;
  ASSERT_TRUE(d->getEntry("other", identifier));
  ASSERT_TRUE(d->getEntry("partner", reference));
  EXPECT_EQ(identifier.type(), qdn::core::ai::EntryTypeUID);
  EXPECT_EQ(reference.type(), qdn::core::ai::EntryTypeUID);
  UID uid;
  Art art;
  EXPECT_FALSE(identifier.asUID(uid));
  EXPECT_FALSE(identifier.asArt(art));
  EXPECT_TRUE(uid.isEmpty());
  ASSERT_TRUE(reference.asUID(uid));
  ASSERT_TRUE(reference.asArt(art));
  EXPECT_TRUE(art == Art(handle("Plain")));
  EXPECT_TRUE(uid == *uidOf("Plain"));
}

TEST_F(UIDTest, EveryIdentifierAndEntryReferenceIsGivenBack) {
  {
    // The inner block destroys the dictionary, array and other handles before the counts are
    // compared; without it they would still hold references at the check.
    auto d = dictionaryOf("Logo");
    Array array = Array().clone();
    // Each round writes the same keys and the same index again, so from the second round on a
    // stored value is replaced, and a reference lost in replacing would add up.
    for (int round = 0; round < 3; ++round) {
      auto uid = uidOf("Named");
      ASSERT_TRUE(d->setUID("id", *uid));
      ASSERT_TRUE(d->setArt("friend", Art(handle("Plain"))));
      ASSERT_TRUE(array.setArt(0, Art(handle("Named"))));
      UID back;
      Art art;
      ASSERT_TRUE(d->getUID("id", back));
      ASSERT_TRUE(d->getArt("friend", art));
      // The same handle receives art three times in a round, so reads into a handle that already
      // names art are covered as well.
      ASSERT_TRUE(array.getArt(0, art));
      Entry entry;
      ASSERT_TRUE(d->getEntry("partner", entry));
      ASSERT_TRUE(entry.asArt(art));
      std::unique_ptr<Art> carried(uid->art());
    }
  }
  expectReferencesBack();
}

}  // namespace qdncoreUIDTest
}  // namespace
