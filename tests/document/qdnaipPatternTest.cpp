// The host bridge's pattern and symbol wrappers and the public handles over
// them: kinds through the host's entries, shared records, disposal through
// the right suite, bounds at the document's scale, placing instances, the
// actions and queries, the symbol of an instance and the pattern paint of a
// colour.

#include "qdnaipPattern.h"

#include <AIEntry.h>
#include <AIPattern.h>
#include <AISymbol.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdnaipArtColor.h"
#include "qdncoreArtColor.h"
#include "qdncoreArtData.h"
#include "qdncoreCoreGlobals.h"
#include "qdncorePattern.h"
#include "qdncorePatternData.h"
#include "qdncoreWrap.h"
#include "vhContainers.h"
#include "vhDocument.h"
#include "vhReport.h"

namespace {
namespace qdnaipPatternTest {

using qdn::aip::Pattern;
using qdn::aip::Symbol;

constexpr SPErr kInjected = SPFourCC("FAIL");
constexpr double kPi = 3.14159265358979323846;

// The references the plug-in holds of the host's entries made from patterns.
int patternEntryReferences() {
  return vhost::Containers::instance().referencesOfType(vhost::Entry::kPattern);
}

// Patterns of kinds 10 and 20, a symbol (kind 30) with a 20 x 10 definition,
// an instance I of it, a group G, and a path filled with the first pattern.
const char* const kDefinitions = R"({"name": "D", "patterns": [
    {"name": "Dots", "art": [{"type": "path", "name": "Dot", "bounds": [0, 0, 4, 4]}]},
    {"name": "Waves", "kind": 20, "art": [{"type": "path", "name": "Wave", "bounds": [0, 0, 8, 2]}]}],
  "symbols": [{"name": "Star", "art": [{"type": "path", "name": "StarArt", "bounds": [10, 20, 20, 10]}]},
              {"name": "Moon", "art": [{"type": "path", "name": "MoonArt", "bounds": [0, 0, 5, 5]}]}],
  "layers": [{"name": "L", "art": [
    {"type": "symbol", "name": "I", "symbol": "Star", "bounds": [100, 100, 40, 20]},
    {"type": "group", "name": "G", "art": [{"type": "path", "name": "In", "bounds": [0, 0, 1, 1]}]},
    {"type": "path", "name": "P", "bounds": [0, 0, 10, 10],
     "fill": {"pattern": "Dots", "shiftDistance": 3, "shiftAngle": 90, "scale": [50, 200], "rotation": 180,
              "reflect": true, "reflectAngle": 45, "shearAngle": 30, "shearAxis": 60,
              "matrix": [2, 0, 0, 2, 1, 1]}}]}]})";

class PatternTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kDefinitions);
    dots = document->patterns()[0]->handle();
    waves = document->patterns()[1]->handle();
    star = document->patterns()[2]->handle();
    moon = document->patterns()[3]->handle();
  }
  void TearDown() override {
    EXPECT_EQ(patternEntryReferences(), 0) << "entry references not given back";
    EXPECT_TRUE(qdn::core::coreGlobals()->patterns.empty()) << "pattern records left behind";
    DocumentFixture::TearDown();
  }
  std::vector<int> entryCalls() {
    std::vector<int> functions;
    for (const auto& call : host().calls())
      if (call.suite == kAIEntrySuite) functions.push_back(call.function);
    return functions;
  }
  vhost::Document* document = nullptr;
  AIPatternHandle dots = nullptr, waves = nullptr, star = nullptr, moon = nullptr;
};

TEST_F(PatternTest, KindsAreToldByTheHostsEntriesInOrder) {
  struct Row {
    const char* name;
    AIPatternHandle handle;
    int32_t kind;
    std::vector<int> calls;
  } rows[] = {
      // Made by 25: conversions 44, 22, 24 each after a reference (0).
      {"kind 10", dots, 10, {25, 0, 44, 0, 22, 1}},
      {"kind 20", waves, 20, {25, 0, 44, 1}},
      {"kind 30", star, 30, {25, 0, 44, 0, 22, 0, 24, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host().clearLog();
    EXPECT_EQ(Pattern(row.handle).kind(), row.kind);
    EXPECT_EQ(entryCalls(), row.calls);
    EXPECT_EQ(patternEntryReferences(), 0);
  }
  // No entry at all: each way is asked once, and nothing is converted.
  host().answerNull(kAIEntrySuite, kAIEntrySuiteVersion, 25);
  host().answerNull(kAIEntrySuite, kAIEntrySuiteVersion, 45);
  host().answerNull(kAIEntrySuite, kAIEntrySuiteVersion, 23);
  host().clearLog();
  EXPECT_EQ(Pattern(dots).kind(), 0);
  EXPECT_EQ(entryCalls(), (std::vector<int>{25, 45, 23}));
  host().clearFailures();
  // The second way, when the first gives nothing: conversions 24, 22, 44.
  host().answerNull(kAIEntrySuite, kAIEntrySuiteVersion, 25);
  host().clearLog();
  EXPECT_EQ(Pattern(waves).kind(), 20);
  EXPECT_EQ(entryCalls(), (std::vector<int>{25, 45, 0, 24, 0, 22, 0, 44, 1}));
}

TEST_F(PatternTest, NameArtAndBounds) {
  Pattern p(dots);
  EXPECT_EQ(p.name(), "Dots");
  p.setName("Spots");
  EXPECT_EQ(document->patterns()[0]->name, "Spots");
  std::unique_ptr<qdn::aip::Art> art(p.art());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->artHandle(), document->patterns()[0]->art().handle());

  // The definition becomes a copy of the art given.
  qdn::aip::Art group(handle("G"));
  p.setArt(&group);
  EXPECT_EQ(document->patterns()[0]->art().firstChild()->type(), kGroupArt);
  EXPECT_NE(hostArt("G"), nullptr);
  p.setArt(nullptr);

  // Symbol: bounds of the definition's art, y down.
  const qdn::aip::ArtboardRect bounds = Symbol(star).bounds();
  EXPECT_EQ(bounds.origin.x, 10);
  EXPECT_EQ(bounds.origin.y, 20);
  EXPECT_EQ(bounds.size.width, 20);
  EXPECT_EQ(bounds.size.height, 10);
  host().failFunction(kAIPatternSuite, kAIPatternSuiteVersion, 13, kInjected);
  EXPECT_THROW(Symbol(star).bounds(), ai::Error) << "refused bounds are no empty ones";
}

TEST_F(PatternTest, BoundsFollowTheDocumentsScale) {
  vhost::Document* scaled = open(R"({"name": "S", "scale": 2, "layers": [{"name": "L"}],
      "symbols": [{"name": "Box", "art": [{"type": "path", "name": "B", "bounds": [1, 2, 3, 4]}]}]})");
  const qdn::aip::ArtboardRect bounds = Symbol(scaled->patterns()[0]->handle()).bounds();
  EXPECT_EQ(bounds.origin.x, 2);
  EXPECT_EQ(bounds.origin.y, 4);
  EXPECT_EQ(bounds.size.width, 6);
}

TEST_F(PatternTest, DisposalGoesThroughTheWrappersOwnSuite) {
  Symbol used(star);
  EXPECT_FALSE(used.dispose());  // the instance I shows it
  EXPECT_TRUE(used.isValid());
  host().clearLog();
  Symbol s(moon);
  EXPECT_TRUE(s.dispose());
  EXPECT_TRUE(host().wasCalled(kAISymbolSuite, kAISymbolSuiteVersion, 9));
  EXPECT_FALSE(host().wasCalled(kAIPatternSuite, kAIPatternSuiteVersion, 1));
  host().clearLog();
  EXPECT_FALSE(s.isValid());
  EXPECT_EQ(s.name(), "");
  EXPECT_EQ(s.art(), nullptr);
  EXPECT_TRUE(host().calls().empty());
  Pattern p(waves);
  EXPECT_TRUE(p.dispose());
  EXPECT_TRUE(host().wasCalled(kAIPatternSuite, kAIPatternSuiteVersion, 1));
  EXPECT_FALSE(Pattern(waves).isValid());
}

TEST_F(PatternTest, APatternAndASymbolHandleOfOneHostHandleShareOneRecord) {
  qdn::aip::Pattern* plain = new Pattern(star);
  qdn::aip::Symbol* symbolWrapper = new Symbol(star);
  qdn::core::Pattern pattern(plain);
  qdn::core::Symbol symbol(symbolWrapper);
  EXPECT_EQ(symbolWrapper, nullptr);  // the record keeps the pattern wrapper
  EXPECT_TRUE(pattern == symbol);
  qdn::core::__IntPatternData* data = nullptr;
  ASSERT_TRUE(qdn::core::coreGlobals()->patterns.get(star, data));
  EXPECT_EQ(data->refCount, 2);
  // The symbol handle's record holds a plain pattern wrapper: no symbol
  // operation.
  EXPECT_FALSE(symbol.dispose());
  EXPECT_FALSE(symbol.isValid());
  EXPECT_EQ(symbol.art(), nullptr);
  EXPECT_EQ(symbol.name(), "Star");

  // A pattern handle whose record holds a symbol wrapper runs the symbol's
  // disposal.
  qdn::aip::Symbol* moonWrapper = new Symbol(moon);
  qdn::core::Symbol moonSymbol(moonWrapper);
  qdn::aip::Pattern* moonPattern = new Pattern(moon);
  qdn::core::Pattern asPattern(moonPattern);
  EXPECT_EQ(moonPattern, nullptr);
  host().clearLog();
  EXPECT_TRUE(asPattern.dispose());
  EXPECT_TRUE(host().wasCalled(kAISymbolSuite, kAISymbolSuiteVersion, 9));

  // The wrap helper interns as well.
  qdn::aip::Pattern* third = new Pattern(dots);
  alignas(qdn::core::Pattern) unsigned char storage[sizeof(qdn::core::Pattern)];
  qdn::core::Pattern* wrapped = qdn::core::wrapPattern(storage, third);
  EXPECT_FALSE(wrapped->isEmpty());
  EXPECT_EQ(wrapped->kind(), 10);
  wrapped->~Pattern();
  qdn::aip::Symbol* fourth = new Symbol(star);
  alignas(qdn::core::Symbol) unsigned char symbolStorage[sizeof(qdn::core::Symbol)];
  qdn::core::Symbol* wrappedSymbol = qdn::core::wrapSymbol(symbolStorage, fourth);
  EXPECT_EQ(fourth, nullptr) << "the record keeps its own wrapper";
  EXPECT_TRUE(pattern == *wrappedSymbol) << "the one record of the host symbol";
  EXPECT_EQ(data->refCount, 3);
  wrappedSymbol->~Symbol();
}

TEST_F(PatternTest, InstancesArePlacedRelativeToArtOrAtTheCurrentLayer) {
  qdn::aip::Symbol* wrapper = new Symbol(moon);
  qdn::core::Symbol moonSymbol(wrapper);
  std::unique_ptr<qdn::core::Art> group(qdn::core::artFromWrapper(new qdn::aip::Art(handle("G"))));
  std::unique_ptr<qdn::core::Art> beside(
      moonSymbol.placeInstance(qdn::core::ArtboardPoint(30, 40), qdn::core::PaintOrderAbove, group.get()));
  ASSERT_NE(beside, nullptr);
  vhost::Art* placed = vhost::Art::find(beside->artHandle());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->parent(), hostArt("G")->parent());
  EXPECT_EQ(placed->box().left, 30);
  EXPECT_EQ(placed->box().top, 40);
  std::unique_ptr<qdn::core::Art> onLayer(moonSymbol.placeInstance(qdn::core::ArtboardPoint(0, 0), 0));
  ASSERT_NE(onLayer, nullptr);
  bool listed = false;
  for (const std::string& line : vhost::detailLines(*document))
    if (line.find("symbol=Moon") != std::string::npos) listed = true;
  EXPECT_TRUE(listed);
  host().failFunction(kAISymbolSuite, kAISymbolSuiteVersion, 21, kInjected);
  EXPECT_EQ(moonSymbol.placeInstance(qdn::core::ArtboardPoint(0, 0), 0), nullptr);
}

TEST_F(PatternTest, SymbolOfAnInstance) {
  std::unique_ptr<qdn::core::Art> instance(qdn::core::artFromWrapper(new qdn::aip::Art(handle("I"))));
  std::unique_ptr<qdn::core::Symbol> shown(instance->symbol());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "Star");
  std::unique_ptr<qdn::core::Art> group(qdn::core::artFromWrapper(new qdn::aip::Art(handle("G"))));
  EXPECT_EQ(group->symbol(), nullptr);

  qdn::aip::Symbol* wrapper = new Symbol(moon);
  const qdn::core::Symbol moonSymbol(wrapper);
  EXPECT_TRUE(instance->setSymbol(moonSymbol));
  EXPECT_EQ(hostArt("I")->symbol(), moon);
  // setSymbol used to answer true for any art; now the host's answer counts.
  EXPECT_FALSE(group->setSymbol(moonSymbol));
  host().failFunction(kAISymbolSuite, kAISymbolSuiteVersion, 24, kInjected);
  EXPECT_FALSE(instance->setSymbol(*shown));
  EXPECT_EQ(hostArt("I")->symbol(), moon);
}

TEST_F(PatternTest, ActionsAndQueries) {
  qdn::aip::Pattern* dotsWrapper = new Pattern(dots);
  qdn::core::Pattern dotsPattern(dotsWrapper);
  qdn::aip::Symbol* starWrapper = new Symbol(star);
  qdn::core::Symbol starSymbol(starWrapper);
  qdn::aip::Symbol* moonWrapper = new Symbol(moon);
  qdn::core::Symbol moonSymbol(moonWrapper);
  EXPECT_TRUE(dotsPattern.patternQuery());  // P's fill
  EXPECT_TRUE(starSymbol.patternQuery());   // I
  EXPECT_FALSE(moonSymbol.patternQuery());

  std::unique_ptr<qdn::core::Art> group(qdn::core::artFromWrapper(new qdn::aip::Art(handle("G"))));
  host().clearLog();
  EXPECT_TRUE(dotsPattern.patternAction(group.get()));
  EXPECT_TRUE(host().wasCalled(kAIPatternSuite, kAIPatternSuiteVersion, 15));
  EXPECT_TRUE(starSymbol.patternAction(group.get()));
  EXPECT_TRUE(host().wasCalled(kAISymbolSuite, kAISymbolSuiteVersion, 48));
  host().failFunction(kAISymbolSuite, kAISymbolSuiteVersion, 48, kInjected);
  EXPECT_FALSE(starSymbol.patternAction());
}

TEST_F(PatternTest, ThePatternStyleOfAFill) {
  const qdn::aip::ArtColor fill(vhost::toHostColor(*hostArt("P")->fill()));
  EXPECT_EQ(fill.colorType(), qdn::aip::ArtColorTypePattern);
  const qdn::aip::ArtColor::PatternStyle style = fill.patternStyle();
  ASSERT_NE(style.pattern, nullptr);
  EXPECT_EQ(style.pattern->patternHandle(), dots);
  EXPECT_EQ(style.shiftDistance, 3);
  EXPECT_NEAR(style.shiftAngle.radians(), kPi / 2, 1e-12);
  EXPECT_EQ(style.scale.width, 0.5);
  EXPECT_EQ(style.scale.height, 2);
  EXPECT_NEAR(style.rotation.radians(), kPi, 1e-12);
  EXPECT_TRUE(style.reflect);
  EXPECT_NEAR(style.reflectAngle.degrees(), 45, 1e-9);
  EXPECT_NEAR(style.shearAngle.degrees(), 30, 1e-9);
  EXPECT_NEAR(style.shearAxis.degrees(), 60, 1e-9);
  EXPECT_EQ(style.matrix.a, 2);
  EXPECT_EQ(style.matrix.tx, 1);
  EXPECT_EQ(qdn::aip::ArtColor(0.5).patternStyle().pattern, nullptr);

  const qdn::core::ArtColor publicFill(fill);
  const qdn::core::ArtColor::PatternStyle pub = publicFill.patternStyle();
  ASSERT_NE(pub.pattern, nullptr);
  EXPECT_EQ(pub.pattern->name(), "Dots");
  EXPECT_EQ(pub.scaleX, 0.5);
  EXPECT_EQ(pub.scaleY, 2);
  EXPECT_TRUE(pub.reflect);
  const qdn::core::ArtColor::PatternStyle copy(pub);
  EXPECT_TRUE(*copy.pattern == *pub.pattern);
  const qdn::core::ArtColor::PatternStyle none = qdn::core::ArtColor().patternStyle();
  EXPECT_EQ(none.pattern, nullptr);
  EXPECT_EQ(none.scaleX, 0);
  EXPECT_FALSE(none.reflect);
}

}  // namespace qdnaipPatternTest
}  // namespace

namespace {
namespace qdnaipPatternTest {

// An instance of a flat definition (a straight rule) has no area to scale
// by: its length scales by the ratio of the boxes' diagonals, the square root
// of the areas' ratio wherever the scaling is uniform; it encloses nothing.
// A definition of no extent at all measures 0, never infinity or NaN.
TEST_F(PatternTest, AnInstanceOfAFlatDefinitionMeasuresTheRuleScaled) {
  struct Row {
    const char* definition;  // the segments of its one open path
    std::vector<double> box;  // the instance's
    double length;
  };
  const Row rows[] = {
      {"[[0, 0], [10, 0]]", {0, 0, 10, 0}, 10},     {"[[0, 0], [10, 0]]", {50, 50, 20, 0}, 20},
      {"[[0, 0], [10, 0]]", {0, 0, 2.5, 0}, 2.5},   {"[[0, 0], [10, 0]]", {0, 0, 0, 30}, 30},  // turned upright
      {"[[0, 0], [10, 0]]", {0, 0, 6, 8}, 10},      // turned part way
      {"[[0, 0], [0, 10]]", {0, 0, 0, 10}, 10},     {"[[0, 0], [0, 10]]", {7, 3, 0, 40}, 40},
      {"[[10, 0], [0, 0]]", {0, 0, 30, 0}, 30},     {"[[3, 3]]", {0, 0, 0, 0}, 0},
      {"[[3, 3]]", {0, 0, 10, 10}, 0},
  };
  for (const Row& row : rows) {
    std::ostringstream json;
    json << R"({"name": "F", "layers": [{"name": "L", "art": [{"type": "symbol", "name": "Rule", "symbol": "Line", )"
         << R"("bounds": [)" << row.box[0] << ", " << row.box[1] << ", " << row.box[2] << ", " << row.box[3]
         << R"(]}]}], "symbols": [{"name": "Line", "art": [{"type": "path", "name": "Flat", "segments": )"
         << row.definition << "}]}]}";
    SCOPED_TRACE(json.str());
    vhost::Document* flat = open(json.str());
    ASSERT_NE(flat, nullptr);
    qdn::aip::Art instance(flat->findArt("Rule")->handle());
    EXPECT_NEAR(instance.length(), row.length, 1e-9);
    EXPECT_EQ(instance.area(), 0);
    EXPECT_EQ(instance.signedArea(), 0);
  }
}

}  // namespace qdnaipPatternTest
}  // namespace

namespace {
namespace qdnaipPatternTest {

// An instance measures its definition's art, scaled by the ratio of the
// instance's box to the definition's: a 20 x 10 rectangle (length 60, area
// 200) shown in a 40 x 20 box (4 times the area) measures 120 and 800; shown
// as a 5 x 5 square (length 20, area 25), 32 times the area, 20 * sqrt(32)
// and 800.
TEST_F(PatternTest, AnInstanceMeasuresItsDefinitionScaledToItsBox) {
  vhost::Document* shapes = open(R"({"name": "S", "layers": [{"name": "L", "art": [
      {"type": "symbol", "name": "Shown", "symbol": "Box", "bounds": [100, 100, 40, 20]}]}],
    "symbols": [
      {"name": "Box", "art": [{"type": "path", "name": "Rect", "closed": true,
                               "segments": [[10, 20], [30, 20], [30, 30], [10, 30]]}]},
      {"name": "Square", "art": [{"type": "path", "name": "Sq", "closed": true,
                                  "segments": [[0, 0], [5, 0], [5, 5], [0, 5]]}]}]})");
  ASSERT_NE(shapes, nullptr);
  qdn::aip::Art instance(shapes->findArt("Shown")->handle());
  EXPECT_DOUBLE_EQ(instance.length(), 120);
  EXPECT_DOUBLE_EQ(instance.area(), 800);

  const Symbol square(shapes->patterns()[1]->handle());
  ASSERT_TRUE(instance.setSymbol(&square));
  EXPECT_DOUBLE_EQ(instance.length(), 20 * std::sqrt(32.0));
  EXPECT_DOUBLE_EQ(instance.area(), 800);
}

}  // namespace qdnaipPatternTest
}  // namespace
