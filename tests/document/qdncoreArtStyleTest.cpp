// Graphic styles: the bridge's flags and kinds, the shared public handle
// with its parser kept for the record's life, its entries, and the styles
// of art.

#include "qdncoreArtStyle.h"

#include <AIArtStyle.h>
#include <AIArtStyleParser.h>
#include <gtest/gtest.h>

#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtStyle.h"
#include "qdncoreArtData.h"
#include "qdncoreArtStyleData.h"
#include "qdncoreCoreGlobals.h"
#include "vhDocument.h"
#include "vhStyleParsers.h"

namespace {

using qdn::core::ArtStyle;

// "Plain" (kind 1, flags 0x10040, two paint fields, a blend field, parser
// tests A and C), "Glow" (kind 2, named, with effects: its art shows a
// result art), "Broken" (the parser cannot take it), an unnamed style of
// kind 3. P has Plain; Q has Glow; R has none.
const char* const kStyles = R"({"name": "D",
  "artStyles": [
    {"name": "Plain", "flags": 65600, "paintFields": 2, "blendField": true, "test": true,
     "parserTests": [true, false, true, false]},
    {"name": "Glow", "kind": 2, "effectsA": 1, "effectsB": 2},
    {"name": "Broken", "parse": false},
    {"kind": 2}],
  "layers": [{"name": "L", "art": [
    {"type": "path", "name": "P", "bounds": [0, 0, 10, 10], "style": "Plain"},
    {"type": "path", "name": "Q", "bounds": [20, 0, 10, 10], "style": "Glow"},
    {"type": "path", "name": "R", "bounds": [40, 0, 10, 10]}]}]})";

class ArtStyleTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kStyles);
    for (int i = 0; i < 4; ++i) styles[i] = document->artStyles()[i]->handle();
    document->artStyles()[3]->kind = 3;  // a kind the host's files do not hold
  }
  void TearDown() override {
    EXPECT_EQ(vhost::liveStyleParsers(), 0u) << "parsers not given back";
    EXPECT_TRUE(qdn::core::coreGlobals()->artStyles.empty()) << "art style records left behind";
    DocumentFixture::TearDown();
  }
  static ArtStyle handleOf(AIArtStyleHandle style) {
    qdn::aip::ArtStyle* wrapper = new qdn::aip::ArtStyle(style);
    ArtStyle handle(wrapper);
    if (wrapper && handle.styleHandle() != style) delete wrapper;
    return handle;
  }
  std::unique_ptr<qdn::core::Art> art(const std::string& name) {
    return std::unique_ptr<qdn::core::Art>(qdn::core::artFromWrapper(new qdn::aip::Art(handle(name))));
  }
  vhost::Document* document = nullptr;
  AIArtStyleHandle styles[4] = {};
};

TEST_F(ArtStyleTest, FlagsAreRenumberedAndKindsMapped) {
  struct Row {
    uint32_t host;
    uint32_t flags;
  } rows[] = {{0x1, 0x1},     {0x2, 0x2},       {0x4, 0x4},       {0x8, 0x8},     {0x10, 0x10},
              {0x20, 0x20},   {0x100, 0x40},    {0x200, 0x80},    {0x40, 0x100},  {0x80, 0x200},
              {0x10000, 0x400}, {0x20000, 0x800}, {0x10040, 0x500}, {0x400, 0},     {0xFFFFFFFF, 0xFFF}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.host);
    document->artStyles()[0]->flags = row.host;
    EXPECT_EQ(qdn::aip::ArtStyle(styles[0]).styleFlags(), row.flags);
  }
  EXPECT_EQ(qdn::aip::ArtStyle(styles[0]).styleKind(), 10);
  EXPECT_EQ(qdn::aip::ArtStyle(styles[1]).styleKind(), 20);
  EXPECT_EQ(qdn::aip::ArtStyle(styles[3]).styleKind(), 0);
  EXPECT_EQ(handleOf(styles[3]).styleKind(), 0);
}

TEST_F(ArtStyleTest, NamesAndValidity) {
  qdn::aip::ArtStyle plain(styles[0]);
  EXPECT_EQ(plain.name(), "Plain");
  plain.setName("Simple");
  EXPECT_EQ(document->artStyles()[0]->name, "Simple");
  // The host reports the unnamed style with its flag set.
  EXPECT_EQ(qdn::aip::ArtStyle(styles[3]).name(), "");
  EXPECT_TRUE(plain.isValid());
  document->artStyles().pop_back();
  qdn::aip::ArtStyle gone(styles[3]);
  EXPECT_FALSE(gone.isValid());
  host().clearLog();
  EXPECT_FALSE(gone.isValid());  // not asked again
  EXPECT_EQ(gone.name(), "");
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(ArtStyleTest, HandlesOfOneStyleShareOneRecordAndItsParser) {
  auto* first = new qdn::aip::ArtStyle(styles[0]);
  auto* second = new qdn::aip::ArtStyle(styles[0]);
  {
    ArtStyle a(first);
    EXPECT_EQ(vhost::liveStyleParsers(), 1u);
    ArtStyle b(second);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(vhost::liveStyleParsers(), 1u);  // parsed once
    qdn::core::__IntArtStyleData* data = nullptr;
    ASSERT_TRUE(qdn::core::coreGlobals()->artStyles.get(styles[0], data));
    EXPECT_EQ(data->refCount, 2);
    EXPECT_NE(a, handleOf(styles[1]));
  }
  EXPECT_EQ(vhost::liveStyleParsers(), 0u);  // disposed with the last handle
}

TEST_F(ArtStyleTest, TheParsedStylesEntries) {
  const ArtStyle plain = handleOf(styles[0]);
  EXPECT_TRUE(plain.styleTest());
  EXPECT_EQ(plain.paintFieldCount(), 2);
  EXPECT_EQ(plain.effectCountA(), 0);
  EXPECT_TRUE(plain.parserTestA());
  EXPECT_FALSE(plain.parserTestB());
  EXPECT_TRUE(plain.parserTestC());
  EXPECT_FALSE(plain.parserTestD());
  std::unique_ptr<ArtStyle::PaintField> field(plain.paintField(1));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->data()->style, styles[0]);
  EXPECT_NE(field->data()->field, nullptr);
  EXPECT_EQ(plain.paintField(2), nullptr);
  EXPECT_EQ(std::unique_ptr<ArtStyle::PaintField>(plain.paintFieldA()) != nullptr, true);
  EXPECT_EQ(std::unique_ptr<ArtStyle::PaintField>(plain.paintFieldB()) != nullptr, true);
  EXPECT_EQ(plain.effectA(0), nullptr);
  std::unique_ptr<ArtStyle::BlendField> blend(plain.blendField());
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->data()->reserved, 0);

  const ArtStyle glow = handleOf(styles[1]);
  EXPECT_FALSE(glow.styleTest());
  EXPECT_EQ(glow.effectCountB(), 2);
  EXPECT_NE(std::unique_ptr<ArtStyle::Effect>(glow.effectB(1)), nullptr);
  EXPECT_EQ(glow.blendField(), nullptr);
}

// A parsing the host refused while the handle was made is asked again at
// the next parser operation: the refusal is not kept as a style the host
// cannot parse for as long as the record lives.
TEST_F(ArtStyleTest, AParsingRefusedAtTheMakingIsAskedAgain) {
  for (int function : {0, 2}) {  // the parser's making, the parsing
    SCOPED_TRACE(function);
    host().failFunction(kAIArtStyleParserSuite, kAIArtStyleParserSuiteVersion, function, SPFourCC("FAIL"), 1);
    const ArtStyle plain = handleOf(styles[0]);
    host().clearFailures();
    EXPECT_EQ(vhost::liveStyleParsers(), 0u);
    EXPECT_EQ(plain.paintFieldCount(), 2);
    EXPECT_TRUE(plain.parserTestA());
    EXPECT_EQ(vhost::liveStyleParsers(), 1u);  // kept from here on
    const ArtStyle again = handleOf(styles[0]);
    EXPECT_EQ(again.paintFieldCount(), 2);
    EXPECT_EQ(vhost::liveStyleParsers(), 1u);
  }
}

TEST_F(ArtStyleTest, EmptyHandlesAndUnparsedStylesAnswerNeutrally) {
  qdn::aip::ArtStyle* none = nullptr;
  const ArtStyle empty(none);
  const ArtStyle broken = handleOf(styles[2]);
  EXPECT_EQ(vhost::liveStyleParsers(), 0u);  // the failed parser was given back
  for (const ArtStyle* style : {&empty, &broken}) {
    EXPECT_EQ(style->paintFieldCount(), -1);
    EXPECT_EQ(style->effectCountA(), -1);
    EXPECT_EQ(style->effectCountB(), -1);
    EXPECT_EQ(style->paintField(0), nullptr);
    EXPECT_EQ(style->effectA(0), nullptr);
    EXPECT_EQ(style->blendField(), nullptr);
    EXPECT_FALSE(style->parserTestA());
  }
  EXPECT_TRUE(empty.styleTest());
  EXPECT_EQ(empty.styleFlags(), 0u);
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(broken.name(), "Broken");
  ArtStyle target = handleOf(styles[0]);
  target = empty;  // assigning an empty handle changes nothing
  EXPECT_EQ(target.name(), "Plain");
  EXPECT_TRUE(empty == ArtStyle(none));
}

TEST_F(ArtStyleTest, StylesOfArt) {
  auto p = art("P");
  auto r = art("R");
  std::unique_ptr<ArtStyle> style(p->artStyle());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->name(), "Plain");
  EXPECT_EQ(r->artStyle(), nullptr);
  r->setArtStyle(*style);
  std::unique_ptr<ArtStyle> applied(r->artStyle());
  ASSERT_NE(applied, nullptr);
  EXPECT_TRUE(*applied == *style);

  // A plain style shows the art itself; one with effects a result art.
  EXPECT_EQ(p->styledArt(), nullptr);
  auto q = art("Q");
  std::unique_ptr<qdn::core::Art> shown(q->styledArt());
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->artHandle(), q->artHandle());

  // The result takes the art's place and the handle follows it.
  const AIArtHandle before = p->artHandle();
  p->replaceWithStyleResult();
  EXPECT_NE(p->artHandle(), before);
  EXPECT_NE(p->artHandle(), nullptr);
  EXPECT_EQ(vhost::Art::find(before), nullptr);  // the old art is gone
  EXPECT_EQ(document->layers()[0]->group()->firstChild()->handle(), p->artHandle());
}

}  // namespace
