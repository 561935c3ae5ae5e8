// The public artboard handle: one shared record per artboard, forwarding to
// the wrapper, deletion that keeps the other handles on their artboards, and
// the art that lies on an artboard.

#include "qdncoreArtboard.h"

#include <AIDocument.h>
#include <AILayer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArtboard.h"
#include "qdnaipPluginGlobals.h"
#include "qdncoreArtboardData.h"
#include "qdncoreCoreGlobals.h"
#include "vhArtboards.h"
#include "vhDocument.h"
#include "vhDocuments.h"

namespace {
namespace qdncoreArtboardTest {

using qdn::core::Artboard;
using qdn::core::ArtboardPoint;
using qdn::core::ArtboardRect;

// Three artboards side by side, 100 wide: A from x 0, B from x 200, C from
// x 400. Art: "In" and "Edge" (touching A's right edge) on A; group "G"
// across A and B holding "GA" (on A) and "GB" (on B); group "Far" (on C
// only) holding "FarChild"; the layer "Bottom" has a sublayer holding
// "SubArt" on A. A is coloured.
const char* const kBoards = R"({"name": "Boards", "artboards": [
    {"name": "A", "bounds": [0, 0, 100, 100], "color": {"rgb": [0, 0.5, 1]}}, {"name": "B", "bounds": [200, 0, 100, 100]},
    {"name": "C", "bounds": [400, 0, 100, 100]}],
  "layers": [
    { "name": "Top", "art": [
      { "type": "path", "name": "In", "bounds": [10, 10, 20, 20] },
      { "type": "path", "name": "Edge", "bounds": [100, 50, 30, 10] },
      { "type": "group", "name": "G", "art": [
        { "type": "path", "name": "GA", "bounds": [50, 50, 10, 10] },
        { "type": "path", "name": "GB", "bounds": [250, 50, 10, 10] } ] },
      { "type": "group", "name": "Far", "art": [
        { "type": "path", "name": "FarChild", "bounds": [450, 50, 10, 10] } ] } ] },
    { "name": "Bottom" }
  ] })";

class ArtboardTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kBoards);
    vhost::Layer* sub = document->insertLayer(document->layers()[1], kPlaceInsideOnTop, "Sub");
    auto art = std::make_unique<vhost::Art>(kPathArt, "SubArt");
    art->setBox(vhost::Box{0, 90, 5, 5});
    sub->group()->insert(std::move(art), 0);
  }
  void TearDown() override {
    EXPECT_TRUE(qdn::core::coreGlobals()->artboards.empty()) << "artboard records left behind";
    EXPECT_EQ(vhost::ArtboardProperties::outstanding(), 0u);
    DocumentFixture::TearDown();
  }

  static Artboard handleOf(int32_t index) {
    qdn::aip::Artboard* wrapper = new qdn::aip::Artboard(index);
    Artboard handle(wrapper);
    if (handle.isEmpty()) delete wrapper;
    return handle;
  }
  // The count of handles of the record of the first document's artboard at
  // `index`.
  int32_t recordCount(int32_t index) const {
    qdn::core::__IntArtboardData* data = nullptr;
    return qdn::core::coreGlobals()->artboards.get(qdn::core::__ArtboardKey{document->handle(), index}, data) && data
               ? data->refCount
               : 0;
  }

  vhost::Document* document = nullptr;
};

TEST_F(ArtboardTest, HandlesOfOneArtboardShareOneRecord) {
  Artboard first = handleOf(1);
  qdn::aip::Artboard* wrapper = new qdn::aip::Artboard(1);
  Artboard second(wrapper);
  EXPECT_EQ(wrapper, nullptr);  // the record had one already
  EXPECT_TRUE(first == second);
  EXPECT_EQ(recordCount(1), 2);
  second.setName("Renamed");
  EXPECT_EQ(first.name(), "Renamed");

  Artboard copy(first);
  EXPECT_EQ(recordCount(1), 3);
  copy = handleOf(2);
  EXPECT_TRUE(copy != first);
  EXPECT_EQ(recordCount(1), 2);
  EXPECT_EQ(recordCount(2), 1);
  EXPECT_EQ(copy.name(), "C");
}

TEST_F(ArtboardTest, OperationsForwardToTheWrapper) {
  Artboard b = handleOf(1);
  EXPECT_FALSE(b.isEmpty());
  EXPECT_TRUE(b.hasProperties());
  const ArtboardRect bounds = b.bounds();
  EXPECT_EQ(bounds.left(), 200);
  EXPECT_EQ(bounds.bottom(), 100);
  ArtboardRect moved;
  moved.origin = ArtboardPoint(20, 30);
  moved.size.width = 40;
  moved.size.height = 50;
  b.setBounds(moved);
  EXPECT_TRUE(b.bounds() == moved);
  b.setRulerOrigin(ArtboardPoint(3, 4));
  EXPECT_EQ(b.rulerOrigin().x, 3);
  EXPECT_EQ(b.rulerOrigin().y, 4);
  EXPECT_EQ(document->artboards()[1].rulerOrigin.v, 4);
  b.setFlagA(true);
  EXPECT_TRUE(b.flagA());
  EXPECT_FALSE(b.isFlagAClear());
  b.setFlagAClear(true);
  EXPECT_FALSE(document->artboards()[1].flagA);
  b.setFlagB(true);
  EXPECT_TRUE(b.flagB());
  EXPECT_FALSE(b.isActive());
  document->setActiveArtboard(1);
  EXPECT_TRUE(b.isActive());
  // Past the last artboard the host has no properties.
  EXPECT_FALSE(handleOf(3).hasProperties());
}

TEST_F(ArtboardTest, HandlesMadeWithoutTheRegistryAreEmpty) {
  detachRegistry();
  qdn::aip::Artboard* wrapper = new qdn::aip::Artboard(0);
  {
    Artboard empty(wrapper);
    EXPECT_NE(wrapper, nullptr);  // still the caller's
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.hasProperties());
    EXPECT_FALSE(empty.dispose());
    EXPECT_EQ(empty.name(), "");
    EXPECT_TRUE(empty.bounds() == ArtboardRect());
    EXPECT_EQ(empty.rulerOrigin().x, 0);
    EXPECT_FALSE(empty.flagA());
    EXPECT_FALSE(empty.isFlagAClear());
    EXPECT_FALSE(empty.isActive());
    EXPECT_TRUE(empty.artOnArtboard().empty());
    EXPECT_TRUE(empty.color() == qdn::core::ArtColor(0.0));
    empty.setName("ignored");
    EXPECT_TRUE(empty == Artboard(empty));
  }
  delete wrapper;
  attachRegistry();
  EXPECT_EQ(document->artboards()[0].name, "A");
  Artboard live = handleOf(0);
  Artboard none = handleOf(0);
  EXPECT_TRUE(live == none);
}

TEST_F(ArtboardTest, TheColourIsSetAndReadBackThroughTheHost) {
  using qdn::core::ArtColor;
  // A's colour comes from the document.
  const ArtColor::Channels a = handleOf(0).color().channels();
  EXPECT_EQ(a.type, qdn::core::ArtColorTypeRGB);
  EXPECT_EQ(a.rgb.green, 0.5);
  EXPECT_EQ(a.rgb.blue, 1);
  Artboard b = handleOf(1);
  EXPECT_EQ(b.color().colorType(), qdn::core::ArtColorTypeNone);
  struct Row {
    const char* name;
    ArtColor color;
    int kind;
    int32_t readType;
  } rows[] = {
      {"RGB", ArtColor(qdn::aip::ArtColor::fromRGB(1, 0.5, 0)), vhost::Paint::kRGB, qdn::core::ArtColorTypeRGB},
      {"gray", ArtColor(0.25), vhost::Paint::kRGB, qdn::core::ArtColorTypeRGB},
      {"CMYK", ArtColor(qdn::aip::ArtColor(0, 0.25, 0.5, 0)), vhost::Paint::kCMYK, qdn::core::ArtColorTypeCMYK},
      {"none", ArtColor(), vhost::Paint::kNone, qdn::core::ArtColorTypeNone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    b.setColor(row.color);
    EXPECT_EQ(document->artboards()[1].color.kind, row.kind);
    EXPECT_EQ(b.color().colorType(), row.readType);
  }
  b.setColor(ArtColor(qdn::aip::ArtColor(0, 0.25, 0.5, 0)));
  const ArtColor::Channels channels = b.color().channels();
  EXPECT_EQ(channels.cmyk.magenta, 0.25);
  EXPECT_EQ(channels.cmyk.yellow, 0.5);
}

// Artboards are known by their index, so a deletion would otherwise leave a
// handle of a later artboard answering for the one that moved into its place.
TEST_F(ArtboardTest, DeletingKeepsTheOtherHandlesOnTheirArtboards) {
  Artboard a = handleOf(0);
  Artboard b = handleOf(1);
  Artboard c = handleOf(2);
  Artboard alsoA = a;
  EXPECT_TRUE(a.dispose());
  ASSERT_EQ(document->artboards().size(), 2u);
  EXPECT_EQ(b.name(), "B");
  EXPECT_EQ(c.name(), "C");
  EXPECT_EQ(c.bounds().left(), 400);
  // The deleted one answers neutrally through every handle.
  EXPECT_EQ(alsoA.name(), "");
  EXPECT_FALSE(alsoA.dispose());
  EXPECT_TRUE(alsoA != b);
  // A handle made now for a place finds the handle of the artboard there.
  EXPECT_TRUE(handleOf(0) == b);
  EXPECT_TRUE(handleOf(1) == c);
  EXPECT_EQ(recordCount(1), 1);
  // Deleting through a later handle leaves the earlier ones alone.
  EXPECT_TRUE(c.dispose());
  EXPECT_EQ(b.name(), "B");
  EXPECT_EQ(document->artboards().size(), 1u);
}

// Another document's artboards have indexes of their own: a deletion there
// leaves the handles of this one on their artboards, and a handle made there
// for an index shares nothing with this one's handle of that index.
TEST_F(ArtboardTest, ADeletionInAnotherDocumentLeavesThisDocumentsHandlesOnTheirArtboards) {
  enum class Through { Dispose, SetName };
  for (const Through through : {Through::Dispose, Through::SetName}) {
    SCOPED_TRACE(through == Through::Dispose ? "dispose" : "setName");
    vhost::Document* first = open(kBoards);
    Artboard b = handleOf(1);
    Artboard c = handleOf(2);
    vhost::Document* second = open(R"({"name": "Second", "layers": [{"name": "L"}], "artboards": [
        {"name": "X", "bounds": [0, 0, 10, 10]}, {"name": "Y", "bounds": [20, 0, 10, 10]},
        {"name": "Z", "bounds": [40, 0, 10, 10]}]})");
    {
      Artboard y = handleOf(1);
      EXPECT_EQ(qdn::core::coreGlobals()->artboards.size(), 3u);  // one record each for B, C and Y
      EXPECT_EQ(y.name(), "Y");
      EXPECT_TRUE(handleOf(0).dispose());
      EXPECT_EQ(y.name(), "Y");
      EXPECT_TRUE(handleOf(0) == y);
    }
    ASSERT_EQ(second->artboards().size(), 2u);
    ASSERT_TRUE(vhost::Documents::instance().setCurrent(first));
    EXPECT_EQ(b.name(), "B");
    EXPECT_EQ(c.name(), "C");
    EXPECT_TRUE(handleOf(2) == c);
    if (through == Through::Dispose) {
      EXPECT_TRUE(c.dispose());
      ASSERT_EQ(first->artboards().size(), 2u);
      EXPECT_EQ(first->artboards()[1].name, "B");
      EXPECT_EQ(b.name(), "B");
    } else {
      c.setName("Renamed");
      EXPECT_EQ(first->artboards()[1].name, "B");
      EXPECT_EQ(first->artboards()[2].name, "Renamed");
    }
    EXPECT_TRUE(vhost::Documents::instance().close(second));
    EXPECT_TRUE(vhost::Documents::instance().close(first));
  }
}

TEST_F(ArtboardTest, ArtOnAnArtboardIsFoundThroughItsGroupsAndSublayers) {
  struct Case {
    int32_t index;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0, {"In", "Edge", "GA", "SubArt"}},
      {1, {"GB"}},
      {2, {"FarChild"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(namesOf(handleOf(c.index).artOnArtboard()), c.names);
  }
}

// Each call of the document's and layers' questions, and of a layer's group
// art, refused alone: the host's code is raised, never read as an artboard
// with nothing on it.
TEST_F(ArtboardTest, ARefusedQuestionOfTheLayersIsRaisedNeverReadAsNoArt) {
  const Artboard a = handleOf(0);
  const SPErr refused = SPFourCC("FAIL");
  host().clearLog();
  a.artOnArtboard();
  std::vector<vhost::SuiteCall> called;
  for (const vhost::SuiteCall& call : host().calls())
    if (((call.suite == kAIDocumentSuite && call.function == 20) || call.suite == kAILayerSuite ||
         (call.suite == kAIArtSuite && (call.function == 4 || call.function == 5))) &&
        std::find(called.begin(), called.end(), call) == called.end())
      called.push_back(call);
  ASSERT_FALSE(called.empty());
  std::vector<size_t> counts;
  for (const vhost::SuiteCall& call : called) counts.push_back(host().callCount(call.suite, call.version, call.function));
  for (size_t each = 0; each < called.size(); ++each) {
    const vhost::SuiteCall& call = called[each];
    // The document asked for after the first time, and its scale, are the
    // art's bounds' questions, not the layers'.
    const size_t calls = call.suite == kAIDocumentSuite ? 1 : counts[each];
    for (size_t nth = 0; nth < calls; ++nth) {
      SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
      host().failFunction(call.suite, call.version, call.function, refused, 1, static_cast<int>(nth));
      try {
        a.artOnArtboard();
        ADD_FAILURE() << "a refusal answered as no art";
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), refused);
      }
      host().clearFailures();
    }
  }
  EXPECT_EQ(namesOf(a.artOnArtboard()), (std::vector<std::string>{"In", "Edge", "GA", "SubArt"}));
}

TEST_F(ArtboardTest, AGroupOffTheArtboardIsNotLookedInto) {
  Artboard b = handleOf(1);
  host().clearLog();
  EXPECT_EQ(namesOf(b.artOnArtboard()), std::vector<std::string>{"GB"});
  // "Far" and the layer "Bottom" lie wholly off B: the bounds of what they
  // hold were never asked for. Asked: Top's group, In, Edge, G, GA, GB,
  // Far, Bottom's group.
  EXPECT_EQ(host().callCount(kAIArtSuite, kAIArtSuiteVersion, 17), 8u);
}

}  // namespace qdncoreArtboardTest
}  // namespace
