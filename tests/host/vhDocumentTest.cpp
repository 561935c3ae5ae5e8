// The simulated document: the order in which the host walks its art.

#include "vhDocument.h"

#include "vhDocumentFixture.h"
#include "vhStory.h"

namespace {

using vhtest::DocumentTest;

// The walk is depth-first: a group's name comes first, then everything it holds, then its next
// sibling, and a layer is finished before the one below it starts.
TEST_F(DocumentTest, DocumentOrderIsLayersTopDownThenEachArtBeforeWhatItHolds) {
  vhost::Document* d = open(R"({"name": "D", "layers": [
    {"name": "One", "art": [
      {"type": "group", "name": "A", "art": [
        {"type": "group", "name": "A1", "art": [{"type": "path", "name": "A1a"}, {"type": "path", "name": "A1b"}]},
        {"type": "path", "name": "A2"}]},
      {"type": "path", "name": "B"}]},
    {"name": "Two", "art": [{"type": "path", "name": "C"}]}]})");
  // A fatal check, since every later line dereferences the document.
  ASSERT_NE(d, nullptr);
  // A sublayer stands among its layer's art, where its group art is.
  vhost::Layer* sub = d->insertLayer(d->layers()[0], kPlaceInsideOnBottom, "Sub");
  sub->group()->insert(std::make_unique<vhost::Art>(kPathArt, "S"), 0);
  // Index 99 lies past A's two children, so A3 lands at the end, after A2.
  art("A")->insert(std::make_unique<vhost::Art>(kPathArt, "A3"), 99);

  // Sub sits at the bottom of One, so S follows B yet still comes before C on Two.
  EXPECT_EQ(artNames(), (std::vector<std::string>{"A", "A1", "A1a", "A1b", "A2", "A3", "B", "S", "C"}));
  EXPECT_EQ(art("S")->layer(), sub);
  EXPECT_EQ(sub->parent(), d->layers()[0]);
  EXPECT_EQ(art("A1b")->document(), d);
  EXPECT_EQ(art("Nothing"), nullptr);
}

TEST_F(DocumentTest, NewLayersAreNumberedAfterTheLayersMadeBefore) {
  vhost::Document* d = open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->insertLayer(nullptr, kPlaceAboveAll)->title(), "Layer 3");
  // The number follows the order of making, not the place in the stack: this layer goes to the
  // bottom and is still 4.
  EXPECT_EQ(d->insertLayer(nullptr, kPlaceBelowAll)->title(), "Layer 4");
  EXPECT_EQ(d->insertLayer(nullptr, 0), nullptr);
}

TEST_F(DocumentTest, ACopyHasNewHandlesAndNoThread) {
  // With capacity 3, A shows "sto" of "story" and the remaining "ry" flows on to B.
  vhost::Document* d = open(R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "group", "name": "G", "selected": true, "art": [
      {"type": "text", "kind": "area", "name": "A", "text": "story", "capacity": 3, "next": "B"}]},
    {"type": "text", "kind": "area", "name": "B"}]}]})");
  ASSERT_NE(d, nullptr);
  auto copy = art("G")->copy();
  EXPECT_NE(copy->handle(), handle("G"));
  EXPECT_EQ(copy->attributes(), art("G")->attributes());
  ASSERT_EQ(copy->children().size(), 1u);
  const vhost::TextFrame& t = *copy->firstChild()->textFrame();
  EXPECT_EQ(vhost::utf8Of(t.story->text()), "sto") << "the text A shows: B holds the rest";
  EXPECT_EQ(t.capacity, 3);
  // The copied story lists the copied frame alone, with no pointer back to A or B.
  EXPECT_EQ(t.story->frames, std::vector<vhost::Art*>{copy->firstChild()});
  EXPECT_EQ(art("A")->textFrame()->story->frames, (std::vector<vhost::Art*>{art("A"), art("B")}));
  // The bytes go into vectors because comparing the raw arrays would compare their addresses.
  EXPECT_NE(std::vector<uint8_t>(copy->uuid().bytes, copy->uuid().bytes + 16),
            std::vector<uint8_t>(art("G")->uuid().bytes, art("G")->uuid().bytes + 16));
}

}  // namespace
