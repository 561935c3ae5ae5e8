// The host bridge's art wrapper: its valid flag, identity, attributes, the
// art tree and sibling iteration, placement of copies and moved art, and
// matching inside art.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <AITransformArt.h>

#include "qdnDocumentFixture.h"
#include "qdnTestSlots.h"
#include "qdnaipArt.h"
#include "qdnaipLayer.h"
#include "qdnaipTransformMatrix.h"
#include "qdnaipTextArt.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhLayer.h"

namespace {
namespace qdnaipArtTest {

using qdn::aip::Art;

// An error code for the refusals that tests plant in the host. Seeing this same value come back
// shows that the host's own code was passed on.
constexpr SPErr kInjected = SPFourCC("FAIL");

// The tests share the fixture's default document, opened anew for each. Its layer Top holds the
// group G, with T1 and then P1 inside, followed by T2. A locked second layer holds the compound
// path C with C1 and C2. The expected places and counts below rest on this layout, so a change to
// it changes them too.
class AipArtTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    open();
  }
  // Each call makes a separate wrapper on the same host art, with a valid flag of its own.
  // Disposing of the art through one wrapper does not by itself mark another one.
  std::unique_ptr<Art> wrap(const std::string& name) { return std::make_unique<Art>(handle(name)); }

  // Where an art is: "PARENT[INDEX]", the parent a layer's title in "()".
  static std::string placeOf(AIArtHandle art) {
    // The lookup goes straight to the simulated host, not through the wrapper under test. Index 0
    // is the topmost child, so "G[0]" is the top of group G and "(Top)[1]" the second art of layer
    // Top. Art that is gone or has no parent gives "(nowhere)".
    vhost::Art* found = vhost::Art::find(art);
    if (!found || !found->parent()) return "(nowhere)";
    vhost::Art* parent = found->parent();
    const std::string name =
        parent->isLayerGroup() ? "(" + parent->ownLayer()->title() + ")" : parent->name();
    return name + "[" + std::to_string(found->index()) + "]";
  }
  static std::string nameOf(const Art* art) {
    // A null wrapper gives "(none)", so a step that unexpectedly returns null shows up as a failed
    // comparison instead of a crash.
    vhost::Art* found = art ? vhost::Art::find(art->artHandle()) : nullptr;
    return found ? found->name() : "(none)";
  }
};

// --- Validity and identity -----------------------------------------------------------

TEST_F(AipArtTest, ADisposedWrapperAnswersNeutrallyWithoutCallingTheHost) {
  auto art = wrap("P1");
  EXPECT_TRUE(art->dispose());
  EXPECT_EQ(hostArt("P1"), nullptr);
  // The log is emptied after the real disposal, so the check at the end covers just the calls made
  // on the invalid wrapper.
  host().clearLog();
  EXPECT_FALSE(art->dispose());
  EXPECT_EQ(art->artType(), 0);
  EXPECT_FALSE(art->isLocked());
  EXPECT_EQ(art->parent(), nullptr);
  EXPECT_EQ(art->hostRef(), nullptr);
  EXPECT_EQ(art->uuidString(), "");
  EXPECT_EQ(art->textArt(), nullptr);
  EXPECT_EQ(art->childCount(), 0);
  EXPECT_EQ(art->matchingArt(nullptr, 0, qdntest::NoRefusal()), nullptr);
  EXPECT_EQ(art->duplicate(kPlaceAbove, nullptr), nullptr);
  // An invalid wrapper is not equal even to itself.
  EXPECT_FALSE(*art == art.get());
  art->select();
  art->setLocked(true);
  EXPECT_TRUE(host().calls().empty());
}

// A refused disposal leaves the art and the wrapper as they were, so that
// the disposal can be asked again.
TEST_F(AipArtTest, ARefusedDisposalLeavesTheWrapperValidToAskAgain) {
  auto art = wrap("P1");
  // The arguments are the suite, its version, the number of the function in it, the error and how
  // many calls are refused. With a count of 1 the second dispose() below gets through.
  host().failFunction("AI Art Suite", 21, 1, kInjected, 1);
  EXPECT_FALSE(art->dispose());
  EXPECT_NE(hostArt("P1"), nullptr);
  // An invalid wrapper would answer 0 here, so the real type shows that the refusal left the flag
  // set.
  EXPECT_EQ(art->artType(), kPathArt);
  EXPECT_TRUE(art->dispose());
  EXPECT_EQ(hostArt("P1"), nullptr);
  // This false has another cause than the first: the art is gone and the wrapper is now invalid.
  EXPECT_FALSE(art->dispose());
}

TEST_F(AipArtTest, IsValidAsksTheHostAndClonesKeepTheFlag) {
  auto art = wrap("T1");
  auto other = wrap("T1");
  EXPECT_TRUE(*art == other.get());
  EXPECT_FALSE(*art == nullptr);
  EXPECT_TRUE(other->dispose());
  // The art was disposed of through `other`, so `art` learns of it only by asking the host. The
  // answer also clears its flag, and the clone below must be taken after this call to inherit the
  // cleared flag.
  EXPECT_FALSE(art->isValid());
  std::unique_ptr<Art> copy(art->clone());
  EXPECT_EQ(copy->artHandle(), art->artHandle());
  EXPECT_FALSE(copy->isSelected());
  EXPECT_FALSE(*copy == art.get());  // an invalid wrapper equals nothing
  EXPECT_FALSE(copy->isValid());
}

TEST_F(AipArtTest, IdentifiersAndHostReferences) {
  auto art = wrap("T1");
  const AIUUID id = art->uuid();
  EXPECT_EQ(std::memcmp(id.bytes, hostArt("T1")->uuid().bytes, sizeof id.bytes), 0);
  // Sixteen bytes written as 32 hexadecimal digits with 4 hyphens make 36 characters.
  EXPECT_EQ(art->uuidString().size(), 36u);
  EXPECT_EQ(art->hostRef(), static_cast<void*>(hostArt("T1")));
  // Refused, each is raised: never a zero identifier nor no reference.
  host().failFunction("AI UUID Suite", 3, 1, kInjected);
  // No count was given above, so the refusal stays in force and meets both uuid() and
  // uuidString().
  EXPECT_THROW(art->uuid(), ai::Error);
  EXPECT_THROW(art->uuidString(), ai::Error);
  host().failFunction("AI Art Suite", 21, 75, kInjected);
  EXPECT_THROW(art->hostRef(), ai::Error);
  host().clearLog();
  art->artSuiteOperation29();
  EXPECT_TRUE(host().wasCalled("AI Art Suite", 21, 29));
}

TEST_F(AipArtTest, TheTextFrameObjectIsMadeOnceAndPointsBack) {
  auto art = wrap("T1");
  qdn::aip::TextArt* text = art->textArt();
  ASSERT_NE(text, nullptr);
  // The text object points back to the wrapper that made it and does not own it. The wrapper keeps
  // the object and returns the same pointer on the next call, so callers must not delete it.
  EXPECT_EQ(text->art, art.get());
  EXPECT_FALSE(text->owns);
  EXPECT_EQ(art->textArt(), text);
  EXPECT_EQ(host().acquireCount("AI Text Frame Suite", 4), 1);
}

TEST_F(AipArtTest, ConstructionAcquiresTheArtSuitesOnce) {
  auto first = wrap("T1");
  auto second = wrap("T2");
  // Two wrappers are alive, yet each suite in the table was acquired once, so the second
  // construction uses what the first one acquired. The versions are part of the check: asking for
  // another version of a suite fails its row.
  const std::pair<const char*, int> suites[] = {
      {"AI Art Suite", 21},     {"AI Art Style Suite", 8},     {"AI Expand Suite", 4},
      {"AI Group Suite", 5},    {"AI Isolation Mode", 6},      {"AI Matching Art Suite", 7},
      {"AI MdMemory Suite", 3}, {"AI Pattern Suite", 10},      {"AI Plugin Group Suite", 6},
      {"AI Symbol Suite", 8},   {"AI Transform Art Suite", 3}, {"AI UUID Suite", 3}};
  for (const auto& [name, version] : suites) EXPECT_EQ(host().acquireCount(name, version), 1) << name;
}

// --- Attributes ---------------------------------------------------------------------------

TEST_F(AipArtTest, SelectionReachesTheWholeSubtree) {
  open(R"({ "name": "Nested", "layers": [ { "name": "L", "art": [
      { "type": "group", "name": "Outer", "art": [
        { "type": "group", "name": "Inner", "art": [
          { "type": "compound-path", "name": "Compound", "art": [ { "type": "path", "name": "Piece" } ] } ] },
        { "type": "path", "name": "Side" } ] },
      { "type": "path", "name": "Outside" } ] } ] })");
  auto outer = wrap("Outer");
  outer->select();
  // Piece lies three levels below Outer, so a walk that stops at direct children, or does not
  // enter compound paths, fails here.
  for (const char* name : {"Outer", "Inner", "Compound", "Piece", "Side"}) {
    EXPECT_TRUE(hostArt(name)->has(kArtSelected)) << name;
    EXPECT_TRUE(hostArt(name)->has(kArtFullySelected)) << name;
  }
  EXPECT_FALSE(hostArt("Outside")->has(kArtSelected));
  // The walk goes down only: Piece loses its selection together with Compound, while Inner above
  // them keeps its own.
  wrap("Compound")->setSelected(false);
  EXPECT_FALSE(hostArt("Piece")->has(kArtSelected));
  EXPECT_TRUE(hostArt("Inner")->has(kArtSelected));
  // Other bits stay with the art itself.
  outer->setHidden(true);
  EXPECT_FALSE(hostArt("Inner")->has(kArtHidden));
}

TEST_F(AipArtTest, AFailedSetterChangesNothing) {
  auto group = wrap("G");
  // Function 8 writes the attribute bits and function 7 reads them. The group's own write comes
  // first, so its refusal ends the work before a child is touched.
  host().failFunction("AI Art Suite", 21, 8, kInjected, 1);
  EXPECT_THROW(group->select(), ai::Error);
  for (const char* name : {"G", "T1", "P1"}) EXPECT_FALSE(hostArt(name)->has(kArtSelected)) << name;
  host().failFunction("AI Art Suite", 21, 7, kInjected, 1);
  // A refused read does not raise as a refused write does. It answers false, and an exception here
  // would fail the test.
  EXPECT_FALSE(wrap("T2")->isSelected());
}

// A setter whose host call is refused raises it, and the document keeps
// what it had; before, the refusal was dropped and the setter answered as
// if it had been done.
TEST_F(AipArtTest, ARefusedSetterRaisesAndTheDocumentKeepsWhatItHad) {
  struct Row {
    const char* name;
    const char* suite;
    int32_t version;
    int function;
    std::function<void()> set;
    // The state is read before and after the refused call and must be the same. Rows that return
    // an empty string check only that the error is raised.
    std::function<std::string()> state;  // what the setter would change
  };
  // The layer is found through the group each time it is needed, so no pointer is held from one
  // row to the next.
  const auto topLayer = [&]() { return vhost::Art::find(handle("G"))->parent()->ownLayer(); };
  // Each row names the host function that its setter depends on, by suite, version and number. The
  // last row is a read: a layer's isVisible() raises when refused, unlike isSelected() on art.
  const std::vector<Row> rows = {
      {"reorder", "AI Art Suite", 21, 2, [&]() { wrap("P1")->reorder(kPlaceAboveAll, nullptr); },
       [&]() { return placeOf(handle("P1")); }},
      {"transform", kAITransformArtSuite, kAITransformArtSuiteVersion, 0,
       [&]() {
         wrap("P1")->transformWithHostOptions(qdn::aip::TransformMatrix(1, 0, 0, 1, 10, 0), 1, kTransformObjects);
       },
       [&]() {
         const AIRealRect b = vhost::Art::find(handle("P1"))->hostBounds();
         return std::to_string(b.left) + "," + std::to_string(b.top);
       }},
      {"center point", "AI Art Suite", 21, 16,
       [&]() { wrap("P1")->setCenterPointVisible(!wrap("P1")->isCenterPointVisible()); },
       [&]() { return std::to_string(wrap("P1")->isCenterPointVisible()); }},
      {"bounds updated", "AI Art Suite", 21, 14, [&]() { wrap("P1")->updateBounds(); },
       []() { return std::string(); }},
      {"layer title", kAILayerSuite, kAILayerSuiteVersion, 9,
       [&]() { qdn::aip::Layer(topLayer()->handle(), qdntest::NoRefusal()).setTitle("Renamed"); },
       [&]() { return topLayer()->title(); }},
      {"layer colour", kAILayerSuite, kAILayerSuiteVersion, 11,
       [&]() { qdn::aip::Layer(topLayer()->handle(), qdntest::NoRefusal()).setColor(qdn::aip::Color(1, 0, 0, 1)); },
       []() { return std::string(); }},
      {"layer hidden", kAILayerSuite, kAILayerSuiteVersion, 13,
       [&]() { qdn::aip::Layer(topLayer()->handle(), qdntest::NoRefusal()).hide(); },
       [&]() { return std::to_string(topLayer()->visible()); }},
      {"layer visibility read", kAILayerSuite, kAILayerSuiteVersion, 12,
       [&]() { qdn::aip::Layer(topLayer()->handle(), qdntest::NoRefusal()).isVisible(); },
       [&]() { return std::to_string(topLayer()->visible()); }},
  };
  for (const Row& row : rows) {
    // The state has to be read before the refusal is planted, since some rows read it through the
    // host too. The refusal counts for one call, which the setter uses up, so the second reading
    // gets through.
    const std::string before = row.state();
    host().failFunction(row.suite, row.version, row.function, kInjected, 1);
    EXPECT_THROW(row.set(), ai::Error) << row.name;
    EXPECT_EQ(row.state(), before) << row.name;
  }
}

// A group's selection reaches its whole subtree or none of it: with its
// type, a child's bits, a step or one child's write refused, nothing is
// selected (what was written is given back) and the refusal is raised; the
// same for a deselection of a selected group.
TEST_F(AipArtTest, AGroupsSelectionIsAllOrNothing) {
  struct Row {
    const char* what;
    int function;
    // The number of calls to that function which are let through before one is refused.
    int after;
  };
  // G is written first, then T1, then P1, so letting 0, 1 or 2 writes through refuses the group,
  // the first child or the last. In the last row G and T1 have already been changed when P1 is
  // refused, and both must be put back. Those writes use function 8 as well and pass because only
  // one call is refused.
  const Row rows[] = {
      {"the group's type", 6, 0},        {"a child's bits", 7, 1},      {"the first step", 10, 0},
      {"the group's own write", 8, 0}, {"the first child's write", 8, 1}, {"the last child's write", 8, 2},
  };
  for (const bool selecting : {true, false}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + (selecting ? ", selecting" : ", deselecting"));
      auto group = wrap("G");
      // A deselection needs a selected group to start from. This must come before the refusal is
      // planted, or the preparation would meet it.
      if (!selecting) group->select();
      host().failFunction("AI Art Suite", 21, row.function, kInjected, 1, row.after);
      try {
        group->setSelected(selecting);
        // Reached only when setSelected() returns normally. The try block stands in place of
        // EXPECT_THROW so that the code carried by the error can be compared as well.
        ADD_FAILURE() << "a refusal read as done";
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), kInjected);
      }
      // The checks below read the bits through the host, so a refusal left over must not reach
      // them.
      host().clearFailures();
      for (const char* name : {"G", "T1", "P1"}) {
        // After a refused selection nothing is selected, and after a refused deselection
        // everything still is, so the expected bit is the opposite of what was asked. The fully
        // selected bit is checked separately because it has to be restored too.
        EXPECT_EQ(hostArt(name)->has(kArtSelected), !selecting) << name;
        EXPECT_EQ(hostArt(name)->has(kArtFullySelected), !selecting) << name;
      }
      EXPECT_EQ(group->isSelected(), !selecting);
      // The rows share one document, so each ends with the group deselected, as it began.
      group->deselect();
    }
  }
  // With no refusal planted the same selection goes through, so the refused rounds left nothing
  // behind that blocks it.
  auto group = wrap("G");
  group->select();
  for (const char* name : {"G", "T1", "P1"}) EXPECT_TRUE(hostArt(name)->has(kArtSelected)) << name;
}

TEST_F(AipArtTest, EditableIsTheOppositeOfLocked) {
  auto art = wrap("T1");
  EXPECT_TRUE(art->isEditable());
  art->setEditable(false);
  EXPECT_TRUE(art->isLocked());
  EXPECT_FALSE(art->isEditable());
  // Only the locked bit is set, yet the mask of two answers true: one matching bit is enough.
  EXPECT_TRUE(art->hasAttribute(kArtLocked | kArtHidden));
  EXPECT_FALSE(art->hasAttribute(kArtHidden));
}

TEST_F(AipArtTest, AncestorsAreWalkedUpToTheLayer) {
  auto t1 = wrap("T1");
  t1->setSelected(true);
  // The walk starts at the parent, so the selection of T1 itself does not count. It does once G is
  // selected.
  EXPECT_FALSE(t1->hasSelectedAncestor());
  wrap("G")->select();
  EXPECT_TRUE(t1->hasSelectedAncestor());
  EXPECT_FALSE(t1->hasHiddenAncestor());
  EXPECT_FALSE(t1->hasLockedAncestor());
  EXPECT_TRUE(wrap("C1")->hasLockedAncestor());  // the locked layer's group art
}

// --- The tree -----------------------------------------------------------------------------

TEST_F(AipArtTest, StepsThroughTheTreeGiveNewWrappersOrNull) {
  // The steps below return wrappers that the caller owns, which is why each result goes straight
  // into a unique_ptr, even where null is expected.
  auto group = wrap("G");
  std::unique_ptr<Art> first(group->firstChild());
  std::unique_ptr<Art> last(group->lastChild());
  EXPECT_EQ(nameOf(first.get()), "T1");
  EXPECT_EQ(nameOf(last.get()), "P1");
  EXPECT_EQ(std::unique_ptr<Art>(first->previousSibling()), nullptr);
  EXPECT_EQ(std::unique_ptr<Art>(last->nextSibling()), nullptr);
  EXPECT_EQ(std::unique_ptr<Art>(last->firstChild()), nullptr);
  EXPECT_EQ(group->childCount(), 2);
  EXPECT_EQ(wrap("C")->childCount(), 2);
  EXPECT_EQ(wrap("T2")->childCount(), 0);
  std::unique_ptr<qdn::aip::Layer> layer(first->layer(qdntest::NoRefusal()));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->title(), "Top");
  // The host reports success here but gives no parent. The result must be a null pointer and not a
  // wrapper around a null handle.
  host().answerNull("AI Art Suite", 21, 9, 1);
  EXPECT_EQ(std::unique_ptr<Art>(first->parent()), nullptr);
  host().failFunction("AI Art Suite", 21, 5, kInjected, 1);
  AIErr refused = kNoErr;
  // A refusal gives null as well, so the error parameter is what tells it from art without a
  // layer.
  EXPECT_EQ(std::unique_ptr<qdn::aip::Layer>(first->layer(&refused)), nullptr);
  EXPECT_EQ(refused, kInjected);
}

TEST_F(AipArtTest, TheSiblingIteratorGoesBothWays) {
  open(R"({ "name": "Row", "layers": [ { "name": "L", "art": [
      { "type": "path", "name": "A" }, { "type": "path", "name": "B" }, { "type": "path", "name": "C" } ] } ] })");
  auto b = wrap("B");
  std::unique_ptr<Art::Iterator> it(b->siblingIterator());
  std::vector<std::string> seen;
  // The iterator starts on the art it was made from, so B comes first and A, which lies before it,
  // is not visited.
  for (; !it->atEnd(); it->next()) seen.push_back(nameOf(it->current()));
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "C"}));
  it->next();  // at the end: nothing
  EXPECT_TRUE(it->atEnd());

  // A fresh iterator is needed because the first one has already run to its end.
  std::unique_ptr<Art::Iterator> back(b->siblingIterator());
  back->previous();
  EXPECT_EQ(nameOf(back->current()), "A");
  back->previous();  // before the first: the end
  // Both directions finish in the same state, so a loop that goes backwards can test atEnd() too.
  EXPECT_TRUE(back->atEnd());
  EXPECT_EQ(nameOf(b.get()), "B");  // the start stays the caller's
}

// --- Placement ------------------------------------------------------------------------------

TEST_F(AipArtTest, DuplicatePlacesTheCopyByOrderAndRelativeArt) {
  struct Row {
    const char* what;
    const char* art;
    ASInt16 order;
    const char* relative;  // null: none
    bool lockRelative;
    std::string place;
  };
  // Top starts as G, T2 and G as T1, P1. A copy at the bottom of G therefore lands at index 2, and
  // one above P1 at index 1. A locked G cannot take it, so the copy goes above G, to (Top)[0]. In
  // the last two rows Top is the only open layer, since the second is locked, and so is both the
  // first and the last: above gives index 0, below gives index 2, after G and T2.
  const Row rows[] = {
      {"inside an unlocked group, on top", "T2", kPlaceInsideOnTop, "G", false, "G[0]"},
      {"inside an unlocked group, at the bottom", "T2", kPlaceInsideOnBottom, "G", false, "G[2]"},
      {"inside a locked group turns into above it", "T2", kPlaceInsideOnTop, "G", true, "(Top)[0]"},
      {"inside a path turns into below it", "T2", kPlaceInsideOnBottom, "P1", false, "G[2]"},
      {"above a path", "T2", kPlaceAbove, "P1", false, "G[1]"},
      {"no relative art, above: the top of the first open layer", "P1", kPlaceAbove, nullptr, false,
       "(Top)[0]"},
      {"no relative art, below: the bottom of the last open layer", "P1", kPlaceInsideOnBottom, nullptr,
       false, "(Top)[2]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<Art> relative(row.relative ? new Art(handle(row.relative)) : nullptr);
    // The lock is set on the host's art after the wrapper was made, so duplicate() has to read the
    // current state. It is taken off at the end of the row, because later rows expect an open G.
    if (row.lockRelative) hostArt(row.relative)->set(kArtLocked, true);
    const AIArtHandle original = handle(row.art);
    std::unique_ptr<Art> copy(wrap(row.art)->duplicate(row.order, relative.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->artHandle(), original);
    EXPECT_EQ(placeOf(copy->artHandle()), row.place);
    // The copy is removed so that the next row finds the same children. One left behind would
    // shift the expected indexes.
    EXPECT_TRUE(copy->dispose());
    if (row.lockRelative) hostArt(row.relative)->set(kArtLocked, false);
  }
}

TEST_F(AipArtTest, WithEveryLayerClosedTheCopyGoesIntoANewTopLayer) {
  vhost::Document* document = vhost::Documents::instance().current();
  // The two layers are closed in different ways: the first is visible but not editable, the second
  // editable but hidden. Either is enough for a layer to be passed over.
  document->layers()[0]->setEditable(false);
  document->layers()[1]->setVisible(false);
  document->layers()[1]->setEditable(true);
  std::unique_ptr<Art> copy(wrap("T1")->duplicate(kPlaceAbove, nullptr));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(document->layers().size(), 3u);
  EXPECT_EQ(vhost::Art::find(copy->artHandle())->parent(), document->layers()[0]->group());

  std::unique_ptr<Art> under(wrap("T1")->duplicate(kPlaceBelowAll, nullptr));
  ASSERT_NE(under, nullptr);  // the new top layer is open: it takes this one too, at its bottom
  vhost::Art* placed = vhost::Art::find(under->artHandle());
  EXPECT_EQ(placed->parent(), document->layers()[0]->group());
  EXPECT_EQ(placed->index(), 1u);

  host().failFunction("AI Layer Suite", 13, 6, kInjected);
  // This closes the layer added above, so no open layer is left and a new one would be needed.
  // With that host function refused there is no place for the copy, and duplicate() answers null
  // instead of raising.
  document->layers()[0]->setEditable(false);
  EXPECT_EQ(std::unique_ptr<Art>(wrap("T2")->duplicate(kPlaceAbove, nullptr)), nullptr);
}

TEST_F(AipArtTest, ReorderMovesTheArtAsDuplicatePlacesACopy) {
  auto t2 = wrap("T2");
  auto group = wrap("G");
  // Moving T2 into G leaves G alone in Top. Below all is then index 1, after G, and above all is
  // index 0, with G pushed down. The art keeps its handle through the moves, so the one wrapper
  // serves for all three.
  t2->reorder(kPlaceInsideOnTop, group.get());
  EXPECT_EQ(placeOf(handle("T2")), "G[0]");
  t2->reorder(kPlaceBelowAll, nullptr);
  EXPECT_EQ(placeOf(handle("T2")), "(Top)[1]");
  t2->reorder(kPlaceAboveAll, nullptr);
  EXPECT_EQ(placeOf(handle("T2")), "(Top)[0]");
}

// --- Matching -------------------------------------------------------------------------------

TEST_F(AipArtTest, MatchingGivesNewWrappersAndFreesTheHostsArray) {
  auto compound = wrap("C");
  // One spec that accepts art of any type and sets no attribute condition. The compound path
  // itself is not among the results: only what lies inside it is searched.
  const AIMatchingArtSpec anyArt{kAnyArt, 0, 0, 0};
  const qdn::aip::MatchedArt found = compound->matchingArt(&anyArt, 1, qdntest::NoRefusal());
  ASSERT_NE(found, nullptr);
  std::vector<std::string> names;
  for (Art* art : *found) names.push_back(nameOf(art));
  EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2"}));
  // The host allocates the array of handles, and it must be given back through the host's memory
  // suite once the wrappers are made.
  EXPECT_TRUE(host().wasCalled("AI MdMemory Suite", 3, 1));

  host().failFunction("AI Matching Art Suite", 7, 6, kInjected, 1);
  AIErr refused = kNoErr;
  // A refusal gives a null list and the error code. A host that succeeds but returns no array
  // gives an empty list, as checked below. Callers can thus tell "failed" from "nothing found".
  EXPECT_EQ(compound->matchingArt(&anyArt, 1, &refused), nullptr);
  EXPECT_EQ(refused, kInjected);
  host().answerNull("AI Matching Art Suite", 7, 6, 1);
  const qdn::aip::MatchedArt none = compound->matchingArt(&anyArt, 1, qdntest::NoRefusal());
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->empty());
}

// The wrapper's table: the destructor (two slots), then every operation in
// its order; the signed area and the host-option transform, which the order
// does not name, last.
TEST(ArtWrapperTable, ItsOperationsComeInTheirOrder) {
  // The 2 is the slot of the first operation, after the destructor's two, so artHandle is expected
  // in slot 2, hostRef in slot 3 and so on down the list. A virtual method added, removed or moved
  // in the middle of the class shifts those after it, and code built against the earlier order
  // would call the wrong one. A new method therefore belongs at the end, both in the class and
  // here.
  qdntest::expectSlotsInOrder(
      2, {
             QDN_SLOT(Art, artHandle),
             QDN_SLOT(Art, hostRef),
             QDN_SLOT(Art, uuid),
             QDN_SLOT(Art, uuidString),
             QDN_SLOT(Art, clone),
             QDN_SLOT(Art, dispose),
             QDN_SLOT(Art, duplicate),
             QDN_SLOT(Art, isValid),
             QDN_SLOT(Art, operator==),
             QDN_SLOT(Art, artType),
             QDN_SLOT(Art, uid),
             QDN_SLOT(Art, path),
             QDN_SLOT(Art, textArt),
             QDN_SLOT(Art, select),
             QDN_SLOT(Art, deselect),
             QDN_SLOT(Art, isSelected),
             QDN_SLOT(Art, setSelected),
             QDN_SLOT(Art, isFullySelected),
             QDN_SLOT(Art, isEditable),
             QDN_SLOT(Art, setEditable),
             QDN_SLOT(Art, isLocked),
             QDN_SLOT(Art, setLocked),
             QDN_SLOT(Art, isHidden),
             QDN_SLOT(Art, setHidden),
             QDN_SLOT(Art, hasSelectedAncestor),
             QDN_SLOT(Art, hasLockedAncestor),
             QDN_SLOT(Art, hasHiddenAncestor),
             QDN_SLOT(Art, hasAttribute),
             QDN_SLOT(Art, setAttribute),
             QDN_SLOT(Art, dictionary),
             QDN_SLOT(Art, bounds),
             QDN_SLOT(Art, strokelessBounds),
             QDN_SLOT(Art, boundsWithOptions),
             QDN_SLOT(Art, updateBounds),
             QDN_SLOT(Art, transformedBounds),
             QDN_SLOT(Art, x),
             QDN_SLOT(Art, y),
             QDN_SLOT(Art, width),
             QDN_SLOT(Art, height),
             QDN_SLOT(Art, length),
             QDN_SLOT(Art, area),
             QDN_SLOT(Art, isCenterPointVisible),
             QDN_SLOT(Art, setCenterPointVisible),
             QDN_SLOT(Art, layer),
             QDN_SLOT(Art, childCount),
             QDN_SLOT(Art, parent),
             QDN_SLOT(Art, firstChild),
             QDN_SLOT(Art, lastChild),
             QDN_SLOT(Art, nextSibling),
             QDN_SLOT(Art, previousSibling),
             QDN_SLOT(Art, symbol),
             QDN_SLOT(Art, hasFill),
             QDN_SLOT(Art, hasStroke),
             QDN_SLOT(Art, isLayerGroup),
             QDN_SLOT(Art, isClipGroup),
             QDN_SLOT(Art, artStyle),
             QDN_SLOT(Art, setArtStyle),
             QDN_SLOT(Art, isStyled),
             QDN_SLOT(Art, reorder),
             QDN_SLOT(Art, expand),
             QDN_SLOT(Art, artSuiteOperation29),
             QDN_SLOT(Art, rotate),
             QDN_SLOT(Art, rotateAboutPinPoint),
             QDN_SLOT(Art, rotateAboutCenter),
             QDN_SLOT(Art, scale),
             QDN_SLOT(Art, scaleAboutPinPoint),
             QDN_SLOT(Art, scaleAboutCenter),
             QDN_SLOT(Art, scaleUniformly),
             QDN_SLOT(Art, scaleUniformlyAboutPinPoint),
             QDN_SLOT(Art, scaleUniformlyAboutCenter),
             QDN_SLOT(Art, offset),
             QDN_SLOT(Art, move),
             QDN_SLOT(Art, moveToPinPoint),
             QDN_SLOT(Art, transform),
             QDN_SLOT(Art, canIsolate),
             QDN_SLOT(Art, isIsolated),
             QDN_SLOT(Art, enterIsolationMode),
             QDN_SLOT(Art, siblingIterator),
             QDN_SLOT(Art, cachedDictionary),
             QDN_SLOT(Art, signedArea),
             QDN_SLOT(Art, transformWithHostOptions),
         });
}

}  // namespace qdnaipArtTest
}  // namespace
