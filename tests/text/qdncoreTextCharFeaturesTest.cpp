// Character features: reading, setting and clearing each attribute of a set,
// the conversions at the host boundary, and applying a set to text.

#include "qdncoreTextCharFeatures.h"

#include <AIATEPaint.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipArtColor.h"
#include "qdnaipFont.h"
#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextRangeSet.h"
#include "qdncoreAngle.h"
#include "qdncoreArtColor.h"
#include "qdncoreFont.h"
#include "qdncoreTextRangeSet.h"
#include "vhApplication.h"
#include "vhStory.h"

namespace {
namespace qdncoreTextCharFeaturesTest {

using qdn::core::Angle;
using qdn::core::ArtColor;
using qdn::core::Font;
using qdn::core::TextCharFeatures;
using qdn::core::TextRange;

using qdntest::text;
// Angles keep radians: degrees read back to nine digits.
std::string text(const Angle& v) {
  // Nine significant digits hide the rounding of the trip through radians, so 30 degrees prints as
  // "30 deg". Forty bytes leave room for sign, exponent and unit.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g deg", v.degrees());
  return buffer;
}
std::string text(const Font& v) { return v.name(); }
std::string text(const ArtColor& v) {
  const ArtColor::Channels c = v.channels();
  return "rgb " + text(c.rgb.red) + " " + text(c.rgb.green) + " " + text(c.rgb.blue);
}
std::string text(const std::vector<double>& v) {
  std::string out = "[";
  // The text starts as "[", so a size above one means that a number is already there and a space
  // is due: {3, 1.5} gives "[3 1.5]".
  for (double d : v) out += (out.size() > 1 ? " " : "") + text(d);
  return out + "]";
}

// A font of the host's list, by name.
Font fontNamed(const std::string& name) {
  qdn::aip::Font* wrapper = qdn::aip::fontForKey(vhost::Application::instance().fontNamed(name));
  Font font(wrapper);
  // The count from fontForKey belongs to this function. It is given back only after the Font has
  // been made, because the Font needs a live wrapper to start from.
  qdn::aip::releaseFont(wrapper);
  return font;
}

ArtColor rgb(double r, double g, double b) { return ArtColor(qdn::aip::ArtColor::fromRGB(r, g, b)); }

// The tests work through the core handles and look behind them: newFeatures makes an empty set to
// edit, hostFeatures reaches the attributes the engine stores for it, and callsOf shows which host
// functions an edit used.
class TextCharFeaturesTest : public qdntest::TextTest {
 protected:
  // A new, empty host set.
  std::unique_ptr<TextCharFeatures> newFeatures() {
    // The suites must be there first, because making the host's set on the next line already goes
    // through their pointers. The paint suite comes along as the extra one.
    qdn::aip::acquireTextEngineSuites(&qdn::aip::paintSuite());
    const ATE::ICharFeatures host;
    qdn::aip::TextCharFeatures* wrapper = qdn::aip::TextCharFeatures::acquire(host.GetRef());
    // The handle is built in raw memory obtained here, and the unique_ptr later destroys and frees
    // it like an object made with new.
    std::unique_ptr<TextCharFeatures> handle(
        qdn::core::wrapTextCharFeatures(::operator new(sizeof(TextCharFeatures)), wrapper));
    // This gives back the count taken by acquire; from here on the handle keeps the wrapper alive.
    wrapper->release();
    return handle;
  }
  // The host's attributes of a set.
  vhost::Features& hostFeatures(const TextCharFeatures& features) {
    // The reference returned lies in the engine's object and not in this temporary, so it stays
    // good after the temporary is freed, as long as the set itself lives. The handle must not be
    // empty.
    std::unique_ptr<ATE::ICharFeatures> host(features.ateCharFeatures());
    return engine().find<vhost::TextEngine::CharFeatures>(host->GetRef())->features;
  }
  std::vector<int> callsOf(const char* suite) {
    std::vector<int> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == suite) calls.push_back(call.function);
    return calls;
  }
  size_t objectsOf(vhost::TextEngine::Kind kind) { return engine().liveObjects(kind); }
};

typedef qdntest::FeatureRow<TextCharFeatures> Row;
// After the class come the reader, the setter, the clearer, the value's type, the value and the
// text expected on reading back. A value with commas inside braces, like the dash vector, needs
// parentheses around it, or the preprocessor splits it into several arguments.
#define QDN_ROW(...) QDN_FEATURE_ROW(TextCharFeatures, __VA_ARGS__)

TEST(TextCharFeaturesHandle, TheOperationsComeInTheirOrder) {
  qdntest::expectCommonOperationsFirst(&TextCharFeatures::ateCharFeatures);
  using qdntest::slotOf;
  // Slots 0 to 6 come before duplicate. The readers then take 8 to 55, the setters 56 to 103 and
  // the clearers start at 104, in blocks of 48.
  EXPECT_EQ(slotOf(&TextCharFeatures::duplicate), 7);
  EXPECT_EQ(slotOf(&TextCharFeatures::font), 8);
  EXPECT_EQ(slotOf(&TextCharFeatures::language), 8 + 47);
  EXPECT_EQ(slotOf(&TextCharFeatures::setFont), 8 + 48);
  // Slots cannot be read off the table of the next test. There fillOverPrint stands at offset 37
  // and strokeColor at 33, while this setter sits at 33 of its block and clearStrokeColor at 31 of
  // its own.
  EXPECT_EQ(slotOf(&TextCharFeatures::setFillOverPrint), 8 + 48 + 33) << "the fill group's own order";
  EXPECT_EQ(slotOf(&TextCharFeatures::setLanguage), 8 + 48 + 47);
  EXPECT_EQ(slotOf(&TextCharFeatures::clearStrokeColor), 8 + 96 + 31);
  EXPECT_EQ(slotOf(&TextCharFeatures::clearLanguage), 8 + 96 + 47);
  EXPECT_EQ(slotOf(&TextRange::uniqueCharFeatures), slotOf(&TextRange::clearNamedParaStyle) + 1);
  EXPECT_EQ(slotOf(&TextRange::uniqueLocalCharFeatures), slotOf(&TextRange::hasLocalCharFeatures) + 1);
  // Two slots lie between uniqueLocalCharFeatures at +1 and this one at +4.
  EXPECT_EQ(slotOf(&TextRange::clearLocalCharFeatures), slotOf(&TextRange::hasLocalCharFeatures) + 4);
}

TEST_F(TextCharFeaturesTest, EveryAttributeIsSetReadBackAndCleared) {
  // The expected texts show that real numbers pass through single precision: 12.1 comes back as
  // 12.100000381469727, the nearest float, while 90.5 is exact in binary and stays as it is.
  const Row rows[] = {
      QDN_ROW(font, setFont, clearFont, Font, fontNamed("Serif"), "Serif"),
      QDN_ROW(fontSize, setFontSize, clearFontSize, double, 12.1, "12.100000381469727"),
      QDN_ROW(horizontalScale, setHorizontalScale, clearHorizontalScale, double, 90.5, "90.5"),
      QDN_ROW(verticalScale, setVerticalScale, clearVerticalScale, double, 110.1, "110.09999847412109"),
      QDN_ROW(autoLeading, setAutoLeading, clearAutoLeading, bool, false, "false"),
      QDN_ROW(leading, setLeading, clearLeading, double, 13.3, "13.300000190734863"),
      QDN_ROW(tracking, setTracking, clearTracking, int32_t, -25, "-25"),
      QDN_ROW(baselineShift, setBaselineShift, clearBaselineShift, double, 2.5, "2.5"),
      QDN_ROW(characterRotation, setCharacterRotation, clearCharacterRotation, Angle, Angle(30, Angle::Degrees),
              "30 deg"),
      QDN_ROW(autoKernType, setAutoKernType, clearAutoKernType, int32_t, 30, "30"),
      QDN_ROW(fontCapsOption, setFontCapsOption, clearFontCapsOption, int32_t, 40, "40"),
      QDN_ROW(fontBaselineOption, setFontBaselineOption, clearFontBaselineOption, int32_t, 30, "30"),
      QDN_ROW(fontOpenTypePositionOption, setFontOpenTypePositionOption, clearFontOpenTypePositionOption, int32_t, 50,
              "50"),
      QDN_ROW(strikethroughPosition, setStrikethroughPosition, clearStrikethroughPosition, int32_t, 20, "20"),
      QDN_ROW(underlinePosition, setUnderlinePosition, clearUnderlinePosition, int32_t, 30, "30"),
      QDN_ROW(underlineOffset, setUnderlineOffset, clearUnderlineOffset, double, -1.5, "-1.5"),
      QDN_ROW(ligature, setLigature, clearLigature, bool, false, "false"),
      QDN_ROW(discretionaryLigatures, setDiscretionaryLigatures, clearDiscretionaryLigatures, bool, true, "true"),
      QDN_ROW(contextualLigatures, setContextualLigatures, clearContextualLigatures, bool, true, "true"),
      QDN_ROW(alternateLigatures, setAlternateLigatures, clearAlternateLigatures, bool, true, "true"),
      QDN_ROW(oldStyle, setOldStyle, clearOldStyle, bool, true, "true"),
      QDN_ROW(fractions, setFractions, clearFractions, bool, true, "true"),
      QDN_ROW(ordinals, setOrdinals, clearOrdinals, bool, true, "true"),
      QDN_ROW(swash, setSwash, clearSwash, bool, true, "true"),
      QDN_ROW(titling, setTitling, clearTitling, bool, true, "true"),
      QDN_ROW(connectionForms, setConnectionForms, clearConnectionForms, bool, true, "true"),
      QDN_ROW(stylisticAlternates, setStylisticAlternates, clearStylisticAlternates, bool, true, "true"),
      QDN_ROW(ornaments, setOrnaments, clearOrnaments, bool, true, "true"),
      QDN_ROW(figureStyle, setFigureStyle, clearFigureStyle, int32_t, 40, "40"),
      QDN_ROW(noBreak, setNoBreak, clearNoBreak, bool, true, "true"),
      QDN_ROW(fillColor, setFillColor, clearFillColor, ArtColor, rgb(1, 0.5, 0), "rgb 1 0.5 0"),
      QDN_ROW(fill, setFill, clearFill, bool, false, "false"),
      QDN_ROW(fillVisible, setFillVisible, clearFillVisible, bool, false, "false"),
      QDN_ROW(strokeColor, setStrokeColor, clearStrokeColor, ArtColor, rgb(0, 0, 1), "rgb 0 0 1"),
      QDN_ROW(stroke, setStroke, clearStroke, bool, true, "true"),
      QDN_ROW(strokeVisible, setStrokeVisible, clearStrokeVisible, bool, false, "false"),
      QDN_ROW(fillFirst, setFillFirst, clearFillFirst, bool, false, "false"),
      QDN_ROW(fillOverPrint, setFillOverPrint, clearFillOverPrint, bool, true, "true"),
      QDN_ROW(strokeOverPrint, setStrokeOverPrint, clearStrokeOverPrint, bool, true, "true"),
      QDN_ROW(fillBackgroundColor, setFillBackgroundColor, clearFillBackgroundColor, ArtColor, rgb(0, 1, 0),
              "rgb 0 1 0"),
      QDN_ROW(fillBackground, setFillBackground, clearFillBackground, bool, true, "true"),
      QDN_ROW(lineCap, setLineCap, clearLineCap, int32_t, 120, "120"),
      QDN_ROW(lineJoin, setLineJoin, clearLineJoin, int32_t, 110, "110"),
      QDN_ROW(lineWidth, setLineWidth, clearLineWidth, double, 0.1, "0.10000000149011612"),
      QDN_ROW(miterLimit, setMiterLimit, clearMiterLimit, double, 7, "7"),
      QDN_ROW(lineDashOffset, setLineDashOffset, clearLineDashOffset, double, 1.25, "1.25"),
      QDN_ROW(lineDashArray, setLineDashArray, clearLineDashArray, std::vector<double>,
              (std::vector<double>{3, 1.1}), "[3 1.1000000238418579]"),
      QDN_ROW(language, setLanguage, clearLanguage, int32_t, 210, "210"),
  };
  // The count matches the 48 readers from font to language, so an attribute dropped from the table
  // is noticed.
  ASSERT_EQ(sizeof rows / sizeof rows[0], 48u);
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  // Taken while the empty set is alive, this is the level the engine must return to after each
  // row.
  const size_t objects = engine().liveObjects();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.set(*features);
    std::string shown;
    EXPECT_TRUE(row.get(*features, shown));
    EXPECT_EQ(shown, row.shown);
    // The row before cleared its attribute, so the set was empty when this one began. A size of
    // one shows that the setter touched nothing but its own attribute.
    EXPECT_EQ(hostFeatures(*features).values.size(), 1u) << "one attribute assigned";
    row.clear(*features);
    // The reader's return value tells whether the attribute is assigned, so it must turn false
    // once the attribute is cleared.
    EXPECT_FALSE(row.get(*features, shown));
    EXPECT_TRUE(hostFeatures(*features).empty());
    EXPECT_EQ(engine().liveObjects(), objects) << "fonts, paints and arrays given back";
  }
}
#undef QDN_ROW

TEST_F(TextCharFeaturesTest, EnumerationsConvertAtTheHostBoundary) {
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  vhost::Features& host = hostFeatures(*features);
  // The code 25 ends up as host value 0, and so do the line cap codes 100 and 130, without an
  // error. Different codes can thus share one stored value.
  features->setAutoKernType(25);
  EXPECT_EQ(std::get<int32_t>(*host.find(vhost::kAutoKernType)), 0);
  for (int32_t code : {100, 130}) {
    features->setLineCap(code);
    EXPECT_EQ(std::get<int32_t>(*host.find(vhost::kLineCap)), 0) << code;
  }
  // These values go straight into the engine's set, past the setters. The readers still answer
  // true and turn 5 into cap 100 and 9 into kerning 0.
  host.values[vhost::kLineCap] = int32_t(5);
  host.values[vhost::kAutoKernType] = int32_t(9);
  // The starting values differ from the expected ones, so the readers must really have written 100
  // and 0.
  int32_t cap = 0, kern = 7;
  EXPECT_TRUE(features->lineCap(cap));
  EXPECT_EQ(cap, 100);
  EXPECT_TRUE(features->autoKernType(kern));
  EXPECT_EQ(kern, 0);
}

TEST_F(TextCharFeaturesTest, LanguagesReadAndWriteThroughTheirTables) {
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  vhost::Features& stored = hostFeatures(*features);
  struct Read {
    int32_t host;
    int32_t code;  // -1: unchanged
  };
  // Reading is not one to one: host values 4 and 5 both give 210. Writing 210 stores 42, so a
  // language that is read and set again can change the host's value, as in 4 to 210 to 42.
  for (const Read& row : {Read{59, 65}, Read{4, 210}, Read{5, 210}, Read{6, 220}, Read{15, 120}, Read{0, 130},
                          Read{47, 550}, Read{63, -1}}) {
    SCOPED_TRACE(row.host);
    stored.values[vhost::kLanguage] = row.host;
    // The marker shows whether the reader wrote at all. For host value 63 the answer is true and
    // yet the variable keeps -5, so true alone does not promise a new code.
    qdn::core::TextLanguage language = -5;
    EXPECT_TRUE(features->language(language));
    EXPECT_EQ(language, row.code == -1 ? -5 : row.code);
  }
  stored.values.clear();
  host().clearLog();
  // The reading and writing tables differ: 65 is what host value 59 reads as, but setting it does
  // nothing.
  for (int32_t code : {65, 455, 5, 560, 0}) features->setLanguage(code);
  EXPECT_TRUE(callsOf(kCharFeaturesSuite).empty()) << "codes outside the writing table make no call";
  features->setLanguage(210);
  EXPECT_EQ(std::get<int32_t>(*stored.find(vhost::kLanguage)), 42);
  features->setLanguage(120);
  EXPECT_EQ(std::get<int32_t>(*stored.find(vhost::kLanguage)), 43);
}

TEST_F(TextCharFeaturesTest, DashPatternsKeepSixLengthsAndAnUnsetOneLeavesTheVector) {
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  // The two nines mark the vector, so that a reader that emptied it would be caught even while
  // answering false.
  std::vector<double> lengths{9, 9};
  EXPECT_FALSE(features->lineDashArray(lengths));
  EXPECT_EQ(lengths, (std::vector<double>{9, 9}));
  // Eight lengths go in and the first six come out; the 7 and the 8 are dropped without an error.
  features->setLineDashArray({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(features->lineDashArray(lengths));
  EXPECT_EQ(lengths, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // An empty pattern is an assigned value and not a cleared one: the reader answers true and
  // empties the vector that held six lengths.
  features->setLineDashArray({});
  EXPECT_TRUE(features->lineDashArray(lengths));
  EXPECT_TRUE(lengths.empty());
}

TEST_F(TextCharFeaturesTest, UnassignedAttributesWritePlainValuesOnly) {
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  // Readers of plain numbers and switches write the host's default even while they answer false:
  // -1 becomes 12, false becomes true and 99 becomes 0. A caller that wants to keep its own value
  // must look at the answer first.
  double size = -1;
  bool ligature = false;
  int32_t tracking = 99;
  EXPECT_FALSE(features->fontSize(size));
  EXPECT_EQ(size, 12) << "the host's default";
  EXPECT_FALSE(features->ligature(ligature));
  EXPECT_TRUE(ligature);
  EXPECT_FALSE(features->tracking(tracking));
  EXPECT_EQ(tracking, 0);
  // Values that need a conversion behave the other way: the enumeration, angle, font, colour and
  // language variables keep what they held when the attribute is unassigned.
  int32_t caps = -3;
  Angle rotation(5, Angle::Degrees);
  Font font = fontNamed("Tahoma");
  ArtColor colour = rgb(0.25, 0.25, 0.25);
  qdn::core::TextLanguage language = -4;
  EXPECT_FALSE(features->fontCapsOption(caps));
  EXPECT_FALSE(features->characterRotation(rotation));
  EXPECT_FALSE(features->font(font));
  EXPECT_FALSE(features->fillColor(colour));
  EXPECT_FALSE(features->language(language));
  EXPECT_EQ(caps, -3);
  EXPECT_DOUBLE_EQ(rotation.degrees(), 5);
  EXPECT_EQ(font.name(), "Tahoma");
  EXPECT_EQ(text(colour), "rgb 0.25 0.25 0.25");
  EXPECT_EQ(language, -4);
}

// The host's conversions of a feature's value: a colour to a paint, a font
// to the text engine's, dash lengths to an array.
struct Conversion {
  const char* what;
  const char* suite;
  int version;
  // Suite, version and function together name the one host call to refuse while set runs.
  int function;
  std::function<void(TextCharFeatures&)> set;
};

const Conversion kConversions[] = {
    {"a fill colour", kAIATEPaintSuite, kAIATEPaintSuiteVersion, 4,
     [](TextCharFeatures& f) { f.setFillColor(rgb(1, 0, 0)); }},
    {"a font", "AI Font Suite", 6, 26, [](TextCharFeatures& f) { f.setFont(fontNamed("Tahoma")); }},
    {"a dash pattern", kAIATEPaintSuite, kAIATEPaintSuiteVersion, 7,
     [](TextCharFeatures& f) { f.setLineDashArray({4, 2}); }},
};

// An empty font is no font and changes nothing. A value the host will not
// convert is no feature to leave out: the setter raises the host's refusal
// and the set stays as it was.
TEST_F(TextCharFeaturesTest, AnEmptyFontChangesNothingAndARefusedConversionIsRaised) {
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  // Counted with the empty set alive, so that a refused setter leaving a half-made paint, font or
  // array behind would show as a higher number.
  const size_t objects = engine().liveObjects();
  features->setFont(Font());
  EXPECT_TRUE(hostFeatures(*features).empty());
  for (const Conversion& conversion : kConversions) {
    SCOPED_TRACE(conversion.what);
    // The refusal covers one call only. A setter that tried again would succeed, return normally
    // and land on ADD_FAILURE.
    host().failFunction(conversion.suite, conversion.version, conversion.function, qdntest::kInjected, 1);
    try {
      conversion.set(*features);
      ADD_FAILURE() << "a refused conversion dropped the feature without a word";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), qdntest::kInjected);
    }
    // Without this, a refusal that was not used up would spill over into the next conversion.
    host().clearFailures();
    EXPECT_TRUE(hostFeatures(*features).empty());
    EXPECT_EQ(engine().liveObjects(), objects);
  }
}

// A range's features read, changed (the size and one feature more) and
// applied back: with the host refusing the one conversion of that feature
// the edit raises and nothing of it reaches the text, never the size alone.
TEST_F(TextCharFeaturesTest, AnEditWithARefusedConversionReachesTheTextWholeOrNotAtAll) {
  for (const Conversion& conversion : kConversions) {
    SCOPED_TRACE(conversion.what);
    std::unique_ptr<TextRange> range = handleOf("Fits");
    // Starting without local features lets hasLocalCharFeatures answer for this round's edit
    // alone. The round before left its size of 20 on the same text.
    range->clearLocalCharFeatures();
    // The edit works on a set of its own and applies it in the last step, so an exception from the
    // conversion leaves before the text is touched. The size is set first, so that a partial edit
    // would have something to apply.
    const auto edit = [&] {
      std::unique_ptr<TextCharFeatures> features(range->uniqueCharFeatures());
      ASSERT_NE(features, nullptr);
      features->setFontSize(20);
      conversion.set(*features);
      range->setLocalCharFeatures(*features);
    };
    host().failFunction(conversion.suite, conversion.version, conversion.function, qdntest::kInjected, 1);
    EXPECT_THROW(edit(), ai::Error);
    host().clearFailures();
    EXPECT_FALSE(range->hasLocalCharFeatures()) << "a part of the edit reached the text";
    // The same edit goes through without the refusal, which shows that nothing else had held it
    // back.
    edit();
    std::unique_ptr<TextCharFeatures> local(range->uniqueLocalCharFeatures());
    double size = 0;
    EXPECT_TRUE(local->fontSize(size));
    EXPECT_EQ(size, 20);
  }
}

TEST_F(TextCharFeaturesTest, ADuplicateIsIndependentOfItsSource) {
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  features->setFontSize(20);
  std::unique_ptr<TextCharFeatures> copy(features->duplicate());
  ASSERT_NE(copy, nullptr);
  // Equality asks whether two handles share one host set, not whether the attributes match: the
  // duplicate holds the same size of 20 and is still unequal, while the copied handle below is
  // equal.
  EXPECT_FALSE(*copy == *features);
  copy->setFontSize(30);
  double size = 0;
  features->fontSize(size);
  EXPECT_EQ(size, 20);
  const TextCharFeatures sharing(*features);
  EXPECT_TRUE(sharing == *features);
  // An empty handle has no set to copy, so the result is a null pointer and not another empty
  // handle.
  EXPECT_EQ(TextCharFeatures().duplicate(), nullptr);
}

TEST_F(TextCharFeaturesTest, AnEmptyHandleAnswersFalseWithoutAHostCall) {
  // The suites are fetched first and the log cleared after, so a later entry could only come from
  // the methods under test.
  qdn::aip::acquireTextEngineSuites();
  host().clearLog();
  TextCharFeatures empty;
  double size = 3;
  EXPECT_FALSE(empty.fontSize(size));
  EXPECT_EQ(size, 3);
  empty.setFontSize(1);
  empty.clearLanguage();
  // The code 210 is one the setter does write, so it is the empty handle, not the language table,
  // that stops the call.
  empty.setLanguage(210);
  std::unique_ptr<TextRange> range;
  TextRange none;
  EXPECT_EQ(none.uniqueCharFeatures(), nullptr);
  EXPECT_EQ(none.uniqueLocalCharFeatures(), nullptr);
  none.setLocalCharFeatures(empty);
  EXPECT_TRUE(host().calls().empty());
  std::unique_ptr<TextRange> fits = handleOf("Fits");
  // The second half turns the case round, with a real range and an empty set. Clearing again drops
  // what fetching the range put in the log.
  host().clearLog();
  fits->setLocalCharFeatures(empty);
  fits->replaceOrAddLocalCharFeatures(empty);
  EXPECT_TRUE(host().calls().empty()) << "an empty set makes no host call";
}

// The overflow search's measure of a frame: its text without and with the
// overflow.
TEST_F(TextCharFeaturesTest, FeaturesAppliedToARangeChangeItsLayout) {
  std::unique_ptr<TextRange> range = handleOf("Fits");  // "Spring sale": fits at size 10
  // The frame is fetched anew for each measurement, so the sizes belong to the text as it stands
  // at that moment.
  auto measure = [&] {
    const ATE::ITextFrame frame = frameNamed("Fits");
    return std::make_pair(frame.GetTextRange(false).GetSize(), frame.GetTextRange(true).GetSize());
  };
  EXPECT_EQ(measure(), std::make_pair(11, 11));
  range->clearLocalCharFeatures();
  EXPECT_FALSE(range->hasLocalCharFeatures());
  std::unique_ptr<TextRange> sale(range->duplicate());
  // The end is exclusive: "Spring " fills positions 0 to 6, so 7 to 11 is "sale".
  sale->setRange(7, 11);
  std::unique_ptr<TextCharFeatures> features(sale->uniqueCharFeatures());
  ASSERT_NE(features, nullptr);
  double size = 0;
  EXPECT_TRUE(features->fontSize(size)) << "effective values are assigned";
  // The size of 10 was a local feature, and clearing the local features took it away. What is left
  // is the host's default of 12.
  EXPECT_EQ(size, 12);
  features->setFontSize(20);
  features->setTracking(50);
  sale->setLocalCharFeatures(*features);
  EXPECT_TRUE(range->hasLocalCharFeatures());
  // A run ends where the attributes change, so formatting the last four characters splits the one
  // run in two.
  EXPECT_EQ(range->textRuns().size(), 2u) << "\"Spring \" and \"sale\"";
  const std::pair<int32_t, int32_t> measured = measure();
  EXPECT_LT(measured.first, measured.second) << "the frame overflows";

  std::unique_ptr<TextCharFeatures> bold(sale->uniqueLocalCharFeatures());
  // With size and tracking cleared, the set carries a size of 8 and no tracking. Replacing or
  // adding touches only what the set carries, so the text's tracking of 50 stays while its size
  // goes from 20 to 8.
  bold->clearFontSize();
  bold->clearTracking();
  bold->setFontSize(8);
  sale->replaceOrAddLocalCharFeatures(*bold);
  std::unique_ptr<TextCharFeatures> local(sale->uniqueLocalCharFeatures());
  int32_t tracking = 0;
  EXPECT_TRUE(local->tracking(tracking)) << "the other local attributes stay";
  EXPECT_EQ(tracking, 50);
  EXPECT_TRUE(local->fontSize(size));
  EXPECT_EQ(size, 8);
}

TEST_F(TextCharFeaturesTest, RangeSetsReadAndApplyOverEveryRange) {
  std::unique_ptr<TextRange> point = handleOf("Point");
  std::unique_ptr<TextRange> fits = handleOf("Fits");
  qdn::aip::acquireTextEngineSuites();
  ATE::ITextRanges ranges;
  // The pointer from ateTextRange is owned by the temporary unique_ptr, which frees it at the end
  // of the statement, after the range has been added.
  ranges.Add(*std::unique_ptr<ATE::ITextRange>(point->ateTextRange()));
  ranges.Add(*std::unique_ptr<ATE::ITextRange>(fits->ateTextRange()));
  qdn::aip::TextRangeSet* wrapper = qdn::aip::TextRangeSet::acquire(ranges.GetRef());
  std::unique_ptr<qdn::core::TextRangeSet> set(
      qdn::core::wrapTextRangeSet(::operator new(sizeof(qdn::core::TextRangeSet)), wrapper));
  // As in newFeatures, the count from acquire is given back once the handle has been built on the
  // wrapper.
  wrapper->release();
  std::unique_ptr<TextCharFeatures> features(set->uniqueCharFeatures());
  ASSERT_NE(features, nullptr);
  double size = 0;
  EXPECT_TRUE(features->fontSize(size));
  EXPECT_EQ(size, 10) << "both frames' size";
  features->setFontSize(14);
  set->setLocalCharFeatures(*features);
  std::unique_ptr<TextCharFeatures> local(set->uniqueLocalCharFeatures());
  EXPECT_TRUE(local->fontSize(size));
  EXPECT_EQ(size, 14);
  // This set holds tracking alone, so the size of 14 found afterwards must come from the earlier
  // edit.
  std::unique_ptr<TextCharFeatures> extra = newFeatures();
  extra->setTracking(10);
  set->replaceOrAddLocalCharFeatures(*extra);
  local.reset(set->uniqueLocalCharFeatures());
  int32_t tracking = 0;
  EXPECT_TRUE(local->fontSize(size));
  EXPECT_TRUE(local->tracking(tracking));
  EXPECT_EQ(tracking, 10);
}

// A story keeps each different value of its characters' attributes once, as
// long as a character uses it: features set again and again over the text,
// or character by character, hold no more entries than the values in use,
// and removing the text gives them back.
TEST_F(TextCharFeaturesTest, EditsKeepOneAttributeEntryForEachValueInUse) {
  vhost::Story& story = storyOf("Point");  // "Any length of text at all", of one value as read
  // The counts are read from the story at each call, characters first and paragraphs second.
  auto entries = [&] { return std::make_pair(story.attributeEntries().chars, story.attributeEntries().paras); };
  EXPECT_EQ(entries(), std::make_pair(size_t{1}, size_t{1}));
  std::unique_ptr<TextRange> range = handleOf("Point");
  std::unique_ptr<TextCharFeatures> features = newFeatures();
  // Each round's value, and the one as read that new text at the end of
  // the emptied story takes.
  for (int round = 1; round <= 20; ++round) {
    // The sizes run from 11 to 30, a new value each round. If replaced entries stayed behind, the
    // 20 rounds would add up to 21 character entries instead of 2.
    features->setFontSize(10 + round);
    range->setLocalCharFeatures(*features);
    ASSERT_EQ(entries(), std::make_pair(size_t{2}, size_t{1})) << "round " << round;
  }
  features->setTracking(20);
  // The set now has size 30 and tracking 20. Once the last character has it, no character uses the
  // value without tracking, so that entry is gone.
  for (int32_t i = 0; i < story.size(); ++i) {
    std::unique_ptr<TextRange> one(range->duplicate());
    one->setRange(i, i + 1);
    one->replaceOrAddLocalCharFeatures(*features);
  }
  EXPECT_EQ(entries(), std::make_pair(size_t{2}, size_t{1})) << "equal values set one by one share one entry";
  std::unique_ptr<TextRange> word(range->duplicate());
  word->setRange(4, 10);  // "length"
  features->setFontSize(40);
  word->setLocalCharFeatures(*features);
  // The three entries are size 40 for the word, size 30 for the rest of the text, and the value as
  // read at the story's end.
  EXPECT_EQ(entries(), std::make_pair(size_t{3}, size_t{1}));
  double size = 0;
  std::unique_ptr<TextCharFeatures> local(range->uniqueLocalCharFeatures());
  // A range with mixed values has none to report, so the reader answers false, just as for an
  // unassigned attribute.
  EXPECT_FALSE(local->fontSize(size)) << "two sizes in use";

  range->remove();
  EXPECT_EQ(story.size(), 0);
  EXPECT_EQ(entries(), std::make_pair(size_t{1}, size_t{1})) << "only the attributes at the end are left";
  range->insertTextAfter("new");
  std::unique_ptr<TextCharFeatures> typed(range->uniqueCharFeatures());
  EXPECT_TRUE(typed->fontSize(size));
  // The edits covered only the characters, so the end kept the size of 10 as read, and the
  // inserted text shares that entry instead of adding one.
  EXPECT_EQ(size, 10) << "new text takes the attributes at the end";
  EXPECT_EQ(entries(), std::make_pair(size_t{1}, size_t{1}));
}

}  // namespace qdncoreTextCharFeaturesTest
}  // namespace
