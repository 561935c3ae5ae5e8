// "AI Art Suite" of the simulated host, called as a plug-in calls it.

#include <AIArt.h>
#include <AILayer.h>

#include "vhDictionary.h"
#include "vhDocumentFixture.h"
#include "vhStory.h"

namespace {

using vhtest::DocumentTest;

// Exercises the art suite on a small document and compares its answers with the host's own
// objects. SetUp opens the document and acquires the suite; the tests then look art up by name,
// call the suite with the handles, and read the result back through the suite, through the list of
// art names in paint order, or from the host's Art, Dictionary and story objects. The default
// document has two layers: Top holds group G (with T1 and P1) and T2, and Bottom holds compound
// path C (with C1 and C2) and T3. A test that closes the documents has to open one again and
// reassign the document member, because layerHandle reads through it.
class ArtSuiteTest : public DocumentTest {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use the suite without
  // checking it again.
  void SetUp() override {
    DocumentTest::SetUp();
    document = open();
    suite = acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
    ASSERT_NE(suite, nullptr);
  }

  // Index 0 is the layer Top and index 1 is Bottom. The index is not checked against the number of
  // layers.
  AILayerHandle layerHandle(size_t index) const { return document->layers()[index]->handle(); }

  vhost::Document* document = nullptr;
  const AIArtSuite* suite = nullptr;
};

TEST_F(ArtSuiteTest, WalksTheArtTree) {
  using Step = SPErr (*)(AIArtHandle, AIArtHandle*);
  struct Row {
    const char* from;
    const char* step;
    // Holds the suite's own function pointer, which lets one loop drive five different functions
    // that share a signature.
    Step function;
    const char* to;
  };
  const Row rows[] = {
      {"T1", "parent", suite->Parent, "G"},
      {"G", "parent", suite->Parent, "(layer Top)"},
      {"G", "first child", suite->FirstChild, "T1"},
      {"G", "last child", suite->LastChild, "P1"},
      {"T1", "next sibling", suite->NextSibling, "P1"},
      {"P1", "next sibling", suite->NextSibling, "(null)"},
      {"P1", "previous sibling", suite->PreviousSibling, "T1"},
      {"T1", "previous sibling", suite->PreviousSibling, "(null)"},
      {"G", "next sibling", suite->NextSibling, "T2"},
      {"C", "first child", suite->FirstChild, "C1"},
      {"T2", "first child", suite->FirstChild, "(null)"},
      {"P1", "last child", suite->LastChild, "(null)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.from) + " " + row.step);
    // A start value that is neither null nor real art, so a row expecting "(null)" passes only if
    // the call really wrote null.
    AIArtHandle out = reinterpret_cast<AIArtHandle>(1);
    EXPECT_EQ(row.function(handle(row.from), &out), kSPNoError);
    EXPECT_EQ(nameOf(out), row.to);
  }
}

TEST_F(ArtSuiteTest, ATopLayersGroupArtHasNoParentAndLayersAndGroupsMapBothWays) {
  AIArtHandle group = nullptr;
  ASSERT_EQ(suite->GroupArtOfLayer(layerHandle(1), &group), kSPNoError);
  EXPECT_EQ(nameOf(group), "(layer Bottom)");
  // Starts non-null, since null is the answer expected here. G's parent, by contrast, is the group
  // art of its layer.
  AIArtHandle parent = reinterpret_cast<AIArtHandle>(1);
  EXPECT_EQ(suite->Parent(group, &parent), kSPNoError);
  EXPECT_EQ(parent, nullptr);
  ASBoolean isLayerGroup = false;
  EXPECT_EQ(suite->IsLayerGroup(group, &isLayerGroup), kSPNoError);
  EXPECT_TRUE(isLayerGroup);
  // The flag is still true from the call before, so this call has to write false and not just
  // leave it alone.
  EXPECT_EQ(suite->IsLayerGroup(handle("C"), &isLayerGroup), kSPNoError);
  EXPECT_FALSE(isLayerGroup);

  // C2 lies inside C while T3 and C lie directly in the layer, so the answer must not depend on
  // how deep the art is.
  for (const char* name : {"C2", "T3", "C"}) {
    SCOPED_TRACE(name);
    AILayerHandle layer = nullptr;
    EXPECT_EQ(suite->LayerOfArt(handle(name), &layer), kSPNoError);
    EXPECT_EQ(layer, layerHandle(1));
  }
  AILayerHandle layer = nullptr;
  EXPECT_EQ(suite->LayerOfArt(group, &layer), kSPNoError);
  EXPECT_EQ(layer, layerHandle(1));
}

TEST_F(ArtSuiteTest, AnswersEachArtsType) {
  const std::pair<const char*, ASInt16> rows[] = {
      {"G", kGroupArt}, {"T1", kTextFrameArt}, {"P1", kPathArt}, {"C", kCompoundPathArt}, {"C1", kPathArt}};
  for (const auto& [name, type] : rows) {
    SCOPED_TRACE(name);
    ASInt16 answer = -7;
    EXPECT_EQ(suite->ArtType(handle(name), &answer), kSPNoError);
    EXPECT_EQ(answer, type);
  }
}

TEST_F(ArtSuiteTest, AttributesAreEachArtsOwnAndChangeOnlyWithinTheMask) {
  ASUInt32 bits = 0;
  // The second argument is the mask of bits asked for. T2 starts selected and fully selected; with
  // a mask of locked and selected, the next call answers only the selected bit.
  EXPECT_EQ(suite->GetAttributes(handle("T2"), 0xFFFFFFFF, &bits), kSPNoError);
  EXPECT_EQ(bits, kArtSelected | kArtFullySelected);
  EXPECT_EQ(suite->GetAttributes(handle("T2"), kArtLocked | kArtSelected, &bits), kSPNoError);
  EXPECT_EQ(bits, kArtSelected);

  // Selecting and locking a group leaves what it holds as it was.
  EXPECT_EQ(suite->SetAttributes(handle("G"), kArtSelected | kArtFullySelected | kArtLocked, 0xFFFFFFFF), kSPNoError);
  EXPECT_EQ(suite->GetAttributes(handle("G"), 0xFFFFFFFF, &bits), kSPNoError);
  // The value passed had every bit set, but only the three bits named in the mask were taken.
  EXPECT_EQ(bits, kArtSelected | kArtFullySelected | kArtLocked);
  EXPECT_EQ(suite->GetAttributes(handle("T1"), 0xFFFFFFFF, &bits), kSPNoError);
  EXPECT_EQ(bits, 0u);

  // Bits outside the mask keep their values; the host keeps bits it gives no name.
  EXPECT_EQ(suite->SetAttributes(handle("T3"), kArtHidden | kArtAttr0x40000, kArtAttr0x40000), kSPNoError);
  EXPECT_EQ(suite->GetAttributes(handle("T3"), 0xFFFFFFFF, &bits), kSPNoError);
  // The mask named the hidden bit and 0x40000, while the value held only 0x40000. The hidden bit
  // is therefore off and the other one on.
  EXPECT_EQ(bits, kArtAttr0x40000);
  EXPECT_TRUE(document->changed());
}

TEST_F(ArtSuiteTest, ANullOrDeletedHandleIsAnErrorAndNeverRead) {
  // Taken before the art is deleted, so that a handle which was once good can be tried afterwards.
  const AIArtHandle gone = handle("P1");
  ASSERT_EQ(suite->Dispose(gone), kSPNoError);
  const AIArtHandle bogus = reinterpret_cast<AIArtHandle>(0x1234560);
  for (AIArtHandle h : {AIArtHandle(nullptr), gone, bogus}) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
    AIArtHandle out = nullptr;
    ASInt16 type = 0;
    ASUInt32 bits = 0;
    AILayerHandle layer = nullptr;
    AIRealRect rect{};
    AIDictionaryRef dictionary = nullptr;
    void* ref = nullptr;
    EXPECT_NE(suite->Dispose(h), kSPNoError);
    // The other handle, T2, is good art, so the error can only come from h.
    EXPECT_NE(suite->Reorder(h, kPlaceAbove, handle("T2")), kSPNoError);
    EXPECT_NE(suite->Duplicate(h, kPlaceAbove, handle("T2"), &out), kSPNoError);
    EXPECT_NE(suite->LayerOfArt(h, &layer), kSPNoError);
    EXPECT_NE(suite->ArtType(h, &type), kSPNoError);
    EXPECT_NE(suite->GetAttributes(h, 1, &bits), kSPNoError);
    EXPECT_NE(suite->SetAttributes(h, 1, 1), kSPNoError);
    EXPECT_NE(suite->Parent(h, &out), kSPNoError);
    EXPECT_NE(suite->FirstChild(h, &out), kSPNoError);
    EXPECT_NE(suite->NextSibling(h, &out), kSPNoError);
    EXPECT_NE(suite->PreviousSibling(h, &out), kSPNoError);
    EXPECT_NE(suite->LastChild(h, &out), kSPNoError);
    EXPECT_NE(suite->Bounds(h, nullptr, 0x40, &rect), kSPNoError);
    EXPECT_NE(suite->Dictionary(h, &dictionary), kSPNoError);
    EXPECT_NE(suite->Operation29(h), kSPNoError);
    EXPECT_NE(suite->MarkDirty(h, false), kSPNoError);
    EXPECT_NE(suite->HostRef(h, &ref), kSPNoError);
    // These two answer a flag and have no error code to give, so a bad handle has to read as
    // false.
    EXPECT_FALSE(suite->IsValid(h, true));
    EXPECT_FALSE(suite->HasFill(h));
    // Several of the calls above were given this same variable, and none of them may write to it
    // when it fails.
    EXPECT_EQ(out, nullptr);
  }
  // A null out-pointer is an error too.
  EXPECT_NE(suite->ArtType(handle("T1"), nullptr), kSPNoError);
  EXPECT_NE(suite->FirstChild(handle("G"), nullptr), kSPNoError);
  // Layers: a null or deleted layer has no group art.
  AIArtHandle group = nullptr;
  EXPECT_NE(suite->GroupArtOfLayer(nullptr, &group), kSPNoError);
}

TEST_F(ArtSuiteTest, DisposeDeletesTheArtAndWhatItHoldsButNotALayersGroupArt) {
  const AIArtHandle t1 = handle("T1");
  EXPECT_TRUE(suite->IsValid(t1, true));
  // Disposing G takes T1 and P1 with it, which is why the handle of T1 was fetched beforehand.
  ASSERT_EQ(suite->Dispose(handle("G")), kSPNoError);
  EXPECT_FALSE(suite->IsValid(t1, true));
  EXPECT_EQ(artNames(), (std::vector<std::string>{"T2", "C", "C1", "C2", "T3"}));

  AIArtHandle group = nullptr;
  ASSERT_EQ(suite->GroupArtOfLayer(layerHandle(0), &group), kSPNoError);
  // A layer's group art can't be disposed of through this suite, and the refused call leaves it
  // valid.
  EXPECT_EQ(suite->Dispose(group), kSPBadParameterError);
  EXPECT_TRUE(suite->IsValid(group, true));
}

TEST_F(ArtSuiteTest, ArtOfADocumentThatIsNotCurrentIsNotValid) {
  const AIArtHandle t1 = handle("T1");
  // The newly opened document becomes the current one. T1 still exists in the first document, but
  // it counts as valid again only after the second is closed.
  vhost::Document* second = open(R"({"name": "Other", "layers": [{"name": "L"}]})");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(suite->IsValid(t1, true));
  documents.close(second);
  EXPECT_TRUE(suite->IsValid(t1, true));
}

TEST_F(ArtSuiteTest, ReorderMovesArtToThePlaceOfThePaintOrder) {
  AIArtHandle top = nullptr;
  ASSERT_EQ(suite->GroupArtOfLayer(layerHandle(0), &top), kSPNoError);
  // Rows hold names and not handles, because each row runs on a freshly opened document and
  // handles from the closed one can't be used.
  struct Row {
    const char* art;
    ASInt16 order;
    const char* prep;  // "" for none, "(top)" for the top layer's group art
    std::vector<std::string> names;
  };
  // The lists give the art in paint order, a container before what it holds. With no prep art, the
  // "all" orders work on the layer Top: T1 placed below all comes after T2 but still before C.
  // With C2 as prep they work among its neighbours, so P1 lands inside C, ahead of C1.
  const Row rows[] = {
      {"T2", kPlaceAbove, "T1", {"G", "T2", "T1", "P1", "C", "C1", "C2", "T3"}},
      {"T2", kPlaceBelow, "P1", {"G", "T1", "P1", "T2", "C", "C1", "C2", "T3"}},
      {"T1", kPlaceBelow, "T1", {"G", "T1", "P1", "T2", "C", "C1", "C2", "T3"}},
      {"T1", kPlaceBelow, "P1", {"G", "P1", "T1", "T2", "C", "C1", "C2", "T3"}},
      {"T3", kPlaceInsideOnTop, "G", {"G", "T3", "T1", "P1", "T2", "C", "C1", "C2"}},
      {"T3", kPlaceInsideOnBottom, "G", {"G", "T1", "P1", "T3", "T2", "C", "C1", "C2"}},
      {"T3", kPlaceInsideOnTop, "(top)", {"T3", "G", "T1", "P1", "T2", "C", "C1", "C2"}},
      {"P1", kPlaceInsideOnBottom, "C", {"G", "T1", "T2", "C", "C1", "C2", "P1", "T3"}},
      {"C1", kPlaceAboveAll, "", {"C1", "G", "T1", "P1", "T2", "C", "C2", "T3"}},
      {"T1", kPlaceBelowAll, "", {"G", "P1", "T2", "T1", "C", "C1", "C2", "T3"}},
      {"P1", kPlaceAboveAll, "C2", {"G", "T1", "T2", "C", "P1", "C1", "C2", "T3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.art) + " order " + std::to_string(row.order) + " " + row.prep);
    // Undoes the previous row's move. The document pointer and the top group handle are both stale
    // after this and are fetched again before use.
    documents.closeAll();
    document = open();
    ASSERT_EQ(suite->GroupArtOfLayer(layerHandle(0), &top), kSPNoError);
    const std::string prep = row.prep;
    const AIArtHandle prepHandle = prep.empty() ? nullptr : prep == "(top)" ? top : handle(prep);
    EXPECT_EQ(suite->Reorder(handle(row.art), row.order, prepHandle), kSPNoError);
    EXPECT_EQ(artNames(), row.names);
  }
}

TEST_F(ArtSuiteTest, ReorderRefusesPlacesThatCannotHoldTheArt) {
  AIArtHandle top = nullptr;
  ASSERT_EQ(suite->GroupArtOfLayer(layerHandle(0), &top), kSPNoError);
  struct Row {
    const char* what;
    AIArtHandle art;
    ASInt16 order;
    AIArtHandle prep;
  };
  // Handles can be stored here, unlike in the test before, because every row is refused and one
  // document serves them all. Compound path C refuses a text frame, though it accepts a path.
  // Placing G above T1 would put G inside itself, as T1 is held by G.
  const Row rows[] = {
      {"inside a path", handle("T2"), kPlaceInsideOnTop, handle("P1")},
      {"a text frame into a compound path", handle("T2"), kPlaceInsideOnTop, handle("C")},
      {"a group into itself", handle("G"), kPlaceInsideOnTop, handle("G")},
      {"a group into what it holds", handle("G"), kPlaceAbove, handle("T1")},
      {"above with no art", handle("T2"), kPlaceAbove, nullptr},
      {"beside a top layer's group art", handle("T2"), kPlaceAbove, top},
      {"order 0", handle("T2"), 0, handle("T1")},
      {"order 7", handle("T2"), 7, handle("T1")},
      {"a layer's group art", top, kPlaceAbove, handle("T1")},
  };
  const auto before = artNames();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(suite->Reorder(row.art, row.order, row.prep), kSPBadParameterError);
    // Checked after each row, so a move that is refused only after it has begun would show up.
    EXPECT_EQ(artNames(), before);
  }
}

TEST_F(ArtSuiteTest, DuplicateCopiesTheArtWithWhatItHoldsToANewPlace) {
  AIArtHandle copy = nullptr;
  // The copies carry the same names as the originals, so the checks below reach them through the
  // returned handle and not by name.
  ASSERT_EQ(suite->Duplicate(handle("G"), kPlaceBelow, handle("T3"), &copy), kSPNoError);
  EXPECT_EQ(artNames(), (std::vector<std::string>{"G", "T1", "P1", "T2", "C", "C1", "C2", "T3", "G", "T1", "P1"}));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, handle("G"));
  vhost::Art* copied = vhost::Art::find(copy);
  EXPECT_EQ(copied->layer(), document->layers()[1]);
  EXPECT_NE(copied->firstChild()->handle(), handle("T1"));
  EXPECT_EQ(vhost::utf8Of(copied->firstChild()->textFrame()->story->text()), "one");
  // The text is equal but the story object differs, so editing the copy's text can't change the
  // original's.
  EXPECT_NE(copied->firstChild()->textFrame()->story, art("T1")->textFrame()->story) << "a story of its own";

  // The copy keeps the attributes of the art.
  ASSERT_EQ(suite->Duplicate(handle("T2"), kPlaceInsideOnTop, handle("G"), &copy), kSPNoError);
  ASUInt32 bits = 0;
  EXPECT_EQ(suite->GetAttributes(copy, 0xFFFFFFFF, &bits), kSPNoError);
  EXPECT_EQ(bits, kArtSelected | kArtFullySelected);

  // A place that cannot hold it gives no copy.
  copy = nullptr;
  EXPECT_EQ(suite->Duplicate(handle("T2"), kPlaceInsideOnTop, handle("P1"), &copy), kSPBadParameterError);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(ArtSuiteTest, DuplicateWithoutArtUsesTheCurrentLayer) {
  // With no prep art the copy goes to the current layer, not to that of its source. P1 comes from
  // Top, yet the copy stands first in Bottom, just before C.
  document->setCurrentLayer(document->layers()[1]);
  AIArtHandle copy = nullptr;
  ASSERT_EQ(suite->Duplicate(handle("P1"), kPlaceAboveAll, nullptr, &copy), kSPNoError);
  EXPECT_EQ(vhost::Art::find(copy)->parent(), document->layers()[1]->group());
  EXPECT_EQ(artNames(), (std::vector<std::string>{"G", "T1", "P1", "T2", "P1", "C", "C1", "C2", "T3"}));
}

TEST_F(ArtSuiteTest, BoundsAreHostRectanglesOfTheArtOrOfWhatItHolds) {
  struct Row {
    const char* name;
    const AIRealMatrix* matrix;
    AIRealRect expected;
  };
  const AIRealMatrix shift{1, 0, 0, 1, 5, -5};
  const AIRealMatrix doubled{2, 0, 0, 2, 0, 0};
  // Fields run left, top, right, bottom, and y falls going down, so top is the larger number. G
  // spans T1 and P1: left 10 and bottom -70 come from T1, right 240 from P1. The matrix applies to
  // the result: shifting T1 by 5 and -5 gives 15, -25, 115, -75, and doubling G gives 20, -40,
  // 480, -140.
  const Row rows[] = {
      {"T1", nullptr, {10, -20, 110, -70}},
      {"P1", nullptr, {200, -20, 240, -60}},
      {"G", nullptr, {10, -20, 240, -70}},
      {"C", nullptr, {0, 0, 30, -30}},
      {"T1", &shift, {15, -25, 115, -75}},
      {"G", &doubled, {20, -40, 480, -140}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AIRealRect r{};
    EXPECT_EQ(suite->Bounds(handle(row.name), row.matrix, 0x40, &r), kSPNoError);
    EXPECT_EQ((std::vector<double>{r.left, r.top, r.right, r.bottom}),
              (std::vector<double>{row.expected.left, row.expected.top, row.expected.right, row.expected.bottom}));
  }
}

TEST_F(ArtSuiteTest, FlagsOfTheArtAreKeptAndAnswered) {
  ASBoolean visible = true;
  EXPECT_EQ(suite->GetCenterPointVisible(handle("P1"), &visible), kSPNoError);
  EXPECT_FALSE(visible);
  EXPECT_EQ(suite->SetCenterPointVisible(handle("P1"), true), kSPNoError);
  EXPECT_EQ(suite->GetCenterPointVisible(handle("P1"), &visible), kSPNoError);
  EXPECT_TRUE(visible);

  // The fill is set on the host's object directly, and the suite is then asked about it. Stroke
  // and style must stay false, so the three flags are separate.
  art("P1")->setHasFill(true);
  EXPECT_TRUE(suite->HasFill(handle("P1")));
  EXPECT_FALSE(suite->HasStroke(handle("P1")));
  EXPECT_FALSE(suite->IsStyled(handle("P1")));

  // Only placed art has a link to bring up to date.
  ASBoolean updated = true;
  // P1 is a path, so the call is refused, while the bounds update on the same art succeeds.
  EXPECT_EQ(suite->UpdateLink(handle("P1"), true, &updated), kSPBadParameterError);
  EXPECT_EQ(suite->UpdateBounds(handle("P1")), kSPNoError);
  EXPECT_EQ(suite->Operation29(handle("P1")), kSPNoError);
}

TEST_F(ArtSuiteTest, MarkDirtyChangesTheDocumentAndHostRefIsStable) {
  // Opening a document must leave it unchanged, or the check after MarkDirty would prove nothing.
  EXPECT_FALSE(document->changed());
  EXPECT_EQ(suite->MarkDirty(handle("T1"), true), kSPNoError);
  EXPECT_TRUE(document->changed());
  void* first = nullptr;
  void* second = nullptr;
  EXPECT_EQ(suite->HostRef(handle("T1"), &first), kSPNoError);
  EXPECT_EQ(suite->HostRef(handle("T1"), &second), kSPNoError);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
}

TEST_F(ArtSuiteTest, TheDictionaryOfAnArtIsOneObjectWithAReferencePerRequest) {
  AIDictionaryRef first = nullptr;
  AIDictionaryRef second = nullptr;
  ASSERT_EQ(suite->Dictionary(handle("T1"), &first), kSPNoError);
  ASSERT_EQ(suite->Dictionary(handle("T1"), &second), kSPNoError);
  EXPECT_EQ(first, second);
  // Two requests give a count of exactly two, so each request adds one reference and the art's own
  // hold on the dictionary is not counted.
  EXPECT_EQ(vhost::Dictionary::find(first)->references(), 2);
  AIDictionaryRef other = nullptr;
  ASSERT_EQ(suite->Dictionary(handle("T2"), &other), kSPNoError);
  EXPECT_NE(other, first);
  // The dictionary goes with its art.
  ASSERT_EQ(suite->Dispose(handle("T1")), kSPNoError);
  // The two references were never released, yet the dictionary is gone. A reference does not keep
  // it alive past its art, so the old pointer must not be used.
  EXPECT_EQ(vhost::Dictionary::find(first), nullptr);
}

TEST_F(ArtSuiteTest, InjectedFailuresAndNullAnswersReachTheCaller) {
  // The number selects the suite function: 6 is ArtType, and further down 19 is IsValid and 10 is
  // FirstChild. The last argument is how many calls are affected, so the second call works as
  // usual.
  host.failFunction(kAIArtSuite, kAIArtSuiteVersion, 6, SPFourCC("FAIL"), 1);
  ASInt16 type = -7;
  EXPECT_EQ(suite->ArtType(handle("T1"), &type), SPFourCC("FAIL"));
  // The injected failure leaves the caller's variable as it was.
  EXPECT_EQ(type, -7);
  EXPECT_EQ(suite->ArtType(handle("T1"), &type), kSPNoError);
  EXPECT_EQ(type, kTextFrameArt);

  // A flag answer fails as false, whatever the code.
  host.failFunction(kAIArtSuite, kAIArtSuiteVersion, 19, SPFourCC("FAIL"), 1);
  EXPECT_FALSE(suite->IsValid(handle("T1"), true));
  EXPECT_TRUE(suite->IsValid(handle("T1"), true));

  // Unlike a failure, this answers kSPNoError and writes null, the case where a plug-in has to
  // check the handle as well as the error code.
  host.answerNull(kAIArtSuite, kAIArtSuiteVersion, 10, 1);
  AIArtHandle child = reinterpret_cast<AIArtHandle>(1);
  EXPECT_EQ(suite->FirstChild(handle("G"), &child), kSPNoError);
  EXPECT_EQ(child, nullptr);
  EXPECT_EQ(suite->FirstChild(handle("G"), &child), kSPNoError);
  EXPECT_EQ(nameOf(child), "T1");
  // The call that was made to answer null is counted like the ordinary one.
  EXPECT_EQ(host.callCount(kAIArtSuite, kAIArtSuiteVersion, 10), 2u);
}

TEST_F(ArtSuiteTest, DeletingAThreadedFrameKeepsTheStoryTogether) {
  documents.closeAll();
  // The "next" entries thread A to B to C, so all three frames share one story, whose text is
  // given on A.
  document = open(R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "A", "text": "story", "next": "B"},
    {"type": "text", "kind": "area", "name": "B", "next": "C"},
    {"type": "text", "kind": "area", "name": "C"}]}]})");
  ASSERT_EQ(suite->Dispose(handle("B")), kSPNoError);
  // Removing the middle frame joins its neighbours: A and C remain in order, in the same story.
  EXPECT_EQ(art("A")->textFrame()->story->frames, (std::vector<vhost::Art*>{art("A"), art("C")}));
  EXPECT_EQ(art("C")->textFrame()->story, art("A")->textFrame()->story);
  // The story keeps its text without its first frame.
  ASSERT_EQ(suite->Dispose(handle("A")), kSPNoError);
  // C is now the only frame and still holds the text that was given on A, so text belongs to the
  // story and not to the frame it was entered in.
  EXPECT_EQ(art("C")->textFrame()->story->frames, std::vector<vhost::Art*>{art("C")});
  EXPECT_EQ(vhost::utf8Of(art("C")->textFrame()->story->text()), "story");
}

}  // namespace
