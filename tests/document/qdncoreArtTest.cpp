// The public art handle: one shared record per host art, attributes, the art
// tree, iteration, matching inside art, and the neutral answers of empty
// handles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnTestSlots.h"
#include "qdnaipArt.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreArtFacets.h"
#include "qdncoreLayer.h"
#include "qdncoreTextArt.h"
#include "vhArt.h"
#include "vhHost.h"

namespace {
namespace qdncoreArtTest {

using qdn::core::Art;

// The refusal test hands this code to the host double and then expects the same value from the
// caught error, which shows that the code reaches the caller unchanged.
constexpr SPErr kInjected = SPFourCC("FAIL");
using qdn::core::ArtVector;

// Opens the fixture's default document before each test. The tests lean on its named art: group G
// in the layer titled Top holds T1 and then P1, compound path C holds C1 and C2, T2 is selected,
// T3 is hidden and lies under a locked layer, and T4 is locked and hidden. Changing that document
// changes the expected counts, orders and attributes below.
class ArtTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    open();
  }
  // The count of the record that the art map holds for `name`; 0 when none.
  int32_t recordCount(const std::string& name) {
    // The map is asked directly, because making an Art to look at the record would itself raise
    // the count being measured.
    const qdn::core::__IntArtData* found = artMap().find(handle(name));
    return found ? found->refCount : 0;
  }
};

// --- Interning ----------------------------------------------------------------------

TEST_F(ArtTest, HandlesOfOneHostArtShareOneRecordUntilTheLastIsReleased) {
  // The count of T1's record is followed through the whole test: 1 here, 3 inside the block, 1
  // after it, 2 with the copy, 1 after the reset and 0 once the last handle is reassigned.
  auto first = std::make_unique<Art>(handle("T1"));
  EXPECT_EQ(recordCount("T1"), 1);
  {
    // From a navigation result and from a match: the same record.
    std::unique_ptr<Art> group(first->parent());
    std::unique_ptr<Art> child(group->firstChild());
    // The second and third values of the criterion are 0, so it matches on type alone. Of G's two
    // children only T1 is a text frame, hence one match.
    ArtVector matches = group->matchingArt({{qdn::core::ArtTypeMaskTextFrame, 0, 0}});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_TRUE(*child == *first);
    EXPECT_TRUE(*matches[0] == *first);
    // Comparing the facet pointers is stricter than comparing the handles: equal addresses mean
    // that both handles reach the same record, not two records for the same host art.
    EXPECT_EQ(child->textArt(), first->textArt());  // one record, one facet
    // The three are first, child and the single match. The group handle has a record of its own
    // and does not count here.
    EXPECT_EQ(recordCount("T1"), 3);
  }
  EXPECT_EQ(recordCount("T1"), 1);
  // The copy raises the count to 2 before the original goes, so the reset brings it down to 1 and
  // the record survives.
  Art second(*first);
  first.reset();
  // Releasing one leaves the other usable.
  EXPECT_EQ(second.artType(), qdn::core::ArtTypeTextFrame);
  EXPECT_EQ(recordCount("T1"), 1);
  // Assigning an empty handle does release the old record, unlike ArtStyle, where such an
  // assignment changes nothing. The count falls from 1 to 0 and the record leaves the map, so
  // recordCount finds nothing and answers 0.
  second = Art();  // the empty handle's record is shared in turn
  EXPECT_TRUE(second.isEmpty());
  EXPECT_EQ(recordCount("T1"), 0);
}

// The host art P1 stays in the document throughout; what goes with the last handle is the map's
// entry. An entry left behind would point to a record that no handle keeps alive.
TEST_F(ArtTest, TheLastReleaseRemovesTheRecordFromTheMap) {
  {
    Art art(handle("P1"));
    EXPECT_NE(artMap().find(handle("P1")), nullptr);
  }
  EXPECT_EQ(artMap().find(handle("P1")), nullptr);
}

// The constructor takes the pointer by reference so that it can clear it. If the art already has a
// record, the new wrapper is surplus, is deleted and the pointer becomes null; otherwise the
// record adopts the wrapper and the pointer keeps its value. In neither case may the caller delete
// it afterwards.
TEST_F(ArtTest, AWrapperOfARegisteredArtIsDeletedAndTheCallersPointerCleared) {
  Art registered(handle("T2"));
  qdn::aip::Art* wrapper = new qdn::aip::Art(handle("T2"));
  Art second(wrapper);
  EXPECT_EQ(wrapper, nullptr);
  EXPECT_TRUE(second == registered);
  EXPECT_EQ(recordCount("T2"), 2);

  // A new art's wrapper is taken over as it is.
  qdn::aip::Art* fresh = new qdn::aip::Art(handle("C1"));
  // The address is noted beforehand, since the constructor is able to change the variable passed
  // to it.
  const qdn::aip::Art* kept = fresh;
  Art taken(fresh);
  EXPECT_EQ(fresh, kept);
  EXPECT_EQ(taken.artHandle(), handle("C1"));
}

TEST_F(ArtTest, AssignmentSharesTheOtherRecordAndReleasesItsOwn) {
  Art t1(handle("T1"));
  Art t1Again(t1);
  Art t2(handle("T2"));
  // One reference moves from T1's record to T2's: T1 goes from 2 to 1, and T2 from 1 to 2.
  t1Again = t2;
  EXPECT_TRUE(t1Again == t2);
  EXPECT_EQ(recordCount("T1"), 1);
  EXPECT_EQ(recordCount("T2"), 2);
  t1Again = t1Again;  // itself: nothing changes
  EXPECT_EQ(recordCount("T2"), 2);
}

// With no registry there is no map to share records through, so the constructor yields an empty
// handle and does not adopt the wrapper. This is the one case in these tests where the caller
// still owns the wrapper after passing it in, and a null check on the pointer tells the cases
// apart.
TEST_F(ArtTest, HandlesMadeWithoutTheRegistryAreEmptyAndLeaveTheWrapperWithTheCaller) {
  detachRegistry();
  {
    qdn::aip::Art* wrapper = new qdn::aip::Art(handle("T1"));
    Art art(wrapper);
    EXPECT_TRUE(art.isEmpty());
    EXPECT_NE(wrapper, nullptr);
    EXPECT_FALSE(art.isLocked());
    // This differs from a default-made handle with the registry attached, whose facets exist over
    // the empty record. Code that can run without the registry must check the facet pointer for
    // null.
    EXPECT_EQ(art.textArt(), nullptr);  // no facets on such a record
    EXPECT_EQ(art.artHandle(), nullptr);
    // The pointer was left set, so the wrapper is still the test's to free.
    delete wrapper;
    Art byHandle(handle("T1"));
    EXPECT_TRUE(byHandle.isEmpty());
  }
  // The block has closed by now, so the handles made without a registry are also destroyed without
  // one. The map must then be empty: neither their making nor their release may have left an
  // entry.
  attachRegistry();
  EXPECT_TRUE(artMap().empty());
}

TEST_F(ArtTest, ARecordOwnedByItsTextFrameFacetIsNeverRegistered) {
  // As the text model makes them for the frames of a story: a host handle
  // and a wrapper, no facets, owned by a text-frame facet of its own.
  auto* data = new qdn::core::__IntArtData;
  data->art = handle("T3");
  data->wrapper = new qdn::aip::Art(handle("T3"));
  auto* frame = new qdn::core::TextArt(data);
  // With this flag set, deleting the facet deletes the record too. Facets of registered records
  // have it false, because there the handles' count decides how long the record lives.
  frame->owns = true;
  // No handle counts this record, so its count stays 0 and cannot be used to tell whether it is in
  // use; the owning facet alone keeps it.
  EXPECT_EQ(data->refCount, 0);
  EXPECT_EQ(data->textArt, nullptr);
  EXPECT_EQ(artMap().find(handle("T3")), nullptr);
  delete frame;  // takes the record and its wrapper with it
  // A handle of the same art is an ordinary registered one.
  Art art(handle("T3"));
  // A count of 1 shows that the new handle got a fresh record and did not pick up anything from
  // the one just deleted.
  EXPECT_EQ(recordCount("T3"), 1);
}

// --- Equality and empty handles -------------------------------------------------------------

TEST_F(ArtTest, EqualityFollowsTheHostArt) {
  const Art empty1;
  const Art empty2;
  const Art t1(handle("T1"));
  const Art t2(handle("T2"));
  EXPECT_TRUE(empty1 == empty2);
  // Empty against filled is tried in both directions, since each side in turn is the one without
  // host art.
  EXPECT_FALSE(empty1 == t1);
  EXPECT_FALSE(t1 == empty1);
  EXPECT_TRUE(t1 != t2);
  EXPECT_TRUE(t1 == Art(handle("T1")));
}

TEST_F(ArtTest, AnEmptyHandleAnswersNeutrallyAndCallsNoHost) {
  Art empty;
  // The log is cleared after the handle is made, so whatever the host was asked while making it is
  // not held against the operations that follow.
  host().clearLog();
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.artHandle(), nullptr);
  EXPECT_EQ(empty.hostRef(), nullptr);
  EXPECT_EQ(empty.uuid(), "");
  EXPECT_EQ(empty.artType(), qdn::core::ArtTypeUnknown);
  EXPECT_FALSE(empty.isSelected());
  EXPECT_FALSE(empty.isFullySelected());
  EXPECT_FALSE(empty.isLocked());
  EXPECT_FALSE(empty.isHidden());
  EXPECT_FALSE(empty.isEditable());
  EXPECT_FALSE(empty.hasLockedAncestor());
  EXPECT_EQ(empty.attributes(), 0u);
  EXPECT_FALSE(empty.hasAttribute(qdn::core::ArtAttributeLocked));
  EXPECT_EQ(empty.childCount(), 0);
  EXPECT_EQ(empty.parent(), nullptr);
  EXPECT_EQ(empty.firstChild(), nullptr);
  EXPECT_EQ(empty.nextSibling(), nullptr);
  EXPECT_EQ(empty.layer(), nullptr);
  EXPECT_FALSE(empty.dispose());
  EXPECT_FALSE(empty.disposeChildren());
  EXPECT_TRUE(empty.matchingArt({{qdn::core::ArtTypeMaskAll, 0, 0}}).empty());
  EXPECT_TRUE(empty.begin().atEnd());
  // The setters must return quietly as well. They give no answer to check, so the proof is the
  // empty call log at the end.
  empty.setLocked(false);
  empty.setHidden(true);
  empty.select();
  empty.setAttributes(0);
  empty.markDirty();
  // Its facets exist, over the empty record.
  ASSERT_NE(empty.textArt(), nullptr);
  // The facet of an empty handle is not null but its record has no wrapper, so code working
  // through a facet has to test the wrapper before using it.
  EXPECT_EQ(empty.textArt()->data->wrapper, nullptr);
  EXPECT_NE(empty.pathArt(), nullptr);
  // Each stray call is reported with its suite and function number, which points to the operation
  // that made it.
  for (const vhost::SuiteCall& call : host().calls())
    ADD_FAILURE() << "host call " << call.suite << " " << call.function;
}

TEST_F(ArtTest, ArtDisposedThroughAnotherHandleAnswersNeutrally) {
  Art art(handle("P1"));
  EXPECT_TRUE(art.isValid());
  // The temporary copy shares the record with art and is gone at the end of the statement. The
  // disposal is therefore seen through the shared record, while art still holds its reference.
  EXPECT_TRUE(Art(art).dispose());
  EXPECT_FALSE(art.isValid());
  // The two tests ask different things: isEmpty is about the handle's record, isValid about the
  // host art behind it. After a disposal a handle is neither empty nor valid.
  EXPECT_FALSE(art.isEmpty());  // the record stays until its last handle goes
  EXPECT_EQ(art.artType(), qdn::core::ArtTypeUnknown);
  EXPECT_EQ(art.parent(), nullptr);
  EXPECT_FALSE(art.isLocked());
}

// --- Identity --------------------------------------------------------------------------------

TEST_F(ArtTest, TypeAndIdentifierComeFromTheHost) {
  const Art group(handle("G"));
  const Art compound(handle("C"));
  EXPECT_EQ(group.artType(), qdn::core::ArtTypeGroup);
  EXPECT_EQ(compound.artType(), qdn::core::ArtTypeCompoundPath);
  EXPECT_EQ(Art(handle("P1")).artType(), qdn::core::ArtTypePath);
  const std::string uuid = group.uuid();
  // The usual text form of a UUID has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_NE(uuid, compound.uuid());
  EXPECT_EQ(uuid, Art(handle("G")).uuid());
}

TEST_F(ArtTest, MarkingDirtyCallsTheArtSuiteWithTheStyleFlag) {
  Art art(handle("P1"));
  host().clearLog();
  art.markStyleDirty();
  art.markDirty();
  // Both operations end in the same function of the suite, so two calls mean one from each.
  EXPECT_EQ(host().callCount("AI Art Suite", 21, 74), 2u);
}

TEST_F(ArtTest, FacetsAreTheRecordsOwn) {
  const Art art(handle("T1"));
  ASSERT_NE(art.textArt(), nullptr);
  // A facet reached through a handle must not own the record: other handles may share it, and
  // deleting it with the facet would leave them dangling.
  EXPECT_FALSE(art.textArt()->owns);
  // The text facet exposes its record as a field, while the plugin group and raster facets expose
  // it through a method; the lines below check that they lead to the same record.
  EXPECT_EQ(art.textArt()->data->art, handle("T1"));
  EXPECT_EQ(art.pluginGroupArt()->data(), art.textArt()->data);
  EXPECT_EQ(art.rasterArt()->data(), art.textArt()->data);
  // Making the facets (on first use) made sure of their suites.
  for (const void* facet : {static_cast<const void*>(art.maskArt()), static_cast<const void*>(art.meshArt()),
                            static_cast<const void*>(art.pathArt()), static_cast<const void*>(art.placedArt())})
    EXPECT_NE(facet, nullptr);
  const std::pair<const char*, int> suites[] = {{"AI Plugin Group Suite", 6},
                                                {"AI Mask Suite", 5},
                                                {"AI Mesh Suite", 6},
                                                {"AI Paint Style Suite", 10},
                                                {"AI PathConstruction Suite", 5},
                                                {"AI Placed Suite", 11},
                                                {"AI Raster Suite", 10}};
  // A count of exactly 1 fails both when a facet did not acquire its suite and when a suite was
  // acquired a second time.
  for (const auto& [name, version] : suites) EXPECT_EQ(host().acquireCount(name, version), 1) << name;
}

// --- Attributes --------------------------------------------------------------------------------

TEST_F(ArtTest, AttributesReadTheHostBits) {
  struct Row {
    const char* name;
    uint32_t attributes;
  };
  const Row rows[] = {
      {"T1", 0},
      {"T2", qdn::core::ArtAttributeSelected | qdn::core::ArtAttributeFullySelected},
      {"T3", qdn::core::ArtAttributeHidden},
      {"T4", qdn::core::ArtAttributeLocked | qdn::core::ArtAttributeHidden},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Art art(handle(row.name));
    // The whole value is compared, so a stray extra bit fails here even if the single tests below
    // it would pass.
    EXPECT_EQ(art.attributes(), row.attributes);
    EXPECT_EQ(art.isLocked(), (row.attributes & qdn::core::ArtAttributeLocked) != 0);
    EXPECT_EQ(art.isHidden(), (row.attributes & qdn::core::ArtAttributeHidden) != 0);
    EXPECT_EQ(art.isSelected(), (row.attributes & qdn::core::ArtAttributeSelected) != 0);
  }
}

TEST_F(ArtTest, AttributeSettersRoundTripThroughTheHost) {
  Art art(handle("T1"));
  art.setLocked(true);
  EXPECT_TRUE(art.isLocked());
  EXPECT_TRUE(hostArt("T1")->has(kArtLocked));
  // Editable is the reverse of locked here: locking makes the art not editable, and setting it
  // editable takes the lock off again.
  EXPECT_FALSE(art.isEditable());
  art.setEditable(true);
  EXPECT_FALSE(art.isLocked());
  art.setHidden(true);
  EXPECT_TRUE(art.isHidden());
  EXPECT_TRUE(hostArt("T1")->has(kArtHidden));
  art.setHidden(false);
  EXPECT_FALSE(hostArt("T1")->has(kArtHidden));
  art.setSelected(true);
  EXPECT_TRUE(art.isSelected());
  // Selecting a text frame as a whole gives it both selection attributes, the plain one and the
  // full one.
  EXPECT_TRUE(art.isFullySelected());
  art.deselect();
  EXPECT_FALSE(art.isSelected());

  // Each bit that can be written, through setAttribute and back.
  for (uint32_t bit = qdn::core::ArtAttributeSelected; bit <= qdn::core::ArtAttributeHost0x800; bit <<= 1) {
    // The loop doubles the bit each round and includes its upper bound. Each bit is cleared again
    // before the next is tried, so a bit that leaked into its neighbour would show.
    SCOPED_TRACE(bit);
    art.setAttribute(bit, true);
    EXPECT_TRUE(art.hasAttribute(bit));
    art.setAttribute(bit, false);
    EXPECT_FALSE(art.hasAttribute(bit));
  }
}

TEST_F(ArtTest, SetAttributesWritesEveryWritableBitAndKeepsTheOthers) {
  Art art(handle("T4"));
  // T4 is already locked and hidden. The host double gets four more bits directly, and the check
  // below shows that the first two are still there.
  hostArt("T4")->setAttributes(kArtAttr0x200 | kArtAttr0x400 | kArtAttr0x800 | kArtAttr0x10,
                               kArtAttr0x200 | kArtAttr0x400 | kArtAttr0x800 | kArtAttr0x10);
  const uint32_t before = art.attributes();
  EXPECT_EQ(before & (qdn::core::ArtAttributeLocked | qdn::core::ArtAttributeHidden),
            qdn::core::ArtAttributeLocked | qdn::core::ArtAttributeHidden);
  art.setAttributes(0);
  // Writing 0 clears the lock, the hiding and 0x10 but leaves 0x200, 0x400 and 0x800 as they were.
  // A caller cannot take setAttributes(0) to mean that attributes() will then answer 0.
  EXPECT_EQ(art.attributes(), uint32_t(qdn::core::ArtAttributeHost0x200 | qdn::core::ArtAttributeHost0x400 |
                                       qdn::core::ArtAttributeHost0x800));
  EXPECT_EQ(hostArt("T4")->attributes(), kArtAttr0x200 | kArtAttr0x400 | kArtAttr0x800);

  const uint32_t written =
      qdn::core::ArtAttributeLocked | qdn::core::ArtAttributeHost0x20 | qdn::core::ArtAttributeHost0x40000;
  // Three bits are written and the three kept ones remain, so the host ends with six bits set.
  art.setAttributes(written);
  EXPECT_EQ(hostArt("T4")->attributes(),
            kArtLocked | kArtAttr0x20 | kArtAttr0x40000 | kArtAttr0x200 | kArtAttr0x400 | kArtAttr0x800);
}

TEST_F(ArtTest, SelectingAGroupSelectsEverythingInItButLockingDoesNot) {
  Art group(handle("G"));
  group.select();
  for (const char* name : {"G", "T1", "P1"}) EXPECT_TRUE(hostArt(name)->has(kArtSelected)) << name;
  // Selection spreads from the group to its members in the host, but a lock is stored on the group
  // alone. To learn whether a member is locked through its group, ask hasLockedAncestor, not
  // isLocked.
  group.setLocked(true);
  EXPECT_FALSE(hostArt("T1")->has(kArtLocked));
  // The group is still locked at this point, and deselecting nevertheless reaches the group and
  // its members.
  group.deselect();
  for (const char* name : {"G", "T1", "P1"}) EXPECT_FALSE(hostArt(name)->has(kArtSelected)) << name;
}

TEST_F(ArtTest, AncestorTestsLeaveOutTheArtItself) {
  Art t1(handle("T1"));
  t1.setLocked(true);
  // T1 carries the lock itself and nothing above it does, so the answer is false although isLocked
  // would be true.
  EXPECT_FALSE(t1.hasLockedAncestor());
  // The parent is changed through a different handle after t1 was made; t1 sees it because the
  // ancestors are looked at when the question is asked.
  Art(handle("G")).setHidden(true);
  EXPECT_TRUE(t1.hasHiddenAncestor());
  EXPECT_FALSE(t1.hasSelectedAncestor());
  // The layer's group art is an ancestor too: the bottom layer is locked.
  EXPECT_TRUE(Art(handle("T3")).hasLockedAncestor());
}

// --- The tree ------------------------------------------------------------------------------------

TEST_F(ArtTest, NavigationWalksTheHostTree) {
  const Art group(handle("G"));
  EXPECT_EQ(group.childCount(), 2);
  std::unique_ptr<Art> first(group.firstChild());
  std::unique_ptr<Art> last(group.lastChild());
  EXPECT_EQ(nameOf(*first), "T1");
  EXPECT_EQ(nameOf(*last), "P1");
  std::unique_ptr<Art> next(first->nextSibling());
  EXPECT_TRUE(*next == *last);
  // Running off the end of the siblings gives a null pointer, not an empty handle, so callers must
  // test the pointer before using the result.
  EXPECT_EQ(next->nextSibling(), nullptr);
  std::unique_ptr<Art> previous(last->previousSibling());
  EXPECT_TRUE(*previous == *first);
  EXPECT_EQ(Art(handle("P1")).childCount(), 0);
  // Above the top of a layer is the layer's group art, and the layer.
  std::unique_ptr<Art> layerGroup(group.parent());
  ASSERT_NE(layerGroup, nullptr);
  EXPECT_TRUE(hostArt("G")->parent()->isLayerGroup());
  EXPECT_EQ(layerGroup->artHandle(), hostArt("G")->parent()->handle());
  // T1 lies inside a group, not directly in the layer, and its layer is still found.
  std::unique_ptr<qdn::core::Layer> layer(first->layer());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->title(), "Top");
}

TEST_F(ArtTest, AnIteratorWalksTheArtAndTheSiblingsThatFollowIt) {
  // An iterator begins at the art it is made from, not at that art's children. To walk what is
  // inside G it must be begun on G's first child; begun on G it would yield G and then G's own
  // siblings.
  std::unique_ptr<Art> first(Art(handle("G")).firstChild());
  std::vector<std::string> seen;
  for (Art::Iterator it = first->begin(); !it.atEnd(); it.next()) {
    // The iterator hands out a new handle at each step and the caller must delete it, or its
    // record stays in the map.
    std::unique_ptr<Art> art(it.art());
    seen.push_back(nameOf(*art));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"T1", "P1"}));

  // Begun on the last child: that child, then the end.
  Art::Iterator fromLast = Art(handle("P1")).begin();  // outlives its handle
  std::unique_ptr<Art> only(fromLast.art());
  EXPECT_EQ(nameOf(*only), "P1");
  fromLast.next();
  EXPECT_TRUE(fromLast.atEnd());
  EXPECT_EQ(fromLast.art(), nullptr);
}

TEST_F(ArtTest, DisposeChildrenEmptiesGroupsAndCompoundPathsOnly) {
  Art compound(handle("C"));
  // The compound path itself remains, with no children, while C1 and C2 disappear from the
  // document.
  EXPECT_TRUE(compound.disposeChildren());
  EXPECT_EQ(compound.childCount(), 0);
  EXPECT_EQ(hostArt("C1"), nullptr);
  EXPECT_EQ(hostArt("C2"), nullptr);
  Art path(handle("P1"));
  // A path is refused with false and is left untouched; the call must not fall back to disposing
  // the path itself.
  EXPECT_FALSE(path.disposeChildren());
  EXPECT_NE(hostArt("P1"), nullptr);
}

// --- Matching inside art ---------------------------------------------------------------------------

TEST_F(ArtTest, MatchingInsideArtTurnsCriteriaIntoHostSpecs) {
  // Replaces the default document with one that mixes types, depths and attributes: A and Line are
  // hidden, C is locked, and B and Line lie one group deeper than the others.
  open(R"({ "name": "Inside", "layers": [ { "name": "L", "art": [
      { "type": "group", "name": "Outer", "art": [
        { "type": "text", "kind": "area", "name": "A", "hidden": true },
        { "type": "group", "name": "Inner", "art": [
          { "type": "text", "kind": "point", "name": "B" },
          { "type": "path", "name": "Line", "hidden": true } ] },
        { "type": "text", "kind": "area", "name": "C", "locked": true } ] } ] } ] })");
  const Art outer(handle("Outer"));
  using Spec = Art::MatchSpec;
  // A criterion holds a type mask, attributes and a value for them. With Hidden and 10 the hidden
  // frame A matches; with Hidden and 0 the frames without it, B and C, match; with attributes 0
  // the state does not matter and A, B and C are found.
  struct Row {
    const char* what;
    std::vector<Spec> specs;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {"text frames", {{qdn::core::ArtTypeMaskTextFrame, 0, 0}}, {"A", "B", "C"}},
      {"hidden text frames", {{qdn::core::ArtTypeMaskTextFrame, qdn::core::ArtAttributeHidden, 10}}, {"A"}},
      {"visible text frames",
       {{qdn::core::ArtTypeMaskTextFrame, qdn::core::ArtAttributeHidden, 0}},
       {"B", "C"}},
      {"groups and text frames", {{0x81, 0, 0}}, {"A", "Inner", "B", "C"}},
      {"anything hidden", {{qdn::core::ArtTypeMaskAll, qdn::core::ArtAttributeHidden, 10}}, {"A", "Line"}},
      {"two criteria",
       {{qdn::core::ArtTypeMaskPath, 0, 0}, {qdn::core::ArtTypeMaskTextFrame, 4, 10}},
       {"Line", "C"}},
      {"no type", {{0, 0, 0}}, {}},
      {"no criteria", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The names are compared in order as well as content. The row for groups and text frames
    // expects Inner between A and B, and leaves out Outer: the search covers what is inside the
    // art, not the art itself.
    EXPECT_EQ(namesOf(outer.matchingArt(row.specs)), row.names);
  }
}

TEST_F(ArtTest, MatchingSendsOneHostSpecPerTypeAndCriterion) {
  const Art group(handle("G"));
  host().clearLog();
  // A criterion without a type produces no host spec, and with no specs the answer is an empty
  // list without asking the host.
  EXPECT_TRUE(group.matchingArt({{0, 0, 0}}).empty());
  EXPECT_FALSE(host().wasCalled("AI Matching Art Suite", 7, 6));  // no spec, no call
  // The host's refusal is no "nothing matches": it is raised, as the
  // document's matching raises it.
  host().failFunction("AI Matching Art Suite", 7, 6, kInjected);
  try {
    group.matchingArt({{qdn::core::ArtTypeMaskAll, 0, 0}});
    // Reached only if nothing was thrown. Without this line a refusal swallowed as an empty result
    // would let the test pass.
    ADD_FAILURE() << "a refusal answered as no match";
  } catch (const ai::Error& error) {
    EXPECT_EQ(error.code(), kInjected);
  }
}

// The table of virtual operations: the destructor (two slots), then every
// operation in its order; the centre, which the order does not name, last.
TEST(ArtHandle, ItsOperationsComeInTheirOrder) {
  using qdn::core::Art;
  // Virtual calls go by position in the table, so inserting, removing or moving an operation in
  // Art shifts those after it, and callers built against the former order would reach the wrong
  // one. The list starts at 2, after the destructor's slots: operator= is 2, dispose 3,
  // disposeChildren 4. A change to Art's virtual operations has to be matched here and in the code
  // that calls them.
  qdntest::expectSlotsInOrder(
      2, {
             QDN_SLOT(Art, operator=),
             QDN_SLOT(Art, dispose),
             QDN_SLOT(Art, disposeChildren),
             QDN_SLOT(Art, duplicate),
             QDN_SLOT(Art, artHandle),
             QDN_SLOT(Art, hostRef),
             QDN_SLOT(Art, uuid),
             QDN_SLOT(Art, isEmpty),
             QDN_SLOT(Art, isValid),
             QDN_SLOT(Art, operator==),
             QDN_SLOT(Art, operator!=),
             QDN_SLOT(Art, artType),
             QDN_SLOT(Art, uid),
             QDN_SLOT(Art, pluginGroupArt),
             QDN_SLOT(Art, maskArt),
             QDN_SLOT(Art, meshArt),
             QDN_SLOT(Art, pathArt),
             QDN_SLOT(Art, placedArt),
             QDN_SLOT(Art, rasterArt),
             QDN_SLOT(Art, textArt),
             QDN_SLOT(Art, markStyleDirty),
             QDN_SLOT(Art, markDirty),
             QDN_SLOT(Art, select),
             QDN_SLOT(Art, deselect),
             QDN_SLOT(Art, isSelected),
             QDN_SLOT(Art, isFullySelected),
             QDN_SLOT(Art, setSelected),
             QDN_SLOT(Art, isEditable),
             QDN_SLOT(Art, setEditable),
             QDN_SLOT(Art, isLocked),
             QDN_SLOT(Art, setLocked),
             QDN_SLOT(Art, isHidden),
             QDN_SLOT(Art, setHidden),
             QDN_SLOT(Art, hasSelectedAncestor),
             QDN_SLOT(Art, hasLockedAncestor),
             QDN_SLOT(Art, hasHiddenAncestor),
             QDN_SLOT(Art, attributes),
             QDN_SLOT(Art, setAttributes),
             QDN_SLOT(Art, hasAttribute),
             QDN_SLOT(Art, setAttribute),
             QDN_SLOT(Art, dictionary),
             QDN_SLOT(Art, bounds),
             QDN_SLOT(Art, strokelessBounds),
             QDN_SLOT(Art, boundsWithOptions),
             QDN_SLOT(Art, updateBounds),
             QDN_SLOT(Art, transformedBounds),
             QDN_SLOT(Art, updateLink),
             QDN_SLOT(Art, x),
             QDN_SLOT(Art, y),
             QDN_SLOT(Art, width),
             QDN_SLOT(Art, height),
             QDN_SLOT(Art, length),
             QDN_SLOT(Art, area),
             QDN_SLOT(Art, isCenterPointVisible),
             QDN_SLOT(Art, setCenterPointVisible),
             QDN_SLOT(Art, artboard),
             QDN_SLOT(Art, artboards),
             QDN_SLOT(Art, layer),
             QDN_SLOT(Art, childCount),
             QDN_SLOT(Art, parent),
             QDN_SLOT(Art, firstChild),
             QDN_SLOT(Art, lastChild),
             QDN_SLOT(Art, nextSibling),
             QDN_SLOT(Art, previousSibling),
             QDN_SLOT(Art, symbol),
             QDN_SLOT(Art, setSymbol),
             QDN_SLOT(Art, matchingArt),
             QDN_SLOT(Art, hasFill),
             QDN_SLOT(Art, hasStroke),
             QDN_SLOT(Art, isLayerGroup),
             QDN_SLOT(Art, isClipGroup),
             QDN_SLOT(Art, setClipGroup),
             QDN_SLOT(Art, isDimensionObject),
             QDN_SLOT(Art, artStyle),
             QDN_SLOT(Art, setArtStyle),
             QDN_SLOT(Art, isStyled),
             QDN_SLOT(Art, styledArt),
             QDN_SLOT(Art, replaceWithStyleResult),
             QDN_SLOT(Art, blendMode),
             QDN_SLOT(Art, setBlendMode),
             QDN_SLOT(Art, opacity),
             QDN_SLOT(Art, setOpacity),
             QDN_SLOT(Art, knockout),
             QDN_SLOT(Art, inheritedKnockout),
             QDN_SLOT(Art, setKnockout),
             QDN_SLOT(Art, reorder),
             QDN_SLOT(Art, expand),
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
             QDN_SLOT(Art, transformWithOptions),
             QDN_SLOT(Art, scaleStrokes),
             QDN_SLOT(Art, canIsolate),
             QDN_SLOT(Art, isIsolated),
             QDN_SLOT(Art, enterIsolationMode),
             QDN_SLOT(Art, center),
         });
}

}  // namespace qdncoreArtTest
}  // namespace
