// Expanding art: the host's pieces, the handle following the new art by its
// identifier, and the record moving with it in the art map.

#include <AIExpand.h>
#include <gtest/gtest.h>

#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreEnumConverters.h"
#include "vhDocument.h"
#include "vhUIDs.h"

namespace {

// S is a filled and stroked path with a named identifier; G a group of a
// stroked path and a text frame.
const char* const kArt = R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "path", "name": "S", "uid": "Shape", "bounds": [10, 10, 20, 20], "fill": {"gray": 0.5},
     "stroke": {"rgb": [1, 0, 0]}, "strokeWidth": 4},
    {"type": "group", "name": "G", "art": [
      {"type": "path", "name": "GS", "bounds": [0, 0, 10, 10], "stroke": {"gray": 1}},
      {"type": "text", "kind": "point", "name": "GT", "bounds": [0, 20, 10, 10], "text": "t"}]}]}]})";

using ExpandTest = qdntest::DocumentFixture;

TEST_F(ExpandTest, AStrokedPathBecomesAGroupOfItsFillAndStrokeOutline) {
  vhost::Document* document = open(kArt);
  const AIArtHandle old = handle("S");
  std::unique_ptr<qdn::core::Art> s(qdn::core::artFromWrapper(new qdn::aip::Art(old)));
  const qdn::core::Art other(*s);
  ASSERT_TRUE(s->expand(0, 0));
  EXPECT_EQ(vhost::Art::find(old), nullptr);  // the old art is gone
  EXPECT_EQ(s->artType(), qdn::core::ArtTypeGroup);
  vhost::Art* group = vhost::Art::find(s->artHandle());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->uidName(), "Shape");  // the old art's identifier
  ASSERT_EQ(group->children().size(), 2u);
  EXPECT_EQ(group->children()[0]->fill()->kind, vhost::Paint::kGray);
  EXPECT_FALSE(group->children()[0]->hasStroke());
  const vhost::Box outline = group->children()[1]->box();
  EXPECT_EQ(outline.left, 8);  // half the stroke width further out
  EXPECT_EQ(outline.width, 24);
  EXPECT_EQ(group->children()[1]->fill()->kind, vhost::Paint::kRGB);
  EXPECT_EQ(document->layers()[0]->group()->firstChild(), group);

  // Every handle of the record follows, and a handle made from the new art
  // afterwards shares the record (the map no longer holds the old key).
  EXPECT_EQ(other.artHandle(), s->artHandle());
  const qdn::core::Art fresh(s->artHandle());
  EXPECT_TRUE(fresh == *s);
  EXPECT_EQ(artMap().find(old), nullptr);
}

TEST_F(ExpandTest, GroupsExpandTheirChildrenAndRefusalsChangeNothing) {
  open(kArt);
  qdn::aip::Art g(handle("G"));
  ASSERT_TRUE(g.expand(0, 0));
  vhost::Art* group = vhost::Art::find(g.artHandle());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->children().size(), 2u);  // GS's stroke outline, GT's copy
  EXPECT_EQ(group->children()[1]->type(), kTextFrameArt);

  qdn::aip::Art gs(group->firstChild()->handle());
  host().failFunction(kAIExpandSuite, kAIExpandSuiteVersion, 0, SPFourCC("FAIL"));
  const AIArtHandle before = gs.artHandle();
  EXPECT_FALSE(gs.expand(0, 0));
  EXPECT_EQ(gs.artHandle(), before);
  std::unique_ptr<qdn::core::Art> text(qdn::core::artFromWrapper(new qdn::aip::Art(group->children()[1]->handle())));
  EXPECT_FALSE(text->expand(0, 0));
  EXPECT_EQ(text->artType(), qdn::core::ArtTypeTextFrame);
}

TEST(ExpandOptionsTest, OptionsReachTheHostRenumbered) {
  struct Row {
    uint32_t options;
    ASInt32 host;
  } rows[] = {{1, 1}, {64, 64}, {127, 127}, {128, 16384}, {256, 32768}, {512, 65536}, {1024, 0}, {0x281, 0x10001 | 16384}};
  for (const Row& row : rows) EXPECT_EQ(qdn::core::__expandOptionsToHost(row.options), row.host) << row.options;
}

}  // namespace
