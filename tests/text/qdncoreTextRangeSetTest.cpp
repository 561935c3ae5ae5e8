// Sets of text ranges: as one body of text and as a container of ranges.

#include "qdncoreTextRangeSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextRangeSet.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextWord.h"

namespace {
namespace qdncoreTextRangeSetTest {

using qdn::core::TextPara;
using qdn::core::TextRange;
using qdn::core::TextRangeSet;

// Tests build a set with setOf, clear the host's log, run one operation and compare setCalls with
// the function numbers they expect. That tells an operation that never reached the host from one
// that reached it and changed nothing.
class TextRangeSetTest : public qdntest::TextTest {
 protected:
  // A handle over a new host set of the given ranges.
  std::unique_ptr<TextRangeSet> setOf(std::initializer_list<const TextRange*> ranges) {
    qdn::aip::acquireTextEngineSuites();
    const ATE::ITextRanges host;  // a new, empty host set
    qdn::aip::TextRangeSet* wrapper = qdn::aip::TextRangeSet::acquire(host.GetRef());
    // The unique_ptr ends the handle with delete, so the raw memory it is wrapped into comes from
    // operator new.
    std::unique_ptr<TextRangeSet> set(qdn::core::wrapTextRangeSet(::operator new(sizeof(TextRangeSet)), wrapper));
    // The handle holds a reference of its own; giving back the one from acquire leaves the handle
    // as the wrapper's only owner.
    wrapper->release();
    for (const TextRange* range : ranges) set->add(*range);
    return set;
  }
  // The functions of "ATE TextRanges Suite" called since the log was cleared.
  std::vector<int> setCalls() {
    std::vector<int> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == kTextRangesSuite) calls.push_back(call.function);
    return calls;
  }
  vhost::Document& document() { return *vhost::Documents::instance().current(); }
};

TEST(TextRangeSetHandle, TheCommonOperationsComeFirstInItsTable) {
  qdntest::expectCommonOperationsFirst(&TextRangeSet::ateTextRanges);
  // The set's own operations start at slot 7, as those of TextRange and TextPara do; a virtual
  // method declared ahead of size would move it.
  EXPECT_EQ(qdntest::slotOf(&TextRangeSet::size), 7);
}

TEST_F(TextRangeSetTest, ItemAndRemoveCheckTheIndexFirst) {
  std::unique_ptr<TextRange> fits = handleOf("Fits");
  std::unique_ptr<TextRange> point = handleOf("Point");
  std::unique_ptr<TextRangeSet> set = setOf({fits.get(), point.get()});
  ASSERT_EQ(set->size(), 2);
  struct Row {
    int32_t index;
    std::vector<int> calls;
    bool found;
  };
  // The set holds two ranges, so 0 and 1 are valid. -1 is refused without a call, 2 after the one
  // call that learns the size, and 1 goes on to a second call that fetches the range.
  const Row rows[] = {{-1, {}, false}, {2, {4}, false}, {1, {4, 34}, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    host().clearLog();
    std::unique_ptr<TextRange> item(set->item(row.index));
    EXPECT_EQ(setCalls(), row.calls);
    EXPECT_EQ(item != nullptr, row.found);
    if (item) {
      EXPECT_EQ(*item, *point) << "the set's own range: the same host reference";
    }
  }
  const Row removals[] = {{-1, {}, false}, {2, {4}, false}};
  for (const Row& row : removals) {
    SCOPED_TRACE(row.index);
    host().clearLog();
    set->remove(row.index);
    // The log is compared before size is asked, because size calls the same suite and would add an
    // entry.
    EXPECT_EQ(setCalls(), row.calls);
    EXPECT_EQ(set->size(), 2);
  }
  // A range taken with item stays valid after the set lets it go.
  std::unique_ptr<TextRange> first(set->item(0));
  host().clearLog();
  set->remove(0);
  EXPECT_EQ(setCalls(), (std::vector<int>{4, 36}));
  EXPECT_EQ(set->size(), 1);
  EXPECT_EQ(first->contents(""), "Spring sale");
  // The handle in first still covers the 11 characters of "Spring sale" after this: removing
  // ranges from a set takes no text from the story.
  set->removeAll();
  EXPECT_EQ(set->size(), 0);
  EXPECT_EQ(first->size(), 11);
}

TEST_F(TextRangeSetTest, ChangeCaseSendsOnlyItsCodes) {
  std::unique_ptr<TextRange> fits = handleOf("Fits");
  std::unique_ptr<TextRangeSet> set = setOf({fits.get()});
  host().clearLog();
  // Neither 50 nor 0 is one of the case codes, so both stop in the handle.
  set->changeCase(50);
  set->changeCase(0);
  EXPECT_TRUE(setCalls().empty());
  set->changeCase(TextRange::CaseUpper);
  ASSERT_EQ(setCalls(), (std::vector<int>{31}));
  EXPECT_EQ(fits->contents(""), "SPRING SALE") << "host 0: upper case";

  host().clearLog();
  set->add(TextRange());
  EXPECT_TRUE(setCalls().empty()) << "an empty range is ignored";
  EXPECT_EQ(set->size(), 1);
}

TEST_F(TextRangeSetTest, ContentsJoinTheRangesWithTheCallersLineEnding) {
  storyOf("Point").remove(0, storyOf("Point").size());
  storyOf("Point").insert(0, u"one\rtwo\r");
  std::unique_ptr<TextRange> point = handleOf("Point");
  std::unique_ptr<TextRange> paragraphs = handleOf("Paragraphs");  // "ab\rcd\r\nef"
  std::unique_ptr<TextRangeSet> set = setOf({point.get(), paragraphs.get()});
  struct Row {
    const char* lineEnding;
    const char* text;
  };
  // No separator is put between the ranges: the line ending between "two" and "ab" is the break
  // that closes the first range. With an empty line ending nothing is left there and the pieces
  // run together.
  const Row rows[] = {{"\n", "one\ntwo\nab\ncd\nef"}, {"\r\n", "one\r\ntwo\r\nab\r\ncd\r\nef"}, {"", "onetwoabcdef"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.lineEnding)));
    EXPECT_EQ(set->contents(row.lineEnding), row.text);
  }
}

// The buffer holds the sum of the ranges' sizes (three ranges of two
// stories), and a host answering more writes nothing past it.
TEST_F(TextRangeSetTest, ContentsHoldEveryRangeAndKeepToTheBuffer) {
  std::unique_ptr<TextRange> fits = handleOf("Fits");  // "Spring sale"
  std::unique_ptr<TextRange> spring(fits->duplicate());
  spring->setRange(0, 6);
  std::unique_ptr<TextRange> point = handleOf("Point");  // "Any length of text at all"
  std::unique_ptr<TextRangeSet> set = setOf({fits.get(), point.get(), spring.get()});
  EXPECT_EQ(set->contents(""), "Spring saleAny length of text at allSpring");
  // The ranges need 11 + 25 + 6 = 42 units; the answer of 47 is cut back to 42, and the -1 below
  // is raised to 0, which gives an empty string.
  engine().contentsCountAnswer = 11 + 25 + 6 + 5;
  EXPECT_EQ(set->contents(""), "Spring saleAny length of text at allSpring");
  engine().contentsCountAnswer = -1;
  EXPECT_EQ(set->contents(""), "");
  engine().contentsCountAnswer.reset();
}

TEST_F(TextRangeSetTest, SelectAndDeselectAreSeenThroughRangesAndParagraphs) {
  std::unique_ptr<TextRange> paragraphs = handleOf("Paragraphs");  // "ab\rcd\r\nef"
  std::unique_ptr<TextRange> cd(paragraphs->duplicate());
  cd->setRange(3, 5);
  std::unique_ptr<TextRangeSet> set = setOf({cd.get()});
  set->select(false);
  ASSERT_EQ(document().textSelection().size(), 1u);

  std::unique_ptr<TextRangeSet> selected(paragraphs->textSelection());
  ASSERT_NE(selected, nullptr);
  ASSERT_EQ(selected->size(), 1);
  EXPECT_EQ(selected->contents(""), "cd");
  std::vector<std::shared_ptr<TextPara>> paras = paragraphs->paragraphs();
  ASSERT_EQ(paras.size(), 3u);
  // The first paragraph covers 0 to 3 and the selection starts at 3, so meeting at the edge does
  // not count as selected. The answer is a set of size 0, not null.
  std::unique_ptr<TextRangeSet> inFirst(paras[0]->textSelection());
  std::unique_ptr<TextRangeSet> inSecond(paras[1]->textSelection());
  EXPECT_EQ(inFirst->size(), 0);
  EXPECT_EQ(inSecond->contents(""), "cd");
  std::unique_ptr<TextRangeSet> ranges(paras[1]->textRanges());
  EXPECT_EQ(ranges->contents("|"), "cd|");

  set->deselect();
  EXPECT_TRUE(document().textSelection().empty());
  // With nothing selected a range still answers a set, of size 0; null is the answer of an empty
  // handle.
  selected.reset(paragraphs->textSelection());
  EXPECT_EQ(selected->size(), 0);
}

// A selection that the document gives is read back through the ranges.
TEST_F(TextRangeSetTest, TheDocumentsSelectionIsReadBack) {
  std::string problem;
  auto given = vhost::readDocumentText(R"({"name": "Selected", "textSelection": [{"frame": "T", "start": 2, "end": 5}],
    "layers": [{"name": "L", "art": [{"type": "text", "kind": "point", "name": "T", "text": "a selection"}]}]})",
                                       "selected.json", problem);
  ASSERT_TRUE(given) << problem;
  vhost::Documents::instance().open(std::move(given));
  std::unique_ptr<TextRange> text = handleOf("T");
  std::unique_ptr<TextRangeSet> selected(text->textSelection());
  ASSERT_NE(selected, nullptr);
  // Offsets 2 to 5 of "a selection" skip "a" and the space and take "s", "e" and "l".
  EXPECT_EQ(selected->contents(""), "sel");
}

TEST_F(TextRangeSetTest, ASetWithoutTextGivesEmptyLists) {
  // A real host set without ranges, unlike the empty handle tested further down, which has no host
  // set at all.
  std::unique_ptr<TextRangeSet> set = setOf({});
  EXPECT_TRUE(set->paragraphs().empty());
  EXPECT_TRUE(set->words().empty());
  EXPECT_TRUE(set->textRuns().empty());
  EXPECT_EQ(set->contents("\n"), "");

  std::unique_ptr<TextRange> point = handleOf("Point");
  std::unique_ptr<TextRange> paragraphs = handleOf("Paragraphs");
  set->add(*point);
  set->add(*paragraphs);
  // "Point" adds one paragraph and one run to the three of each in "Paragraphs"; its six words
  // join three.
  EXPECT_EQ(set->paragraphs().size(), 4u) << "one range after another";
  EXPECT_EQ(set->words().size(), 6u + 3u);
  EXPECT_EQ(set->textRuns().size(), 4u);
}

TEST_F(TextRangeSetTest, NamedStylesAndLocalAttributesOfEveryRange) {
  vhost::Story& story = storyOf("Fits");
  vhost::Features local;
  local.values[vhost::kFontSize] = 20.0;
  vhost::CharAttributes ch = story.charAttributes(0);
  // The story shares local attributes as const, so a changed copy takes the place of the old set
  // instead of being edited.
  ch.local = std::make_shared<const vhost::Features>(local);
  story.setCharAttributes(0, ch);
  std::unique_ptr<TextRange> fits = handleOf("Fits");
  std::unique_ptr<TextRangeSet> set = setOf({fits.get()});
  EXPECT_TRUE(set->hasLocalCharFeatures());
  EXPECT_FALSE(set->hasLocalParaFeatures());
  set->clearLocalCharFeatures();
  EXPECT_FALSE(set->hasLocalCharFeatures());
  set->clearLocalParaFeatures();
  set->clearNamedCharStyle();
  set->clearNamedParaStyle();
  EXPECT_EQ(story.charAttributes(0).style, 0);
}

TEST_F(TextRangeSetTest, AnEmptyHandleAnswersNeutrallyWithoutCallingTheHost) {
  qdn::aip::acquireTextEngineSuites();
  // With the suites acquired, an empty log at the end shows that the handle held back and not that
  // there was nothing to call.
  host().clearLog();
  TextRangeSet set;
  EXPECT_TRUE(set.isEmpty());
  EXPECT_EQ(set.ateTextRanges(), nullptr);
  // An empty handle answers -1, which keeps it apart from a set that holds no ranges and answers
  // 0.
  EXPECT_EQ(set.size(), -1);
  EXPECT_EQ(set.textSelection(), nullptr);
  EXPECT_TRUE(set.paragraphs().empty());
  EXPECT_TRUE(set.words().empty());
  EXPECT_TRUE(set.textRuns().empty());
  EXPECT_FALSE(set.hasLocalCharFeatures());
  EXPECT_FALSE(set.hasLocalParaFeatures());
  EXPECT_EQ(set.contents("\n"), "");
  EXPECT_EQ(set.item(0), nullptr);
  set.clearNamedCharStyle();
  set.clearNamedParaStyle();
  set.clearLocalCharFeatures();
  set.clearLocalParaFeatures();
  set.select(true);
  set.deselect();
  set.changeCase(TextRange::CaseUpper);
  set.remove(0);
  set.removeAll();
  TextRange range;
  EXPECT_EQ(range.textSelection(), nullptr);
  TextPara paragraph;
  EXPECT_EQ(paragraph.textRanges(), nullptr);
  EXPECT_EQ(paragraph.textSelection(), nullptr);
  EXPECT_TRUE(host().calls().empty());
}

}  // namespace qdncoreTextRangeSetTest
}  // namespace
