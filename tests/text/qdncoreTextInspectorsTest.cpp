// The character and paragraph inspectors: the values each attribute takes
// over some text, walked from the host's arrays into lists.

#include "qdncoreTextInspectors.h"

#include <AIATEPaint.h>
#include <IAIUnicodeString.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextInspectors.h"
#include "qdnaipTextRangeSet.h"
#include "qdncoreArtColor.h"
#include "qdncoreFont.h"
#include "qdncoreTextRangeSet.h"

namespace {
namespace qdncoreTextInspectorsTest {

using qdn::core::ArtColor;
using qdn::core::Font;
using qdn::core::TextCharInspector;
using qdn::core::TextParaInspector;
using qdn::core::TextRange;
using qdntest::text;

// Only the red, green and blue channels go into the text, so pure red reads as "rgb(1 0 0)". Each
// number goes through the text() overloads shared with the fixture's header, which the using
// declaration above brings into this overload set.
std::string text(const ArtColor& v) {
  const ArtColor::Channels c = v.channels();
  return "rgb(" + text(c.rgb.red) + " " + text(c.rgb.green) + " " + text(c.rgb.blue) + ")";
}
// The name is read through the pointer unchecked, so a list handed to text() must hold no null
// font.
std::string text(const std::shared_ptr<Font>& v) { return v->name(); }
template <class T>
std::string text(const std::vector<T>& list) {
  // An empty list gives "[]". A list of lists calls this template again for each item, so one dash
  // pattern of 3 and 1 reads "[[3 1]]".
  std::string out = "[";
  // Indexing a std::vector<bool> yields a proxy object and not a bool. The cast to T turns it into
  // a real bool, so that the bool overload of text() is chosen and the list reads "[true]".
  for (size_t i = 0; i < list.size(); ++i) out += (i ? " " : "") + text(static_cast<T>(list[i]));
  return out + "]";
}

// Three runs over two paragraphs: sizes 10, 12 and 10; two fill colours; one
// dash pattern; indents 5 and 9.
const char* const kRuns = R"({ "name": "Runs", "layers": [ { "name": "L", "art": [
    { "type": "text", "kind": "point", "name": "Runs", "font": "Serif", "paragraphs": [
      { "features": { "startIndent": 5 }, "runs": [
        { "text": "aa", "features": { "fontSize": 10, "fillColor": { "rgb": [1, 0, 0] }, "lineDashArray": [3, 1] } },
        { "text": "bb", "features": { "fontSize": 12, "fillColor": { "rgb": [0, 0, 1] }, "lineDashArray": [3, 1] } } ] },
      { "features": { "startIndent": 9 }, "runs": [
        { "text": "cc", "features": { "fontSize": 10, "fillColor": { "rgb": [1, 0, 0] }, "lineDashArray": [3, 1] } } ] } ]
    } ] } ] })";

// Opens the three-run document afresh for each test and hands out inspectors over its whole text.
// setFirst() changes the document through the virtual host's story, past the handles under test,
// and charWrapperCount() looks at the plug-in's own bookkeeping behind a handle.
class TextInspectorsTest : public qdntest::TextTest {
 protected:
  // The base class must be set up first, since the document is opened in the host it prepares. A
  // document that cannot be read is a fatal failure here, and GoogleTest then skips the test body.
  void SetUp() override {
    TextTest::SetUp();
    std::string problem;
    auto document = vhost::readDocumentText(kRuns, "runs.json", problem);
    ASSERT_TRUE(document) << problem;
    vhost::Documents::instance().open(std::move(document));
  }
  // The range handle is a temporary that is gone once the statement ends, so the inspector has to
  // live on without it. A function that returns a value cannot use ASSERT_NE, hence the non-fatal
  // check; a null result still reaches the caller.
  std::unique_ptr<TextCharInspector> charInspector() {
    std::unique_ptr<TextCharInspector> inspector(handleOf("Runs")->charInspector());
    EXPECT_NE(inspector, nullptr);
    return inspector;
  }
  std::unique_ptr<TextParaInspector> paraInspector() {
    std::unique_ptr<TextParaInspector> inspector(handleOf("Runs")->paraInspector());
    EXPECT_NE(inspector, nullptr);
    return inspector;
  }
  // Gives the first character a local value.
  void setFirst(int attribute, vhost::AttributeValue value) {
    // The character's local features sit behind a shared pointer, so the value goes into a copy
    // that is then put in place of the old set. Writing through the pointer could change other
    // holders of the same set. A character without local features starts from an empty set.
    // Afterwards the first "a" differs from the second, and the value comes first in the
    // attribute's list.
    vhost::Story& story = storyOf("Runs");
    vhost::CharAttributes ch = story.charAttributes(0);
    auto local = std::make_shared<vhost::Features>(ch.local ? *ch.local : vhost::Features{});
    local->values[attribute] = std::move(value);
    ch.local = local;
    story.setCharAttributes(0, ch);
  }
  // Finds the wrapper by its host reference in the plug-in globals and returns its count, or 0
  // when none is registered. The lookup itself adds no count: one handle and one copy give exactly
  // 2 below. The handle must not be empty, because an empty one has a null ateCharInspector() and
  // the reference is read through it.
  int charWrapperCount(const TextCharInspector& inspector) {
    std::unique_ptr<ATE::ICharInspector> host(inspector.ateCharInspector());
    qdn::aip::TextCharInspector* wrapper = nullptr;
    qdn::aip::existingPluginGlobals()->textCharInspectors.get(host->GetRef(), wrapper);
    return wrapper ? wrapper->refCount() : 0;
  }
};

// One expected list: the getter's name for the failure trace, a call that turns its result into
// text, and that text.
struct List {
  const char* name;
  std::function<std::string(const TextCharInspector&)> show;
  const char* shown;
};
// The macro makes the row's name from the getter itself, so the two cannot drift apart. The lambda
// captures nothing and takes the inspector as an argument, which lets the table be built once and
// run against any inspector.
#define QDN_LIST(getter, shown) \
  List { #getter, [](const TextCharInspector& i) { return text(i.getter()); }, shown }

// Slots count from 0 and the common operations fill 0 to 6, so a handle's first own operation is
// at 7. The offsets added to 7 are the row positions in the two tables below: figureStyle is the
// 30th character list, so 7 + 29, and lineDashArray the 48th, so 7 + 47. Moving or inserting an
// operation shifts all that follow it.
TEST(TextInspectorHandles, TheOperationsComeInTheirOrder) {
  using qdntest::slotOf;
  qdntest::expectCommonOperationsFirst(&TextCharInspector::ateCharInspector);
  qdntest::expectCommonOperationsFirst(&TextParaInspector::ateParaInspector);
  EXPECT_EQ(slotOf(&TextCharInspector::font), 7);
  EXPECT_EQ(slotOf(&TextCharInspector::figureStyle), 7 + 29);
  EXPECT_EQ(slotOf(&TextCharInspector::fillColor), 7 + 33);
  EXPECT_EQ(slotOf(&TextCharInspector::lineDashArray), 7 + 47);
  EXPECT_EQ(slotOf(&TextParaInspector::justification), 7);
  EXPECT_EQ(slotOf(&TextParaInspector::minWordSpacing), 7 + 15);
  EXPECT_EQ(slotOf(&TextParaInspector::composerEngine), 7 + 28);
  EXPECT_EQ(slotOf(&TextRange::charInspector), slotOf(&TextRange::textRuns) + 1);
  EXPECT_EQ(slotOf(&TextRange::paraInspector), slotOf(&TextRange::textRuns) + 2);
  EXPECT_EQ(slotOf(&qdn::core::TextRangeSet::charInspector), slotOf(&qdn::core::TextRangeSet::textRuns) + 1);
}

// A value shared by several runs is listed once, at its first appearance: sizes 10, 12 and 10 give
// "[10 12]", and red, blue and red give two colours. Attributes the document leaves alone show a
// single default. The leading of 14.399999618530273 is 14.4 held in single precision and widened
// to double.
TEST_F(TextInspectorsTest, EveryCharacterListOverThreeRuns) {
  std::unique_ptr<TextCharInspector> inspector = charInspector();
  // Counted after the inspector exists, so its own host object is part of the baseline and just
  // what a getter leaves behind would show.
  const size_t objects = engine().liveObjects();
  const List lists[] = {
      QDN_LIST(font, "[Serif]"),
      QDN_LIST(fontSize, "[10 12]"),
      QDN_LIST(horizontalScale, "[100]"),
      QDN_LIST(verticalScale, "[100]"),
      QDN_LIST(syntheticBold, "[false]"),
      QDN_LIST(syntheticItalic, "[false]"),
      QDN_LIST(autoLeading, "[true]"),
      QDN_LIST(leading, "[14.399999618530273]"),
      QDN_LIST(tracking, "[0]"),
      QDN_LIST(baselineShift, "[0]"),
      QDN_LIST(characterRotation, "[0]"),
      QDN_LIST(fontCapsOption, "[10]"),
      QDN_LIST(fontBaselineOption, "[10]"),
      QDN_LIST(fontOpenTypePositionOption, "[10]"),
      QDN_LIST(strikethroughPosition, "[10]"),
      QDN_LIST(underlinePosition, "[10]"),
      QDN_LIST(underlineOffset, "[0]"),
      QDN_LIST(ligature, "[true]"),
      QDN_LIST(discretionaryLigatures, "[false]"),
      QDN_LIST(contextualLigatures, "[false]"),
      QDN_LIST(alternateLigatures, "[false]"),
      QDN_LIST(oldStyle, "[false]"),
      QDN_LIST(fractions, "[false]"),
      QDN_LIST(ordinals, "[false]"),
      QDN_LIST(swash, "[false]"),
      QDN_LIST(titling, "[false]"),
      QDN_LIST(connectionForms, "[false]"),
      QDN_LIST(stylisticAlternates, "[false]"),
      QDN_LIST(ornaments, "[false]"),
      QDN_LIST(figureStyle, "[10]"),
      QDN_LIST(noBreak, "[false]"),
      QDN_LIST(fill, "[true]"),
      QDN_LIST(fillVisible, "[true]"),
      QDN_LIST(fillColor, "[rgb(1 0 0) rgb(0 0 1)]"),
      QDN_LIST(fillFirst, "[true]"),
      QDN_LIST(fillOverPrint, "[false]"),
      QDN_LIST(fillBackground, "[false]"),
      QDN_LIST(fillBackgroundColor, "[rgb(0 0 0)]"),
      QDN_LIST(stroke, "[false]"),
      QDN_LIST(strokeVisible, "[true]"),
      QDN_LIST(strokeColor, "[rgb(0 0 0)]"),
      QDN_LIST(strokeOverPrint, "[false]"),
      QDN_LIST(lineCap, "[100]"),
      QDN_LIST(lineJoin, "[100]"),
      QDN_LIST(lineWidth, "[1]"),
      QDN_LIST(miterLimit, "[4]"),
      QDN_LIST(lineDashOffset, "[0]"),
      QDN_LIST(lineDashArray, "[[3 1]]"),
  };
#undef QDN_LIST
  // Ties the table to the slots 7 to 54 checked above: a getter added to the handle needs a row
  // here and a new count.
  ASSERT_EQ(sizeof lists / sizeof lists[0], 48u);
  for (const List& list : lists) {
    SCOPED_TRACE(list.name);
    EXPECT_EQ(list.show(*inspector), list.shown);
    // The list and its text are temporaries of the line before, so by now the fonts and colours
    // they held are gone too. Checking inside the loop names the getter that kept an object.
    EXPECT_EQ(engine().liveObjects(), objects) << "arrays, paints and fonts given back";
  }
}

// The paragraphs differ in their start indent alone, which gives "[5 9]"; the other attributes are
// alike in both and give one value each. 1.2000000476837158 is 1.2 in single precision.
TEST_F(TextInspectorsTest, EveryParagraphListOverTwoParagraphs) {
  std::unique_ptr<TextParaInspector> inspector = paraInspector();
  const size_t objects = engine().liveObjects();
  struct Row {
    const char* name;
    std::function<std::string(const TextParaInspector&)> show;
    const char* shown;
  };
#define QDN_PARA_LIST(getter, shown) \
  Row { #getter, [](const TextParaInspector& i) { return text(i.getter()); }, shown }
  const Row lists[] = {
      QDN_PARA_LIST(justification, "[100]"),
      QDN_PARA_LIST(firstLineIndent, "[0]"),
      QDN_PARA_LIST(startIndent, "[5 9]"),
      QDN_PARA_LIST(endIndent, "[0]"),
      QDN_PARA_LIST(spaceBefore, "[0]"),
      QDN_PARA_LIST(spaceAfter, "[0]"),
      QDN_PARA_LIST(autoHyphenate, "[false]"),
      QDN_PARA_LIST(hyphenatedWordSize, "[6]"),
      QDN_PARA_LIST(preHyphenSize, "[2]"),
      QDN_PARA_LIST(postHyphenSize, "[2]"),
      QDN_PARA_LIST(consecutiveHyphenLimit, "[0]"),
      QDN_PARA_LIST(hyphenationZone, "[36]"),
      QDN_PARA_LIST(hyphenateCapitalized, "[true]"),
      QDN_PARA_LIST(hyphenationPreference, "[0.5]"),
      QDN_PARA_LIST(desiredWordSpacing, "[100]"),
      QDN_PARA_LIST(minWordSpacing, "[80]"),
      QDN_PARA_LIST(maxWordSpacing, "[133]"),
      QDN_PARA_LIST(desiredLetterSpacing, "[0]"),
      QDN_PARA_LIST(minLetterSpacing, "[0]"),
      QDN_PARA_LIST(maxLetterSpacing, "[0]"),
      QDN_PARA_LIST(desiredGlyphScaling, "[100]"),
      QDN_PARA_LIST(minGlyphScaling, "[100]"),
      QDN_PARA_LIST(maxGlyphScaling, "[100]"),
      QDN_PARA_LIST(singleWordJustification, "[300]"),
      QDN_PARA_LIST(autoLeadingPercentage, "[1.2000000476837158]"),
      QDN_PARA_LIST(leadingType, "[10]"),
      QDN_PARA_LIST(defaultTabWidth, "[36]"),
      QDN_PARA_LIST(everyLineComposer, "[false]"),
      QDN_PARA_LIST(composerEngine, "[10]"),
  };
#undef QDN_PARA_LIST
  // The 29 rows stand for the slots 7 to 35 of the paragraph inspector.
  ASSERT_EQ(sizeof lists / sizeof lists[0], 29u);
  for (const Row& list : lists) {
    SCOPED_TRACE(list.name);
    EXPECT_EQ(list.show(*inspector), list.shown);
    EXPECT_EQ(engine().liveObjects(), objects);
  }
}

// Values alone could not tell a swapped minimum and maximum for letter spacing, where both
// defaults are 0, or for glyph scaling, where both are 100. The test therefore looks at which host
// function was called. The host has each maximum one number before its minimum, the reverse of the
// handle's order.
TEST_F(TextInspectorsTest, SpacingListsReadTheHostsOwnFunctions) {
  std::unique_ptr<TextParaInspector> inspector = paraInspector();
  const std::pair<std::function<void()>, int> rows[] = {
      {[&] { inspector->minWordSpacing(); }, 20},   {[&] { inspector->maxWordSpacing(); }, 19},
      {[&] { inspector->minLetterSpacing(); }, 23}, {[&] { inspector->maxLetterSpacing(); }, 22},
      {[&] { inspector->minGlyphScaling(); }, 26},  {[&] { inspector->maxGlyphScaling(); }, 25},
  };
  for (const auto& [call, function] : rows) {
    // The log is emptied for each row, so the count of 1 belongs to this call alone and a getter
    // that asked the host twice would fail.
    host().clearLog();
    call();
    EXPECT_TRUE(host().wasCalled("ATE ParaInspector Suite", 102, function)) << function;
    EXPECT_EQ(host().callCount("ATE ParaInspector Suite", 102, function), 1u);
  }
}

// The host tells its raw values apart before they are converted, and the converted list is not
// thinned out again. Two host values that map to the same code therefore give that code twice, as
// the line caps show. A caps value of 9 has no such partner and reads as 0 beside the 10 of the
// other characters.
TEST_F(TextInspectorsTest, HostValuesOutsideTheirListsAndSinglePrecision) {
  setFirst(vhost::kFontCapsOption, int32_t(9));
  setFirst(vhost::kLineCap, int32_t(5));
  setFirst(vhost::kLineJoin, int32_t(7));
  setFirst(vhost::kFontSize, 0.1);
  // The inspector is asked for after the changes to the story, so that it is an inspector of the
  // changed text.
  std::unique_ptr<TextCharInspector> inspector = charInspector();
  EXPECT_EQ(text(inspector->fontCapsOption()), "[0 10]");
  EXPECT_EQ(text(inspector->lineCap()), "[100 100]") << "host 5 reads as butt, the list keeps both";
  EXPECT_EQ(text(inspector->lineJoin()), "[100 100]");
  // The first character has 0.1, which single precision turns into 0.10000000149011612. The second
  // still has 10, the next run has 12, and the last run's 10 is already listed.
  EXPECT_EQ(text(inspector->fontSize()), "[0.10000000149011612 10 12]");
  vhost::Story& story = storyOf("Runs");
  vhost::ParaAttributes para = story.paragraphAttributes(0);
  // Unlike setFirst(), this puts a new set in place of the paragraph's local features, so its
  // start indent of 5 goes as well. That does not matter here, as the justification is the one
  // thing read afterwards.
  para.local = std::make_shared<vhost::Features>(vhost::Features{{{vhost::kJustification, int32_t(9)}}});
  story.setParagraphAttributes(0, para);
  EXPECT_EQ(text(paraInspector()->justification()), "[100 100]") << "host 9, then the default";
}

// Four ways to have nothing to list: a size of 0, a negative size, a null array, and a range
// without characters. In each the getter must return an empty list and not raise an error.
TEST_F(TextInspectorsTest, EmptyAndNullArraysGiveEmptyLists) {
  std::unique_ptr<TextCharInspector> inspector = charInspector();
  engine().arraySizeAnswer = 0;
  EXPECT_TRUE(inspector->syntheticBold().empty());
  EXPECT_TRUE(inspector->fontSize().empty());
  // A negative size must not be used as a count, since converted to an unsigned size it would
  // become a huge one. The dash list is tried as well because it is an array of arrays.
  engine().arraySizeAnswer = -3;
  EXPECT_TRUE(inspector->syntheticBold().empty());
  EXPECT_TRUE(inspector->lineDashArray().empty());
  // The real sizes have to be back first, or the next list would be empty because of its size and
  // the null array would go untested.
  engine().arraySizeAnswer.reset();
  host().answerNull("ATE CharInspector Suite", 103, 8, 1);
  EXPECT_TRUE(inspector->syntheticBold().empty());
  std::unique_ptr<TextRange> empty = handleOf("Runs");
  // Start and end are equal, so the range lies between two characters and covers none.
  empty->setRange(1, 1);
  std::unique_ptr<TextCharInspector> ofNothing(empty->charInspector());
  EXPECT_TRUE(ofNothing->fontSize().empty()) << "no character";
}

// A null paint, font or dash array is left out; the host's refusal to turn
// a paint into a colour or a text font into a font is raised, never a
// shorter list shown as the whole.
TEST_F(TextInspectorsTest, NullItemsAreLeftOutAndRefusedConversionsRaised) {
  std::unique_ptr<TextCharInspector> inspector = charInspector();
  const size_t objects = engine().liveObjects();
  // True only for an ai::Error that carries the injected code. An ai::Error with another code or a
  // call that returns normally gives false, and an exception of another type passes through and
  // fails the test.
  const auto raised = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const ai::Error& error) {
      return error.code() == qdntest::kInjected;
    }
    return false;
  };
  // The colour list has two paints and just the first conversion is refused. The getter must still
  // raise the error, although the second paint would have given blue.
  host().failFunction(kAIATEPaintSuite, kAIATEPaintSuiteVersion, 0, qdntest::kInjected, 1);
  EXPECT_TRUE(raised([&] { inspector->fillColor(); })) << "the first paint's colour refused";
  host().clearFailures();
  // The refused call had already taken the paint array and its first item from the host, and both
  // must be given back while the error travels out.
  EXPECT_EQ(engine().liveObjects(), objects);
  // The null answer is used up by the first item, red, so the list goes on and holds blue alone.
  host().answerNull("ATE ArrayApplicationPaintRef Suite", 1, 6, 1);
  EXPECT_EQ(text(inspector->fillColor()), "[rgb(0 0 1)]") << "a null paint";
  host().failFunction("AI Font Suite", 6, 27, qdntest::kInjected, 1);
  EXPECT_TRUE(raised([&] { inspector->font(); })) << "the font's key refused";
  host().clearFailures();
  // The font wrappers are registered in the plug-in globals while something counts them. An empty
  // registry shows that the refused conversion dropped the count it had taken.
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->fonts.empty()) << "no font count left behind";
  host().answerNull("ATE ArrayArrayReal Suite", 1, 6, 1);
  // The null inner array adds no item at all. Had it been turned into an empty pattern, the text
  // would be "[[]]".
  EXPECT_EQ(text(inspector->lineDashArray()), "[]") << "a null inner array";
  EXPECT_EQ(engine().liveObjects(), objects);
}

// Here reading an item fails, not converting it, and the error comes out as the SDK's
// ATE::Exception instead of ai::Error. Each list needs at least two items, so that there is one
// already taken to give back when the failure comes.
TEST_F(TextInspectorsTest, AHostErrorInTheMiddleOfAListLeavesTheCountsAsTheyWere) {
  std::unique_ptr<TextCharInspector> inspector = charInspector();
  const size_t objects = engine().liveObjects();
  struct Row {
    const char* suite;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"ATE ArrayReal Suite", [&] { inspector->fontSize(); }},
      {"ATE ArrayApplicationPaintRef Suite", [&] { inspector->fillColor(); }},
      {"ATE ArrayFontRef Suite", [&] {
         // The document has the one font Serif, so the first character gets Tahoma to make a list
         // of two. This is done inside the row, and the row stands last, because it changes the
         // text and replaces the inspector that the other rows use.
         setFirst(vhost::kFont, std::string("Tahoma"));
         // The old inspector is exchanged for a new one, one host object for another, so the
         // number of live objects still compares with the count taken at the start.
         inspector.reset(charInspector().release());
         inspector->font();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.suite);
    host().failFunction(row.suite, 1, 6, qdntest::kInjected, 1, 1);
    EXPECT_THROW(row.call(), ATE::Exception);
    host().clearFailures();
    EXPECT_EQ(engine().liveObjects(), objects);
  }
  // With the failures cleared the same inspector gives the full list, so the broken-off read did
  // no lasting harm.
  EXPECT_EQ(text(inspector->font()), "[Tahoma Serif]");
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->fonts.empty()) << "no font count left behind";
}

// The count follows the handles through the test: 1 for the inspector, 2 with the copy, 3 once
// other is assigned, and 2 again when other takes the empty handle. Two empty handles are equal,
// and an empty one equals no filled one.
TEST_F(TextInspectorsTest, CharacterInspectorHandlesCompareAndAssignThroughTheirHolders) {
  std::unique_ptr<TextCharInspector> inspector = charInspector();
  TextCharInspector empty, other;
  EXPECT_TRUE(empty == other);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty == *inspector);
  EXPECT_EQ(empty.ateCharInspector(), nullptr);
  TextCharInspector copy(*inspector);
  EXPECT_TRUE(copy == *inspector);
  EXPECT_EQ(charWrapperCount(*inspector), 2);
  // Assigning a handle to itself must not drop the count for good or add a second one.
  copy = copy;
  EXPECT_EQ(charWrapperCount(*inspector), 2) << "self-assignment changes nothing";
  other = *inspector;
  EXPECT_EQ(charWrapperCount(*inspector), 3);
  other = empty;
  EXPECT_TRUE(other.isEmpty());
  EXPECT_EQ(charWrapperCount(*inspector), 2);
  // An empty handle has no host inspector to ask, and its getters return empty lists instead of
  // failing.
  EXPECT_TRUE(empty.fontSize().empty());
}

// A new inspector wrapper first asks the host for an empty inspector
// (function 3) and gives it back (function 1) when the real reference is
// assigned, as the feature wrappers do; no inspector is left behind.
TEST_F(TextInspectorsTest, ANewWrapperStartsFromAnEmptyHostInspector) {
  struct Row {
    const char* suite;
    vhost::TextEngine::Kind kind;
    std::function<void()> acquire;  // a wrapper of a new host inspector, released again
  };
  const Row rows[] = {
      {"ATE CharInspector Suite", vhost::TextEngine::Kind::CharInspector,
       [this] {
         // The host inspector lives until the lambda returns, and the wrapper is released before
         // that. Both are therefore gone when the live objects are counted after the call. A
         // failed ASSERT_NE leaves the lambda alone, and the checks in the loop still run.
         const ATE::ICharInspector host = rangeNamed("Runs").GetCharInspector();
         qdn::aip::TextCharInspector* wrapper = qdn::aip::TextCharInspector::acquire(host.GetRef());
         ASSERT_NE(wrapper, nullptr);
         EXPECT_EQ(wrapper->sdk().GetRef(), host.GetRef());
         wrapper->release();
       }},
      {"ATE ParaInspector Suite", vhost::TextEngine::Kind::ParaInspector,
       [this] {
         const ATE::IParaInspector host = rangeNamed("Runs").GetParaInspector();
         qdn::aip::TextParaInspector* wrapper = qdn::aip::TextParaInspector::acquire(host.GetRef());
         ASSERT_NE(wrapper, nullptr);
         EXPECT_EQ(wrapper->sdk().GetRef(), host.GetRef());
         wrapper->release();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.suite);
    // The SDK classes call the host through these suites, so they are acquired before an SDK
    // object is made, and before the log is cleared so that this step leaves no trace in it.
    qdn::aip::acquireTextEngineSuites(&qdn::aip::paintSuite());
    const size_t before = engine().liveObjects(row.kind);
    host().clearLog();
    row.acquire();
    std::vector<int> calls;
    // Keeps functions 1 and 3 of the row's own suite, in the order they were called. Further
    // releases may follow as the real inspector is given back, so the first two entries are
    // checked and not the total.
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == row.suite && (call.function == 1 || call.function == 3)) calls.push_back(call.function);
    // Fatal, because the next two lines index the vector.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], 3) << "the empty inspector first";
    EXPECT_EQ(calls[1], 1) << "given back when the real one is assigned";
    EXPECT_EQ(engine().liveObjects(row.kind), before);
  }
}

// The SDK's inspectors built without a reference ask the host for a new one.
TEST_F(TextInspectorsTest, TheSdkInspectorsBuiltEmptyAskTheHostForOne) {
  qdn::aip::acquireTextEngineSuites(&qdn::aip::paintSuite());
  const size_t chars = engine().liveObjects(vhost::TextEngine::Kind::CharInspector);
  const size_t paras = engine().liveObjects(vhost::TextEngine::Kind::ParaInspector);
  {
    // The inner block ends the life of both inspectors before the last two counts, which must be
    // back at the start values. Each kind is counted apart, so a leak of one cannot be hidden by
    // the other.
    const ATE::ICharInspector character;
    const ATE::IParaInspector paragraph;
    EXPECT_FALSE(character.IsNull());
    EXPECT_FALSE(paragraph.IsNull());
    EXPECT_TRUE(character.GetFontSize().GetSize() == 0) << "an inspector of no text";
    EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::CharInspector), chars + 1);
    EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::ParaInspector), paras + 1);
  }
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::CharInspector), chars);
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::ParaInspector), paras);
}

}  // namespace qdncoreTextInspectorsTest
}  // namespace
