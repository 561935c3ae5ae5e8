// Expanding art: the host's pieces, the handle following the new art by its
// identifier, and the record moving with it in the art map; a handle made
// to stand for other art keeps nothing of the art before.

#include <AIExpand.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreHostContainers.h"
#include "vhDictionary.h"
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

// --- What a handle keeps of its art ----------------------------------------------------------

// G holds the text frame T; U is a text frame of its own; both have a
// dictionary entry.
const char* const kFrames = R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "group", "name": "G", "art": [
      {"type": "text", "kind": "area", "name": "T", "bounds": [0, 0, 200, 50], "text": "ab c", "size": 12,
       "dictionary": {"of": "T"}}]},
    {"type": "text", "kind": "area", "name": "U", "bounds": [0, 100, 200, 50], "text": "de", "size": 12,
     "dictionary": {"of": "U"}}]}]})";

constexpr uint32_t kTextToOutlines = 2;

// Whether `art` and everything inside it is selected.
bool wholeSelected(const vhost::Art& art) {
  if ((art.attributes() & kArtSelected) == 0) return false;
  for (const auto& child : art.children())
    if (!wholeSelected(*child)) return false;
  return true;
}

// Whether the host's dictionary of `art` holds `key`.
bool hostHas(const vhost::Art& art, const std::string& key) {
  const vhost::Dictionary* dictionary = art.dictionaryIfMade();
  return dictionary && dictionary->entries().count(key) != 0;
}

class HeldStateTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    open(kFrames);
  }

  // The host's art in T's place (G's only child).
  static vhost::Art* inTsPlace() { return hostArt("G")->firstChild(); }

  // Uses what the handle keeps of its art: its dictionary (written) and its
  // selection (made and taken back).
  static void useHeldState(qdn::core::Art& art) {
    const std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art.dictionary());
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->setString("before", "1"));
    art.select();
    art.deselect();
  }

  // `art` stands for `now` in every respect: its handle and type, a
  // selection of it and all it holds, its dictionary read and written.
  static void expectStandsFor(qdn::core::Art& art, vhost::Art& now, const std::string& row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(art.artHandle(), now.handle());
    EXPECT_EQ(art.artType(), qdn::core::__artTypeFromHost(static_cast<ASInt16>(now.type())));
    art.select();
    EXPECT_TRUE(wholeSelected(now)) << "the art and all it holds";
    art.deselect();
    const std::unique_ptr<qdn::core::ai::Dictionary> dictionary(art.dictionary());
    ASSERT_NE(dictionary, nullptr);
    EXPECT_FALSE(dictionary->hasKey("before")) << "the former art's";
    EXPECT_TRUE(dictionary->setString("after", "2"));
    std::string read;
    EXPECT_TRUE(dictionary->getString("after", read));
    EXPECT_EQ(read, "2");
    EXPECT_TRUE(hostHas(now, "after")) << "written into the art's own dictionary";
  }
};

// The product's road: a gathered text frame expanded to outlines and then
// selected selects every glyph, as the same frame taken by its handle does.
TEST_F(HeldStateTest, AGatheredTextFrameExpandedThenSelectedSelectsEveryGlyph) {
  const qdn::core::CurrentDocument document;
  qdn::core::ArtList list;
  document.artOfTypes(list, qdn::core::ArtTypeMaskTextFrame);
  qdn::core::Art a = list.at(0);
  ASSERT_TRUE(a.expand(kTextToOutlines, 0));
  a.select();
  vhost::Art* group = inTsPlace();
  ASSERT_EQ(group->type(), kGroupArt);
  ASSERT_EQ(group->children().size(), 3u);  // a, b, c
  EXPECT_TRUE(wholeSelected(*group));
}

// The dictionary written before the expand and read after it: the handle's
// dictionary is then the group's, which answers and keeps what is written.
TEST_F(HeldStateTest, TheDictionaryAfterAnExpandIsTheGroups) {
  qdn::core::Art t(handle("T"));
  const std::unique_ptr<qdn::core::ai::Dictionary> before(t.dictionary());
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->setString("before", "1"));
  ASSERT_TRUE(t.expand(kTextToOutlines, 0));
  const std::unique_ptr<qdn::core::ai::Dictionary> after(t.dictionary());
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->setString("after", "2"));
  std::string read;
  EXPECT_TRUE(after->getString("after", read));
  EXPECT_EQ(read, "2");
  EXPECT_TRUE(hostHas(*inTsPlace(), "after"));
}

// Every operation that makes a handle stand for other host art, on handles
// of T made every way, each used (its dictionary and selection) before the
// operation: the handle then stands for the new art in every respect.
TEST_F(HeldStateTest, EveryWayToOtherArtForgetsTheFormerArt) {
  using Handle = std::function<qdn::core::Art(qdn::core::ArtList&)>;
  const std::vector<std::pair<std::string, Handle>> ways = {
      {"by handle", [](qdn::core::ArtList&) { return qdn::core::Art(handle("T")); }},
      {"from a gathered list",
       [](qdn::core::ArtList& list) {
         qdn::core::CurrentDocument().artOfTypes(list, qdn::core::ArtTypeMaskTextFrame);
         return list.at(0);
       }},
      {"from a match",
       [](qdn::core::ArtList&) {
         qdn::core::ArtVector found;
         qdn::core::CurrentDocument().artOfTypes(found, qdn::core::ArtTypeMaskTextFrame);
         return *found.at(0);
       }},
      {"from a child step",
       [](qdn::core::ArtList&) {
         const std::unique_ptr<qdn::core::Art> child(qdn::core::Art(handle("G")).firstChild());
         return *child;
       }},
  };
  using Operation = std::function<bool(qdn::core::Art&)>;
  const std::vector<std::pair<std::string, Operation>> operations = {
      {"expand", [](qdn::core::Art& art) { return art.expand(kTextToOutlines, 0); }},
      {"replaced by its style's result",
       [](qdn::core::Art& art) {
         art.replaceWithStyleResult();
         return true;
       }},
  };
  for (const auto& [way, make] : ways) {
    for (const auto& [operation, run] : operations) {
      open(kFrames);
      qdn::core::ArtList list;
      qdn::core::Art art = make(list);
      ASSERT_EQ(nameOf(art), "T") << way;
      useHeldState(art);
      ASSERT_TRUE(run(art)) << way << ", " << operation;
      expectStandsFor(art, *inTsPlace(), way + ", " + operation);
    }
  }

  // A gathered list aims its kept record at the next art asked for.
  open(kFrames);
  qdn::core::ArtList list;
  qdn::core::CurrentDocument().artOfTypes(list, qdn::core::ArtTypeMaskTextFrame);
  {
    qdn::core::Art t = list.at(0);
    useHeldState(t);
  }
  qdn::core::Art u = list.at(1);
  expectStandsFor(u, *hostArt("U"), "the list's next art");
}

TEST(ExpandOptionsTest, OptionsReachTheHostRenumbered) {
  struct Row {
    uint32_t options;
    ASInt32 host;
  } rows[] = {{1, 1}, {64, 64}, {127, 127}, {128, 16384}, {256, 32768}, {512, 65536}, {1024, 0}, {0x281, 0x10001 | 16384}};
  for (const Row& row : rows) EXPECT_EQ(qdn::core::__expandOptionsToHost(row.options), row.host) << row.options;
}

}  // namespace
