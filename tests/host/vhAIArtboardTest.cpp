// "AI Artboard Suite" of the simulated host.

#include <AIArtboard.h>
#include <AIDocument.h>

#include "vhArtboards.h"
#include "vhDocumentFixture.h"
#include "vhUnicodeStrings.h"

namespace {

using vhtest::DocumentTest;

// Fixture for the artboard calls, which go through the suite's function table. A test opens a
// document from JSON, takes a list with GetArtboardList, makes an empty properties object with
// Init and ties it to one place of the list with GetArtboardProperties. From then on the getters
// and setters work on the document's own artboard, which the tests check through d->artboards().
// Lists and properties objects are both counted by the host until given back with
// ReleaseArtboardList and Dispose.
class ArtboardSuiteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    artboards = acquire<AIArtboardSuite>(kAIArtboardSuite, kAIArtboardSuiteVersion);
    // A fatal failure here keeps the test body from running, so no test calls through a null
    // suite.
    ASSERT_NE(artboards, nullptr);
  }
  const AIArtboardSuite* artboards = nullptr;
};

TEST_F(ArtboardSuiteTest, AListCountsTheArtboardsAndKnowsTheActiveOne) {
  vhost::Document* d = open(R"({"name": "D", "layers": [{"name": "L"}], "artboards": [
    {"name": "One", "bounds": [0, 0, 100, 100]}, {"name": "Two", "bounds": [200, 0, 100, 100]}]})");
  // The second artboard is made active, so the index expected below is 1 and not the first place.
  d->setActiveArtboard(1);
  AIArtboardListRef list = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  ASInt32 count = 0;
  // Starts at -1, which is no index, so a call that reports success without writing shows up.
  ASInt32 active = -1;
  EXPECT_EQ(artboards->GetCount(list, &count), kSPNoError);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(artboards->GetActive(list, &active), kSPNoError);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(d->artboardListsOutstanding(), 1u);
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kSPNoError);
  EXPECT_EQ(d->artboardListsOutstanding(), 0u);
  // A list given back, or of a closed document, is refused.
  EXPECT_EQ(artboards->GetCount(list, &count), kSPBadParameterError);
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kSPBadParameterError);
  // This list is still out when its document closes, so the refusal below comes from the close and
  // not from a release.
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  documents.close(d);
  EXPECT_EQ(artboards->GetActive(list, &active), kSPBadParameterError);
}

// Two artboards; "Two" has its ruler origin moved.
const char* const kTwoArtboards = R"({"name": "D", "layers": [{"name": "L"}], "artboards": [
    {"name": "One", "bounds": [0, 0, 100, 50]}, {"name": "Two", "bounds": [200, 10, 100, 100]}]})";

// Init gives an object tied to nothing. Once filled from index 1, it reads and writes "Two" in
// place, with no separate step to store the changes.
TEST_F(ArtboardSuiteTest, APropertiesObjectReadsAndChangesItsArtboard) {
  vhost::Document* d = open(kTwoArtboards);
  AIArtboardListRef list = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  AIArtboardPropertiesRef properties = nullptr;
  ASSERT_EQ(artboards->Init(&properties), kSPNoError);
  ASSERT_NE(properties, nullptr);
  AIRealRect bounds{};
  // An empty object stands for no artboard.
  EXPECT_EQ(artboards->GetPosition(properties, &bounds), kSPBadParameterError);
  ASSERT_EQ(artboards->GetArtboardProperties(list, 1, properties), kSPNoError);

  // The rectangle in host orientation: y up, top above bottom.
  ASSERT_EQ(artboards->GetPosition(properties, &bounds), kSPNoError);
  // The JSON bounds are left, top, width and height with y down. [200, 10, 100, 100] gives right
  // 200 + 100 = 300, top -10 and bottom -(10 + 100) = -110.
  EXPECT_EQ(bounds.left, 200);
  EXPECT_EQ(bounds.top, -10);
  EXPECT_EQ(bounds.right, 300);
  EXPECT_EQ(bounds.bottom, -110);
  // The same conversion backwards: width is 30 - 0 = 30 and height is top minus bottom, 0 - (-40)
  // = 40.
  EXPECT_EQ(artboards->SetPosition(properties, AIRealRect{0, 0, 30, -40}), kSPNoError);
  EXPECT_EQ(d->artboards()[1].bounds.top, 0);
  EXPECT_EQ(d->artboards()[1].bounds.width, 30);
  EXPECT_EQ(d->artboards()[1].bounds.height, 40);

  ai::UnicodeString name;
  ASSERT_EQ(artboards->GetName(properties, name), kSPNoError);
  EXPECT_EQ(vhost::stringText(name), "Two");
  // A character outside ASCII shows that the text survives the way into the host string and back
  // to the document.
  vhost::assignString(name, "Zwei â");
  EXPECT_EQ(artboards->SetName(properties, name), kSPNoError);
  EXPECT_EQ(d->artboards()[1].name, "Zwei â");

  // The ruler origin is kept as it is given.
  EXPECT_EQ(artboards->SetRulerOrigin(properties, AIRealPoint{5, 7}), kSPNoError);
  AIRealPoint origin{};
  ASSERT_EQ(artboards->GetRulerOrigin(properties, &origin), kSPNoError);
  EXPECT_EQ(origin.h, 5);
  EXPECT_EQ(origin.v, 7);

  // Starts at 1, so the 0 expected next must have been written by the call.
  ASBoolean flag = 1;
  EXPECT_EQ(artboards->GetFlagA(properties, &flag), kSPNoError);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(artboards->SetFlagB(properties, 1), kSPNoError);
  EXPECT_EQ(artboards->GetFlagB(properties, &flag), kSPNoError);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(d->artboards()[1].flagB);
  // The first artboard keeps its flag, which shows that the write went to index 1 alone.
  EXPECT_FALSE(d->artboards()[0].flagB);
  EXPECT_TRUE(d->changed());

  // This count is static, kept for the class and not per document as the count of lists is.
  EXPECT_EQ(vhost::ArtboardProperties::outstanding(), 1u);
  EXPECT_EQ(artboards->Dispose(properties), kSPNoError);
  // A second Dispose is refused and must not lower the count again.
  EXPECT_EQ(artboards->Dispose(properties), kSPBadParameterError);
  EXPECT_EQ(vhost::ArtboardProperties::outstanding(), 0u);
  EXPECT_EQ(artboards->ReleaseArtboardList(list), kSPNoError);
}

TEST_F(ArtboardSuiteTest, AnIndexOutsideTheListFillsNothing) {
  open(kTwoArtboards);
  AIArtboardListRef list = nullptr;
  AIArtboardPropertiesRef properties = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  ASSERT_EQ(artboards->Init(&properties), kSPNoError);
  // With two artboards the valid indexes are 0 and 1; -1 and 2 are the nearest ones outside on
  // either side.
  for (ASInt32 index : {-1, 2}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(artboards->GetArtboardProperties(list, index, properties), kSPBadParameterError);
    EXPECT_EQ(artboards->Delete(list, index), kSPBadParameterError);
  }
  artboards->Dispose(properties);
  artboards->ReleaseArtboardList(list);
}

// Starts from One, Two, Three with Three active at index 2. Deleting index 0 leaves Two, Three
// with index 1 active; deleting index 1 leaves Two alone, which cannot be deleted.
TEST_F(ArtboardSuiteTest, DeletingMovesTheLaterArtboardsUpAndKeepsOne) {
  vhost::Document* d = open(kTwoArtboards);
  vhost::addArtboard(*d, vhost::Artboard{"Three", vhost::Box{400, 0, 10, 10}});
  d->setActiveArtboard(2);
  AIArtboardListRef list = nullptr;
  ASSERT_EQ(artboards->GetArtboardList(&list), kSPNoError);
  AIArtboardPropertiesRef properties = nullptr;
  ASSERT_EQ(artboards->Init(&properties), kSPNoError);
  // Tied to place 2, not to the artboard "Three": after the first deletion Three lives on at index
  // 1, yet this object is refused.
  ASSERT_EQ(artboards->GetArtboardProperties(list, 2, properties), kSPNoError);

  EXPECT_EQ(artboards->Delete(list, 0), kSPNoError);
  ASInt32 count = 0;
  ASInt32 active = -1;
  // The list was taken before the deletion and still gives the new count, so it follows the
  // document and is no snapshot.
  artboards->GetCount(list, &count);
  artboards->GetActive(list, &active);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(d->artboards()[0].name, "Two");
  // The active artboard moved up with the others.
  EXPECT_EQ(active, 1);
  // An object of a place that no longer exists stands for nothing.
  AIRealRect bounds{};
  EXPECT_EQ(artboards->GetPosition(properties, &bounds), kSPBadParameterError);

  // This removes the active artboard at the last place, so the active index has to fall from 1 to
  // 0.
  EXPECT_EQ(artboards->Delete(list, 1), kSPNoError);
  EXPECT_EQ(artboards->Delete(list, 0), kSPBadParameterError);  // the only one left
  EXPECT_EQ(d->artboards().size(), 1u);
  EXPECT_EQ(d->activeArtboard(), 0);
  artboards->Dispose(properties);
  artboards->ReleaseArtboardList(list);
}

// What the host's user does to the artboards.
TEST_F(ArtboardSuiteTest, AddingAndDeletingKeepTheActiveArtboard) {
  struct Case {
    const char* name;
    int active;     // before
    bool add;       // add at `index`, else delete it
    int index;
    int expected;   // the active index after
  };
  // Each row starts from two artboards. An insertion at or before the active index shifts it, 1 to
  // 2; index 5 is past the end and leaves it alone. Deleting the active artboard at 0 keeps index
  // 0, now the next artboard, while deleting the active one at 1 falls back to 0, the last place
  // left.
  const Case cases[] = {
      {"add before the active one", 1, true, 0, 2},
      {"add after the active one", 0, true, 5, 0},
      {"delete before the active one", 1, false, 0, 0},
      {"delete the active one", 0, false, 0, 0},
      {"delete the active last one", 1, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh document per row, as the row before has changed the number of artboards.
    vhost::Document* d = open(kTwoArtboards);
    d->setActiveArtboard(c.active);
    if (c.add)
      vhost::addArtboard(*d, vhost::Artboard{"New", vhost::Box{}}, c.index);
    else
      EXPECT_TRUE(vhost::deleteArtboard(*d, c.index));
    EXPECT_EQ(d->activeArtboard(), c.expected);
    documents.close(d);
  }
}

TEST_F(ArtboardSuiteTest, NeedsADocument) {
  AIArtboardListRef list = nullptr;
  EXPECT_EQ(artboards->GetArtboardList(&list), kNoDocumentErr);
  EXPECT_EQ(list, nullptr);
  // No document is open here either, yet the answer is the parameter error: the null pointer is
  // checked before the document.
  EXPECT_EQ(artboards->GetArtboardList(nullptr), kSPBadParameterError);
}

}  // namespace
