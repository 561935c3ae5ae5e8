// Paragraph features: reading, setting and clearing each attribute of a set,
// the enumerations and objects at the host boundary, and applying a set to
// the paragraphs of a range.

#include "qdncoreTextParaFeatures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextParaFeatures.h"
#include "qdnaipTextTabStop.h"
#include "qdncoreTextCharFeatures.h"
#include "qdncoreTextTabStop.h"

namespace {
namespace qdncoreTextParaFeaturesTest {

using qdn::core::TextCharFeatures;
using qdn::core::TextParaFeatures;
using qdn::core::TextRange;
using qdn::core::TextTabStopSet;

using qdntest::text;
// item() returns a new handle that the caller owns, so each one is put into a unique_ptr and
// deleted within its own turn of the loop. A set without stops reads just "stops".
std::string text(const TextTabStopSet& v) {
  std::string out = "stops";
  for (int32_t i = 0; i < v.size(); ++i) out += " " + text(std::unique_ptr<qdn::core::TextTabStop>(v.item(i))->position());
  return out;
}
// Shows the leading alone, which is the one value the table below puts into its default character
// features. An unassigned leading gives its own text, so it cannot pass for a leading of 0.
std::string text(const TextCharFeatures& v) {
  double leading = 0;
  return v.leading(leading) ? "leading " + text(leading) : "no leading";
}

// Frames of their own for the layout: size 10, 5 points a character and 12
// a line.
const char* const kParagraphs = R"({ "name": "Paragraphs", "layers": [ { "name": "L", "art": [
    { "type": "text", "kind": "area", "name": "Two", "size": 10, "bounds": [0, 0, 50, 36], "text": "ab\rcd" },
    { "type": "text", "kind": "area", "name": "Fits", "size": 10, "bounds": [0, 0, 50, 24], "text": "Spring sale" },
    { "type": "text", "kind": "area", "name": "Tab", "size": 10, "bounds": [0, 0, 50, 12], "text": "a\tb" } ] } ] })";

// Opens the three small area frames for each test and makes feature sets and tab rulers that
// belong to no text. hostFeatures() shows what really arrived in the host, and measure() shows
// what a frame's layout does with it.
class TextParaFeaturesTest : public qdntest::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    std::string problem;
    auto document = vhost::readDocumentText(kParagraphs, "paragraphs.json", problem);
    ASSERT_TRUE(document) << problem;
    vhost::Documents::instance().open(std::move(document));
  }
  // Builds a handle over a new, empty host feature set. The suites come first because the SDK
  // object calls the host when it is constructed. acquire() gives this function a count on the
  // wrapper, which is released once the handle holds its own, so the handle alone keeps the
  // wrapper afterwards.
  std::unique_ptr<TextParaFeatures> newFeatures() {
    qdn::aip::acquireTextEngineSuites();
    const ATE::IParaFeatures host;
    qdn::aip::TextParaFeatures* wrapper = qdn::aip::TextParaFeatures::acquire(host.GetRef());
    // The wrap function builds the handle in memory the caller provides. It comes from the global
    // operator new, so the unique_ptr can delete the handle in the usual way.
    std::unique_ptr<TextParaFeatures> handle(
        qdn::core::wrapTextParaFeatures(::operator new(sizeof(TextParaFeatures)), wrapper));
    wrapper->release();
    return handle;
  }
  // Takes the same steps as newFeatures(), but passes the paint suite along when the text suites
  // are acquired.
  std::unique_ptr<TextCharFeatures> newCharFeatures() {
    qdn::aip::acquireTextEngineSuites(&qdn::aip::paintSuite());
    const ATE::ICharFeatures host;
    qdn::aip::TextCharFeatures* wrapper = qdn::aip::TextCharFeatures::acquire(host.GetRef());
    std::unique_ptr<TextCharFeatures> handle(
        qdn::core::wrapTextCharFeatures(::operator new(sizeof(TextCharFeatures)), wrapper));
    wrapper->release();
    return handle;
  }
  // A new host tab ruler with stops at the positions.
  std::unique_ptr<TextTabStopSet> newStops(const std::vector<float>& positions) {
    qdn::aip::acquireTextEngineSuites();
    // The ruler and each stop are SDK objects of this function. They end with it, and the
    // wrapper's reference keeps the ruler alive for the returned handle.
    ATE::ITabStops host;
    for (float position : positions) {
      ATE::ITabStop stop;
      stop.SetPosition(position);
      host.ReplaceOrAdd(stop);
    }
    qdn::aip::TextTabStopSet* wrapper = qdn::aip::TextTabStopSet::acquire(host.GetRef());
    std::unique_ptr<TextTabStopSet> handle(
        qdn::core::wrapTextTabStopSet(::operator new(sizeof(TextTabStopSet)), wrapper));
    wrapper->release();
    return handle;
  }
  // Returns the engine's own stored set and not a copy, so tests can also write host values that
  // no setter would produce. The reference is good only as long as the host set lives. The handle
  // must not be empty, since neither the SDK object nor the engine's answer is checked for null.
  vhost::Features& hostFeatures(const TextParaFeatures& features) {
    std::unique_ptr<ATE::IParaFeatures> host(features.ateParaFeatures());
    return engine().find<vhost::TextEngine::ParaFeatures>(host->GetRef())->features;
  }
  // The overflow search's measure: the frame's text without and with the overflow.
  std::pair<int32_t, int32_t> measure(const std::string& frame) {
    // The first number is what fits the frame and the second is all of its text, so {7, 11} means
    // that four characters overflow.
    const ATE::ITextFrame host = frameNamed(frame);
    return {host.GetTextRange(false).GetSize(), host.GetTextRange(true).GetSize()};
  }
};

typedef qdntest::FeatureRow<TextParaFeatures> Row;
#define QDN_ROW(...) QDN_FEATURE_ROW(TextParaFeatures, __VA_ARGS__)

// The slots run in blocks: duplicate at 7, 31 getters from 8, 31 setters from 39 and the clearers
// from 70. There are just 24 clearers, because word spacing, letter spacing and glyph scaling
// share one for three values each and the default tab width has none: 31 - 6 - 1. The last is thus
// at 8 + 62 + 23.
TEST(TextParaFeaturesHandle, TheOperationsComeInTheirOrder) {
  qdntest::expectCommonOperationsFirst(&TextParaFeatures::ateParaFeatures);
  using qdntest::slotOf;
  EXPECT_EQ(slotOf(&TextParaFeatures::duplicate), 7);
  EXPECT_EQ(slotOf(&TextParaFeatures::justification), 8);
  EXPECT_EQ(slotOf(&TextParaFeatures::minWordSpacing), 8 + 15) << "the minimum before the maximum";
  EXPECT_EQ(slotOf(&TextParaFeatures::setJustification), 8 + 31);
  EXPECT_EQ(slotOf(&TextParaFeatures::clearJustification), 8 + 62);
  EXPECT_EQ(slotOf(&TextParaFeatures::clearComposerEngine), 8 + 62 + 23);
  EXPECT_EQ(slotOf(&TextRange::uniqueParaFeatures), slotOf(&TextRange::uniqueCharFeatures) + 1);
  EXPECT_EQ(slotOf(&TextRange::uniqueLocalParaFeatures), slotOf(&TextRange::hasLocalParaFeatures) + 1);
  EXPECT_EQ(slotOf(&TextRange::clearLocalParaFeatures), slotOf(&TextRange::hasLocalParaFeatures) + 4);
}

// Each row sets its attribute, reads it back, checks that the host set holds that one value,
// clears it and finds the set empty. All rows share one feature set, so each must leave it empty
// for the next. Values such as 0.1 come back as their single-precision neighbours.
TEST_F(TextParaFeaturesTest, EveryAttributeIsSetReadBackAndCleared) {
  // The ruler and the character features are made before the live objects are counted, so they
  // belong to the baseline that each row is held against.
  std::unique_ptr<TextTabStopSet> stops = newStops({40, 80});
  std::unique_ptr<TextCharFeatures> defaults = newCharFeatures();
  defaults->setLeading(20);
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  const size_t objects = engine().liveObjects();
  const Row rows[] = {
      QDN_ROW(justification, setJustification, clearJustification, int32_t, 210, "210"),
      QDN_ROW(firstLineIndent, setFirstLineIndent, clearFirstLineIndent, double, 0.1, "0.10000000149011612"),
      QDN_ROW(startIndent, setStartIndent, clearStartIndent, double, 5.5, "5.5"),
      QDN_ROW(endIndent, setEndIndent, clearEndIndent, double, 2.25, "2.25"),
      QDN_ROW(spaceBefore, setSpaceBefore, clearSpaceBefore, double, 6, "6"),
      QDN_ROW(spaceAfter, setSpaceAfter, clearSpaceAfter, double, 3, "3"),
      QDN_ROW(autoHyphenate, setAutoHyphenate, clearAutoHyphenate, bool, true, "true"),
      QDN_ROW(hyphenatedWordSize, setHyphenatedWordSize, clearHyphenatedWordSize, int32_t, 7, "7"),
      QDN_ROW(preHyphenSize, setPreHyphenSize, clearPreHyphenSize, int32_t, 3, "3"),
      QDN_ROW(postHyphenSize, setPostHyphenSize, clearPostHyphenSize, int32_t, 4, "4"),
      QDN_ROW(consecutiveHyphenLimit, setConsecutiveHyphenLimit, clearConsecutiveHyphenLimit, int32_t, 2, "2"),
      QDN_ROW(hyphenationZone, setHyphenationZone, clearHyphenationZone, double, 18.5, "18.5"),
      QDN_ROW(hyphenateCapitalized, setHyphenateCapitalized, clearHyphenateCapitalized, bool, false, "false"),
      QDN_ROW(hyphenationPreference, setHyphenationPreference, clearHyphenationPreference, double, 0.3,
              "0.30000001192092896"),
      QDN_ROW(desiredWordSpacing, setDesiredWordSpacing, clearWordSpacing, double, 110, "110"),
      QDN_ROW(minWordSpacing, setMinWordSpacing, clearWordSpacing, double, 90, "90"),
      QDN_ROW(maxWordSpacing, setMaxWordSpacing, clearWordSpacing, double, 150, "150"),
      QDN_ROW(desiredLetterSpacing, setDesiredLetterSpacing, clearLetterSpacing, double, 5, "5"),
      QDN_ROW(minLetterSpacing, setMinLetterSpacing, clearLetterSpacing, double, -5, "-5"),
      QDN_ROW(maxLetterSpacing, setMaxLetterSpacing, clearLetterSpacing, double, 10, "10"),
      QDN_ROW(desiredGlyphScaling, setDesiredGlyphScaling, clearGlyphScaling, double, 100.5, "100.5"),
      QDN_ROW(minGlyphScaling, setMinGlyphScaling, clearGlyphScaling, double, 95, "95"),
      QDN_ROW(maxGlyphScaling, setMaxGlyphScaling, clearGlyphScaling, double, 105, "105"),
      QDN_ROW(singleWordJustification, setSingleWordJustification, clearSingleWordJustification, int32_t, 120,
              "120"),
      QDN_ROW(autoLeadingPercentage, setAutoLeadingPercentage, clearAutoLeadingPercentage, double, 1.5, "1.5"),
      QDN_ROW(leadingType, setLeadingType, clearLeadingType, int32_t, 20, "20"),
      QDN_ROW(tabStops, setTabStops, clearTabStops, TextTabStopSet, *stops, "stops 40 80"),
      Row{"defaultTabWidth", [](TextParaFeatures& f) { f.setDefaultTabWidth(24); },
          [](const TextParaFeatures& f, std::string& out) {
            // This row is written out by hand because the default tab width has no clearer to give
            // the macro. Its null clear makes the loop skip the clearing step.
            double v = 0;
            const bool assigned = f.defaultTabWidth(v);
            out = text(v);
            return assigned;
          },
          nullptr, "24"},
      QDN_ROW(everyLineComposer, setEveryLineComposer, clearEveryLineComposer, bool, true, "true"),
      QDN_ROW(defaultCharFeatures, setDefaultCharFeatures, clearDefaultCharFeatures, TextCharFeatures, *defaults,
              "leading 20"),
      QDN_ROW(composerEngine, setComposerEngine, clearComposerEngine, int32_t, 20, "20"),
  };
  // One row for each of the 31 getters counted in the slot test above.
  ASSERT_EQ(sizeof rows / sizeof rows[0], 31u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.set(*features);
    std::string shown;
    EXPECT_TRUE(row.get(*features, shown));
    EXPECT_EQ(shown, row.shown);
    // Exactly one value, so a setter that also wrote a neighbouring attribute would be noticed.
    EXPECT_EQ(hostFeatures(*features).values.size(), 1u);
    if (row.clear) {
      row.clear(*features);
      EXPECT_FALSE(row.get(*features, shown));
      EXPECT_TRUE(hostFeatures(*features).empty());
    }
    // Needed for the row without a clearer: its value would otherwise stay and the next row would
    // count two.
    hostFeatures(*features).values.clear();
    EXPECT_EQ(engine().liveObjects(), objects) << "rulers and feature sets given back";
  }
}
#undef QDN_ROW

// Setting the minimum to 0 still assigns it, so the set holds four values before the call. The
// clearer takes away the three letter spacings, and one value is left.
TEST_F(TextParaFeaturesTest, AGroupClearerClearsItsThreeValues) {
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  features->setDesiredLetterSpacing(1);
  features->setMinLetterSpacing(0);
  features->setMaxLetterSpacing(2);
  features->setStartIndent(4);
  features->clearLetterSpacing();
  EXPECT_EQ(hostFeatures(*features).values.size(), 1u) << "only the indent stays";
}

// Reads and writes are tested apart, since the conversion is not one to one. Justification 100 and
// 135 are both written as host 0, and so are leading types 10 and 30, so a round trip would not
// give back the code that was set.
TEST_F(TextParaFeaturesTest, EnumerationsConvertAtTheHostBoundary) {
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  // Refers to the engine's own set, so the reads below start from raw host numbers without going
  // through a setter.
  vhost::Features& host = hostFeatures(*features);
  struct Read {
    int attribute;
    int32_t host;
    int32_t code;
  };
  // The result for a number differs by attribute: justification 7 reads as 100, while leading type
  // 2 and composer engine 2 read as 0. These count as assigned all the same, and the getter
  // returns true.
  const Read reads[] = {{vhost::kJustification, 6, 300}, {vhost::kJustification, 7, 100},
                        {vhost::kSingleWordJustification, 0, 100}, {vhost::kLeadingType, 2, 0},
                        {vhost::kComposerEngine, 1, 20}, {vhost::kComposerEngine, 2, 0}};
  for (const Read& row : reads) {
    SCOPED_TRACE(row.host);
    host.values[row.attribute] = row.host;
    int32_t code = -1;
    // Picks the getter that belongs to the attribute. The last branch takes whatever the three
    // tests before it do not, so a row for a further attribute needs a test of its own or it would
    // read the composer engine.
    const bool assigned = row.attribute == vhost::kJustification           ? features->justification(code)
                          : row.attribute == vhost::kSingleWordJustification ? features->singleWordJustification(code)
                          : row.attribute == vhost::kLeadingType             ? features->leadingType(code)
                                                                             : features->composerEngine(code);
    EXPECT_TRUE(assigned);
    EXPECT_EQ(code, row.code);
  }
  struct Write {
    std::function<void()> set;
    int attribute;
    int32_t host;
  };
  const Write writes[] = {
      {[&] { features->setJustification(100); }, vhost::kJustification, 0},
      {[&] { features->setJustification(135); }, vhost::kJustification, 0},
      {[&] { features->setLeadingType(10); }, vhost::kLeadingType, 0},
      {[&] { features->setLeadingType(30); }, vhost::kLeadingType, 0},
      {[&] { features->setComposerEngine(20); }, vhost::kComposerEngine, 1},
  };
  for (const Write& row : writes) {
    // The old value of 5 differs from each expected result. Four of the five rows expect 0, and
    // this shows that the setter really wrote it.
    host.values[row.attribute] = int32_t(5);
    row.set();
    EXPECT_EQ(std::get<int32_t>(*host.find(row.attribute)), row.host);
  }
}

// When an attribute is unassigned the getter returns false, but what happens to the argument
// depends on its type. Plain numbers receive the host's default, so the -1 turns into 36 or 6. An
// enumeration and a handle keep what the caller passed in. Callers must go by the return value and
// not by a changed argument.
TEST_F(TextParaFeaturesTest, UnassignedAttributesWritePlainValuesOnly) {
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  double width = -1;
  int32_t wordSize = -1;
  EXPECT_FALSE(features->defaultTabWidth(width));
  EXPECT_EQ(width, 36) << "the host's default";
  EXPECT_FALSE(features->hyphenatedWordSize(wordSize));
  EXPECT_EQ(wordSize, 6);
  int32_t justification = -1;
  EXPECT_FALSE(features->justification(justification));
  EXPECT_EQ(justification, -1);
  std::unique_ptr<TextTabStopSet> stops = newStops({10});
  // A second handle of the same ruler, taken before the call, serves as the mark to compare with
  // afterwards.
  const TextTabStopSet before(*stops);
  EXPECT_FALSE(features->tabStops(*stops));
  EXPECT_TRUE(*stops == before) << "unassigned: the handle unchanged";
  TextTabStopSet empty;
  EXPECT_FALSE(features->tabStops(empty));
  EXPECT_TRUE(empty.isEmpty());
  TextCharFeatures defaults;
  EXPECT_FALSE(features->defaultCharFeatures(defaults));
  EXPECT_TRUE(defaults.isEmpty());
}

// The feature set stores a copy of the ruler, so the handle read back is not equal to the one that
// was set, although both show a stop at 30. Handles are equal when they share a host list, not
// when the stops are alike.
TEST_F(TextParaFeaturesTest, TabStopsFillTheCallersHandle) {
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  std::unique_ptr<TextTabStopSet> stops = newStops({30});
  features->setTabStops(*stops);
  TextTabStopSet first, second;
  ASSERT_TRUE(features->tabStops(first));
  ASSERT_TRUE(features->tabStops(second));
  EXPECT_EQ(text(first), "stops 30");
  EXPECT_FALSE(first == *stops) << "the set keeps its own copy";
  const TextTabStopSet sharing(first);
  EXPECT_TRUE(sharing == first) << "equal to any handle of the same list";
  // Emptying the source ruler must not reach the stored copy, and a new read still finds the stop
  // at 30.
  stops->removeAll();
  TextTabStopSet again;
  features->tabStops(again);
  EXPECT_EQ(text(again), "stops 30");
}

TEST_F(TextParaFeaturesTest, EmptyArgumentsAndEmptyHandlesMakeNoHostCall) {
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  // Making the feature set called the host already, so the log is emptied to leave just the calls
  // that follow.
  host().clearLog();
  features->setTabStops(TextTabStopSet());
  features->setDefaultCharFeatures(TextCharFeatures());
  // A default-built handle has no host set behind it. Its getters return false and leave the
  // argument alone, its setters and clearers do nothing, and duplicate() returns null.
  TextParaFeatures empty;
  double value = 2;
  EXPECT_FALSE(empty.startIndent(value));
  EXPECT_EQ(value, 2);
  empty.setStartIndent(1);
  empty.clearWordSpacing();
  EXPECT_EQ(empty.duplicate(), nullptr);
  TextRange none;
  EXPECT_EQ(none.uniqueParaFeatures(), nullptr);
  none.setLocalParaFeatures(*features);
  // The log is checked before hostFeatures() is used, because that helper goes through an SDK
  // object of its own.
  EXPECT_TRUE(host().calls().empty());
  EXPECT_TRUE(hostFeatures(*features).empty());
}

// Two handles of different host sets are unequal even while their values agree, as they do right
// after the copy. The later change to 9 must stay in the copy and leave the source at 4.
TEST_F(TextParaFeaturesTest, ADuplicateIsIndependentOfItsSource) {
  std::unique_ptr<TextParaFeatures> features = newFeatures();
  features->setSpaceAfter(4);
  std::unique_ptr<TextParaFeatures> copy(features->duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == *features);
  copy->setSpaceAfter(9);
  double after = 0;
  features->spaceAfter(after);
  EXPECT_EQ(after, 4);
}

// Each applied change shows in what the frame shows, as the overflow search
// measures it.
TEST_F(TextParaFeaturesTest, AppliedAttributesChangeWhatTheFrameShows) {
  std::unique_ptr<TextCharFeatures> fixed = newCharFeatures();
  // Automatic leading has to be off for the fixed leading of 20 to count in the layout.
  fixed->setAutoLeading(false);
  fixed->setLeading(20);
  std::unique_ptr<TextTabStopSet> stops = newStops({48});
  struct Row {
    const char* frame;
    int32_t start, end;  // the range the set is applied to
    // The change is made to the local features read from the range, which are then set back on it.
    std::function<void(TextParaFeatures&)> set;
    std::pair<int32_t, int32_t> before, after;
  };
  // "Two" has room for 36 points: 12 + 20 + 12 is 44, so "cd" drops out and 3 of 5 characters
  // stay. In "Fits" the indent leaves 20 points, or 4 characters a line, and its two lines hold
  // "Spri" and "ng ", 7 of 11. In "Tab" the b would run from 48 to 53, past the width of 50. In
  // the last row the second line, now 20 points further down, no longer fits the height of 24.
  const Row rows[] = {
      {"Two", 3, 5, [](TextParaFeatures& f) { f.setSpaceBefore(20); }, {5, 5}, {3, 5}},
      {"Fits", 0, 0, [](TextParaFeatures& f) { f.setStartIndent(30); }, {11, 11}, {7, 11}},
      {"Tab", 0, 3, [&](TextParaFeatures& f) { f.setTabStops(*stops); }, {3, 3}, {2, 3}},
      {"Fits", 0, 11, [&](TextParaFeatures& f) { f.setDefaultCharFeatures(*fixed); }, {11, 11}, {7, 11}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.frame);
    std::unique_ptr<TextRange> range = handleOf(row.frame);
    // "Fits" is used by two rows, so each row starts from text without local paragraph features,
    // and the first measure confirms it.
    range->clearLocalParaFeatures();
    EXPECT_EQ(measure(row.frame), row.before);
    // The part is a range of its own, so narrowing it leaves the first handle on the whole text
    // for the checks and the final clearing. The second row's part is empty, from 0 to 0, and
    // still reaches the paragraph it stands in.
    std::unique_ptr<TextRange> part(range->duplicate());
    part->setRange(row.start, row.end);
    std::unique_ptr<TextParaFeatures> features(part->uniqueLocalParaFeatures());
    ASSERT_NE(features, nullptr);
    row.set(*features);
    part->setLocalParaFeatures(*features);
    EXPECT_TRUE(range->hasLocalParaFeatures());
    EXPECT_EQ(measure(row.frame), row.after);
    range->clearLocalParaFeatures();
  }
}

TEST_F(TextParaFeaturesTest, UniqueAndReplacedFeaturesOverParagraphs) {
  std::unique_ptr<TextRange> range = handleOf("Two");  // "ab\rcd"
  std::unique_ptr<TextRange> second(range->duplicate());
  // "ab" and its return take the positions 0 to 2, so 3 to 5 is the second paragraph, "cd".
  second->setRange(3, 5);
  std::unique_ptr<TextParaFeatures> indent = newFeatures();
  indent->setStartIndent(4);
  second->setLocalParaFeatures(*indent);
  // The unique features of a range hold a value just where its paragraphs agree. The indent of 4
  // is in one of the two and reads as unassigned, while the space after is the same in both.
  std::unique_ptr<TextParaFeatures> both(range->uniqueParaFeatures());
  double value = 0;
  EXPECT_FALSE(both->startIndent(value)) << "the paragraphs differ";
  EXPECT_TRUE(both->spaceAfter(value)) << "alike in both";
  std::unique_ptr<TextParaFeatures> after = newFeatures();
  after->setSpaceAfter(2);
  // Adds the space after to the local features already there, so the indent of 4 set earlier stays
  // beside it.
  second->replaceOrAddLocalParaFeatures(*after);
  std::unique_ptr<TextParaFeatures> local(second->uniqueLocalParaFeatures());
  EXPECT_TRUE(local->startIndent(value)) << "kept";
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(local->spaceAfter(value));
  EXPECT_EQ(value, 2);
  // Over both paragraphs the local indent is no longer shared, so it reads as unassigned although
  // the second paragraph alone still has it.
  std::unique_ptr<TextParaFeatures> first(range->uniqueLocalParaFeatures());
  EXPECT_FALSE(first->startIndent(value)) << "the first paragraph has none";
}

}  // namespace qdncoreTextParaFeaturesTest
}  // namespace
