// The public text-range handle: the operations every text handle shares, and
// how operations hand out one or several text objects.

#include "qdncoreTextRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextRange.h"
#include "qdncoreArtData.h"
#include "qdncoreTextArt.h"
#include "qdncoreWrap.h"

namespace {
namespace qdncoreTextRangeTest {

using qdn::core::TextRange;

// Two measures serve the tests: which functions of the range suite an operation calls, and how
// many references the shared wrapper of a handle has. A reference left over or given back too
// often shows in the second.
class TextRangeTest : public qdntest::TextTest {
 protected:
  // The calls of "ATE TextRange Suite" since the log was cleared.
  std::vector<int> rangeCalls() {
    std::vector<int> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == kTextRangeSuite) calls.push_back(call.function);
    return calls;
  }
  int wrapperCount(const TextRange& handle) {
    // ateTextRange gives a new SDK object that holds the host range but not the wrapper, so
    // counting leaves the wrapper's count as it is. The handle must not be empty, since the answer
    // would be null and is used at once.
    std::unique_ptr<ATE::ITextRange> range(handle.ateTextRange());
    qdn::aip::TextRange* wrapper = nullptr;
    // The registry finds the wrapper by host reference, which is how two handles over one host
    // range come to share it. A range without a wrapper counts as 0.
    qdn::aip::existingPluginGlobals()->textRanges.get(range->GetRef(), wrapper);
    return wrapper ? wrapper->refCount() : 0;
  }
};

TEST(TextRangeHandle, TheCommonOperationsComeFirstInItsTable) {
  qdntest::expectCommonOperationsFirst(&TextRange::ateTextRange);
  EXPECT_EQ(qdntest::slotOf(&TextRange::duplicate), 7) << "the range's own operations follow";
}

TEST(TextRangeHandle, ItsOwnOperationsComeInTheirOrder) {
  // The list starts at slot 7 with duplicate; start is 8, setStart 9 and so on. Compiled callers
  // reach a virtual method by its position, so an operation put in the middle moves all that
  // follow it.
  qdntest::expectSlotsInOrder(
      7, {
             QDN_SLOT(TextRange, duplicate),
             QDN_SLOT(TextRange, start),
             QDN_SLOT(TextRange, setStart),
             QDN_SLOT(TextRange, end),
             QDN_SLOT(TextRange, setEnd),
             QDN_SLOT(TextRange, size),
             QDN_SLOT(TextRange, setRange),
             QDN_SLOT(TextRange, collapse),
             QDN_SLOT(TextRange, move),
             QDN_SLOT(TextRange, story),
             QDN_SLOT(TextRange, setStory),
             QDN_SLOT(TextRange, textSelection),
             QDN_SLOT(TextRange, textFrames),
             QDN_SLOT(TextRange, paragraphs),
             QDN_SLOT(TextRange, words),
             QDN_SLOT(TextRange, textRuns),
             QDN_SLOT(TextRange, charInspector),
             QDN_SLOT(TextRange, paraInspector),
             QDN_SLOT(TextRange, namedCharStyles),
             QDN_SLOT(TextRange, setNamedCharStyle),
             QDN_SLOT(TextRange, clearNamedCharStyle),
             QDN_SLOT(TextRange, namedParaStyles),
             QDN_SLOT(TextRange, setNamedParaStyle),
             QDN_SLOT(TextRange, clearNamedParaStyle),
             QDN_SLOT(TextRange, uniqueCharFeatures),
             QDN_SLOT(TextRange, uniqueParaFeatures),
             QDN_SLOT(TextRange, hasLocalCharFeatures),
             QDN_SLOT(TextRange, uniqueLocalCharFeatures),
             QDN_SLOT(TextRange, setLocalCharFeatures),
             QDN_SLOT(TextRange, replaceOrAddLocalCharFeatures),
             QDN_SLOT(TextRange, clearLocalCharFeatures),
             QDN_SLOT(TextRange, hasLocalParaFeatures),
             QDN_SLOT(TextRange, uniqueLocalParaFeatures),
             QDN_SLOT(TextRange, setLocalParaFeatures),
             QDN_SLOT(TextRange, replaceOrAddLocalParaFeatures),
             QDN_SLOT(TextRange, clearLocalParaFeatures),
             QDN_SLOT(TextRange, insertRangeBefore),
             QDN_SLOT(TextRange, insertTextBefore),
             QDN_SLOT(TextRange, insertRangeAfter),
             QDN_SLOT(TextRange, insertTextAfter),
             QDN_SLOT(TextRange, contents),
             QDN_SLOT(TextRange, select),
             QDN_SLOT(TextRange, selectOnly),
             QDN_SLOT(TextRange, changeCase),
             QDN_SLOT(TextRange, fitHeadlines),
             QDN_SLOT(TextRange, remove),
         });
}

TEST_F(TextRangeTest, AHandleHoldsOneReferenceOnTheSharedWrapper) {
  std::unique_ptr<TextRange> handle = handleOf("Fits");
  EXPECT_FALSE(handle->isEmpty());
  EXPECT_EQ(wrapperCount(*handle), 1);
  std::unique_ptr<ATE::ITextRange> range(handle->ateTextRange());
  EXPECT_EQ(engine().refCount(range->GetRef()), 2) << "the wrapper's and the SDK object's";
  range.reset();
  {
    // Copying a handle adds a reference to the wrapper it already has; no second wrapper is made,
    // and the end of the block gives the reference back.
    const TextRange copy(*handle);
    EXPECT_EQ(wrapperCount(*handle), 2);
    EXPECT_TRUE(copy == *handle);
  }
  EXPECT_EQ(wrapperCount(*handle), 1);
}

TEST_F(TextRangeTest, HandlesAreEqualWhenTheyShareTheHostReference) {
  std::unique_ptr<TextRange> a = handleOf("Fits");
  std::unique_ptr<TextRange> sameRange = handleOf("Fits");  // the host hands out the same range
  std::unique_ptr<TextRange> other = handleOf("Last");
  const TextRange empty, alsoEmpty;
  struct Row {
    const char* name;
    // References, so that the rows make no handles of their own: the count checked after the loop
    // is the 2 of a and sameRange.
    const TextRange& left;
    const TextRange& right;
    bool equal;
  };
  const Row rows[] = {
      {"same reference", *a, *sameRange, true},  {"other reference", *a, *other, false},
      {"two empty handles", empty, alsoEmpty, true}, {"empty and not", empty, *a, false},
      {"not and empty", *a, empty, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.left == row.right, row.equal);
    EXPECT_EQ(row.left != row.right, !row.equal);
  }
  EXPECT_EQ(wrapperCount(*a), 2);
}

TEST_F(TextRangeTest, AssignmentMovesOneReference) {
  std::unique_ptr<TextRange> a = handleOf("Fits");
  std::unique_ptr<TextRange> b = handleOf("Last");
  // This SDK object keeps the host range alive after b is gone, so its reference can still be
  // looked up and counted below.
  std::unique_ptr<ATE::ITextRange> bRange(b->ateTextRange());

  *a = *a;
  EXPECT_EQ(wrapperCount(*a), 1) << "self-assignment changes no count";

  TextRange target(*b);
  EXPECT_EQ(wrapperCount(*b), 2);
  // The target gives back its reference on b's wrapper and takes one on a's: b goes from 2 to 1, a
  // from 1 to 2.
  target = *a;
  EXPECT_TRUE(target == *a);
  EXPECT_EQ(wrapperCount(*a), 2);
  EXPECT_EQ(wrapperCount(*b), 1);

  b.reset();
  EXPECT_FALSE(qdn::aip::existingPluginGlobals()->textRanges.contains(bRange->GetRef()))
      << "the last handle took the wrapper with it";
  EXPECT_EQ(engine().refCount(bRange->GetRef()), 1) << "only the test's SDK object holds the host range";

  target = TextRange();
  EXPECT_TRUE(target.isEmpty());
  EXPECT_EQ(wrapperCount(*a), 1);
}

TEST_F(TextRangeTest, AnEmptyHandleAnswersNeutrallyWithoutCallingTheHost) {
  qdn::aip::acquireTextEngineSuites();
  host().clearLog();
  TextRange empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.ateTextRange(), nullptr);
  EXPECT_EQ(empty.duplicate(), nullptr);
  // An empty range handle answers 0 for its offsets and size, where an empty paragraph or set
  // handle answers -1.
  EXPECT_EQ(empty.start(), 0);
  EXPECT_EQ(empty.end(), 0);
  EXPECT_EQ(empty.size(), 0);
  EXPECT_TRUE(empty.textRuns().empty());
  empty.setStart(1);
  empty.setEnd(2);
  empty.setRange(1, 2);
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(TextRangeTest, OffsetsAndSizeComeFromTheHostRangeThatEveryHandleShares) {
  std::unique_ptr<TextRange> range = handleOf("First");  // 4 of a story of 12, no overflow of its own
  // The copy shares the wrapper and the host range, so the changes made through range below show
  // in it without any update.
  const TextRange sharing(*range);
  EXPECT_EQ(range->start(), 0);
  EXPECT_EQ(range->end(), 4);
  EXPECT_EQ(range->size(), 4);
  // The range may run past the frame: 9 lies beyond the frame's 4 characters but inside the
  // story's 12.
  range->setRange(2, 9);
  EXPECT_EQ(sharing.start(), 2);
  EXPECT_EQ(sharing.size(), 7);
  range->setStart(3);
  range->setEnd(5);
  EXPECT_EQ(sharing.size(), 2);
}

TEST_F(TextRangeTest, DuplicateIsANewHandleOverANewHostRange) {
  std::unique_ptr<TextRange> range = handleOf("OverByOne");
  std::unique_ptr<TextRange> copy(range->duplicate());
  ASSERT_NE(copy, nullptr);
  // Equality means the same host range, so a duplicate over the same text is unequal to its
  // source.
  EXPECT_FALSE(*copy == *range);
  EXPECT_EQ(copy->size(), 7);
  EXPECT_EQ(wrapperCount(*copy), 1) << "the wrapper operation's reference went back";
  copy->setEnd(1);
  EXPECT_EQ(range->size(), 7);

  // A null from the host becomes a null handle pointer, not an empty handle that the caller could
  // mistake for a range.
  host().answerNull(kTextRangeSuite, kTextRangeSuiteVersion, 38, 1);
  EXPECT_EQ(range->duplicate(), nullptr);
}

TEST_F(TextRangeTest, AHostErrorRaisesTheTextEngineExceptionAndLeavesTheCountsAsTheyWere) {
  std::unique_ptr<TextRange> range = handleOf("Fits");
  // The baseline includes the range handle's own objects, so anything above it after a failed call
  // is a leftover from that call.
  const size_t objects = engine().liveObjects();
  struct Row {
    const char* name;
    int function;
    void (*call)(const TextRange&);
  };
  const Row rows[] = {
      {"size", 7, [](const TextRange& r) { r.size(); }},
      {"duplicate", 38, [](const TextRange& r) { delete r.duplicate(); }},
      {"text runs", 13, [](const TextRange& r) { r.textRuns(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One failure is injected and the call uses it up, so the counts read below reach a working
    // host.
    host().failFunction(kTextRangeSuite, kTextRangeSuiteVersion, row.function, qdntest::kInjected, 1);
    try {
      row.call(*range);
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
      EXPECT_EQ(e.error, qdntest::kInjected);
    }
    EXPECT_EQ(engine().liveObjects(), objects);
    EXPECT_EQ(wrapperCount(*range), 1);
    // Only range's own wrapper stays registered; one for a result half made would raise this to 2.
    EXPECT_EQ(qdn::aip::existingPluginGlobals()->textRanges.size(), 1u);
  }
}

TEST_F(TextRangeTest, RunsComeAsSharedHandlesInTheHostsOrder) {
  std::unique_ptr<TextRange> range = handleOf("Paragraphs");
  std::vector<std::shared_ptr<TextRange>> runs = range->textRuns();
  ASSERT_EQ(runs.size(), 3u);
  // The runs follow the paragraphs of "ab\rcd\r\nef": "ab\r" is 3 long, "cd\r\n" 4 and "ef" 2.
  EXPECT_EQ(runs[0]->size(), 3);
  EXPECT_EQ(runs[1]->start(), 3);
  EXPECT_EQ(runs[1]->size(), 4);
  EXPECT_EQ(runs[2]->size(), 2);
  EXPECT_EQ(wrapperCount(*runs[0]), 1) << "the list's reference went back";
  runs.clear();
  EXPECT_EQ(qdn::aip::existingPluginGlobals()->textRanges.size(), 1u);

  // The first two of the three items come back null; the walk goes on past them and "ef", of size
  // 2, is what remains.
  host().answerNull(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, 10, 2);
  runs = range->textRuns();
  ASSERT_EQ(runs.size(), 1u) << "null items leave no entry";
  EXPECT_EQ(runs[0]->size(), 2);
}

// A handle could outlive the suites (they are given back at the end of
// shutdown, the registry after them) and then called through a table that
// was gone; it now gives its wrapper back without calling the host.
TEST_F(TextRangeTest, AHandleThatOutlivesTheSuitesGoesWithoutAHostCall) {
  std::unique_ptr<TextRange> range = handleOf("Fits");
  std::unique_ptr<ATE::ITextRange> sdk(range->ateTextRange());
  const ATE::TextRangeRef ref = sdk->GetRef();
  // The SDK object gives its reference back through the suite, so it has to go before the suites
  // are released; the bare reference is kept for the last line.
  sdk.reset();
  qdn::aip::releaseAllSuites();
  host().clearLog();
  range.reset();
  EXPECT_TRUE(host().calls().empty());
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->textRanges.empty());
  engine().release(ref);  // the host object the wrapper could not give back
}

// A paragraph break becomes the caller's line ending; a lone line feed
// stays.
TEST_F(TextRangeTest, ContentsTakeTheCallersLineEnding) {
  storyOf("Paragraphs").insert(9, u"\ngh");  // "ab\rcd\r\nef\ngh"
  std::unique_ptr<TextRange> range = handleOf("Paragraphs");
  struct Row {
    const char* lineEnding;
    const char* text;
  };
  // "\r\n" counts as one break and gives one line ending, not two. The "\n" before "gh" is no
  // paragraph break, so it survives even in the row with an empty line ending.
  const Row rows[] = {{"\n", "ab\ncd\nef\ngh"}, {"\r\n", "ab\r\ncd\r\nef\ngh"}, {"", "abcdef\ngh"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.lineEnding)));
    EXPECT_EQ(range->contents(row.lineEnding), row.text);
  }
  range->setRange(3, 3);
  EXPECT_EQ(range->contents("\n"), "") << "an empty range";
  range->setRange(0, 2);
  storyOf("Paragraphs").insert(0, u"\u00e9");
  EXPECT_EQ(range->contents("\n"), "\u00e9ab") << "the range grew over the insert at its start";
}

// A host that answers a count it did not keep to writes nothing past the
// buffer: the count is brought into 0 .. the size.
TEST_F(TextRangeTest, ContentsKeepToTheBufferWhateverCountTheHostAnswers) {
  std::unique_ptr<TextRange> range = handleOf("Fits");  // "Spring sale"
  engine().contentsCountAnswer = 11 + 5;
  EXPECT_EQ(range->contents("\n"), "Spring sale");
  engine().contentsCountAnswer = -1;
  EXPECT_EQ(range->contents("\n"), "");
  engine().contentsCountAnswer.reset();
}

// Case changes go by character: a letter beyond the 16-bit range (two
// units) changes as one, and a combining mark stays inside its word.
TEST_F(TextRangeTest, ChangeCaseGoesByCharacterWithMarksInsideTheirWords) {
  struct Row {
    const char* text;
    int32_t code;
    // Offsets are in UTF-16 units, so a letter beyond the 16-bit range takes two: in the
    // next-to-last row 1 to 3 means the second half of the pair and the "a".
    int32_t start, end;  // the range changed; -1: the whole text
    const char* changed;
  };
  const Row rows[] = {
      {"cafe\u0301s bar", TextRange::CaseTitle, 0, -1, "Cafe\u0301s Bar"},
      {"\u00e9\u0301t\u00e9 x", TextRange::CaseTitle, 0, -1, "\u00c9\u0301t\u00e9 X"},
      {"\U00010428\U00010429a b", TextRange::CaseTitle, 0, -1, "\U00010400\U00010429a B"},
      {"\U00010428a", TextRange::CaseUpper, 0, -1, "\U00010400A"},
      {"\U00010400B", TextRange::CaseLower, 0, -1, "\U00010428b"},
      {"e\u0301. \U00010428x", TextRange::CaseSentence, 0, -1, "E\u0301. \U00010400x"},
      // Half of a pair in the range: the pair keeps its case.
      {"\U00010428a", TextRange::CaseUpper, 1, 3, "\U00010428A"},
      {"a\U00010428", TextRange::CaseUpper, 0, 2, "A\U00010428"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    vhost::Story& story = storyOf("Fits");
    story.remove(0, story.size());
    story.insert(0, vhost::utf16Of(row.text));
    std::unique_ptr<TextRange> range = handleOf("Fits");
    // Kept before the range is narrowed, since size then answers for the narrowed range. It can
    // widen the range back after the change because no letter in these rows changes its number of
    // units.
    const int32_t size = range->size();
    range->setRange(row.start, row.end < 0 ? size : row.end);
    range->changeCase(row.code);
    range->setRange(0, size);
    EXPECT_EQ(range->contents("\n"), row.changed);
  }
}

TEST_F(TextRangeTest, CollapseAndChangeCaseSendOnlyTheirCodes) {
  storyOf("Fits").remove(0, 11);
  storyOf("Fits").insert(0, u"\u00e9lan vital. second one");
  std::unique_ptr<TextRange> range = handleOf("Fits");
  struct Row {
    int32_t code;
    const char* text;  // after the change; null: no host call
  };
  // The rows build on each other: each code works on the text the row before left. Code 40
  // therefore has to lower "Vital" and "One" as well as keep the capitals that start the
  // sentences.
  const Row cases[] = {{10, "\u00c9LAN VITAL. SECOND ONE"}, {20, "\u00e9lan vital. second one"},
                       {30, "\u00c9lan Vital. Second One"}, {40, "\u00c9lan vital. Second one"},
                       {50, nullptr}};
  for (const Row& row : cases) {
    SCOPED_TRACE(row.code);
    host().clearLog();
    range->changeCase(row.code);
    EXPECT_EQ(rangeCalls(), row.text ? std::vector<int>{48} : std::vector<int>{});
    if (row.text) {
      EXPECT_EQ(range->contents("\n"), row.text);
    }
  }
  const std::pair<int32_t, std::vector<int>> collapses[] = {
      {10, {36}}, {20, {36}}, {0, {}}, {30, {}}, {-1, {}}};
  // Set once for all codes: 10 collapses 2..6 onto 2, and 20 then finds a range whose end is 2
  // already. The other codes make no call.
  range->setRange(2, 6);
  for (const auto& [code, calls] : collapses) {
    SCOPED_TRACE(code);
    host().clearLog();
    range->collapse(code);
    EXPECT_EQ(rangeCalls(), calls);
  }
  EXPECT_EQ(range->start(), 2);
  EXPECT_EQ(range->end(), 2) << "onto the start, then its end, which is the same";
  range->setRange(2, 6);
  range->collapse(TextRange::CollapseToEnd);
  EXPECT_EQ(range->start(), 6);
  // The text has 22 units and the range stands at 6, so 16 is all that is left of the 100; going
  // back, -22 reaches 0 and the rest of the -30 is dropped. The answer is the distance really
  // covered.
  EXPECT_EQ(range->move(100), 16) << "as far as the story goes";
  EXPECT_EQ(range->move(-30), -22);
  EXPECT_EQ(range->start(), 0);
}

TEST_F(TextRangeTest, SelectWithoutAddingAndSelectOnlyMakeTheSameCall) {
  std::unique_ptr<TextRange> range = handleOf("Fits");
  std::unique_ptr<TextRange> other = handleOf("Point");
  vhost::Document& document = *vhost::Documents::instance().current();
  host().clearLog();
  // Passing false replaces what is selected and true adds to it, which is why two ranges are
  // selected after these calls.
  range->select(false);
  other->select(true);
  EXPECT_EQ(document.textSelection().size(), 2u);
  const std::vector<vhost::SuiteCall> adding = host().calls();
  host().clearLog();
  range->select(false);
  const std::vector<vhost::SuiteCall> alone = host().calls();
  host().clearLog();
  range->selectOnly();
  EXPECT_EQ(host().calls(), alone);
  EXPECT_EQ(rangeCalls(), std::vector<int>{46});
  ASSERT_EQ(document.textSelection().size(), 1u);
  EXPECT_EQ(document.textSelection()[0]->story().get(), &storyOf("Fits"));
  EXPECT_EQ(adding.size(), 2u);
  document.textSelection().clear();
}

// An insert through one handle is seen by the handles that share the range
// and by another range of the story, and can make the frame overflow, as
// the overflow search measures it.
TEST_F(TextRangeTest, InsertsChangeTheStoryForEveryRangeOfIt) {
  std::unique_ptr<TextRange> range = handleOf("Fits");  // "Spring sale", 11 of 11
  const TextRange sharing(*range);
  // This handle has a host range of its own in the same story, so the engine shifts it as text
  // goes in ahead of it.
  std::unique_ptr<TextRange> later(range->duplicate());
  later->setRange(7, 11);  // "sale"
  // The pair holds the number of characters that the frame shows and the number with the overflow
  // counted in; they differ once text no longer fits.
  auto measure = [&] {
    ATE::ITextFrame frame = frameNamed("Fits");
    return std::make_pair(frame.GetTextRange(false).GetSize(), frame.GetTextRange(true).GetSize());
  };
  EXPECT_EQ(measure(), std::make_pair(11, 11));
  range->insertTextAfter(" starts Monday at nine");
  EXPECT_EQ(sharing.size(), 33);
  EXPECT_EQ(later->start(), 7) << "the insert came after it";
  // An empty range at the start takes in only the four units of "Big ", which move later from 7 to
  // 11.
  range->setRange(0, 0);
  range->insertTextBefore("Big ");
  EXPECT_EQ(sharing.contents("\n"), "Big ");
  EXPECT_EQ(later->start(), 11);
  EXPECT_EQ(later->contents("\n"), "sale");
  // The story is now 33 + 4 = 37 units; "Big Spring " with 11 and "sale " with 5 make the 16
  // shown.
  EXPECT_EQ(measure(), std::make_pair(16, 37)) << "\"Big Spring \" and \"sale \" fit: the rest overflows";

  host().clearLog();
  range->insertTextAfter("");
  EXPECT_EQ(rangeCalls(), std::vector<int>{40}) << "still one call";
  // The text of later is copied, so it still reads "sale" after the range with the copy, "Big
  // sale", is removed.
  range->insertRangeAfter(*later);
  EXPECT_EQ(range->contents("\n"), "Big sale");
  range->remove();
  EXPECT_EQ(range->size(), 0);
  EXPECT_EQ(later->contents("\n"), "sale");
  range->insertRangeBefore(TextRange());
}

TEST_F(TextRangeTest, TheFramesOfARangeInAThreadedStoryComeInOrder) {
  std::unique_ptr<TextRange> range = handleOf("First");
  range->setRange(2, 10);  // through all three frames of "abcdefghijkl"
  std::vector<std::shared_ptr<qdn::core::TextArt>> frames = range->textFrames();
  ASSERT_EQ(frames.size(), 3u);
  const char* names[] = {"First", "Second", "Last"};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(frames[i]->data, nullptr);
    EXPECT_TRUE(frames[i]->owns);
    EXPECT_EQ(frames[i]->data->art, artNamed(names[i])) << names[i];
  }
  // The unit from 5 to 6 lies in the second frame alone, so a frame is listed for the text it
  // holds and not for belonging to the thread.
  range->setRange(5, 6);
  frames = range->textFrames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->data->art, artNamed("Second"));
  // The last of the 12 units fits in none of the frames, so the list is empty although the text
  // exists.
  range->setRange(11, 12);
  EXPECT_TRUE(range->textFrames().empty()) << "wholly in the overflow";
  frames.clear();
}

TEST_F(TextRangeTest, NamedStylesAndLocalAttributes) {
  vhost::Document& document = *vhost::Documents::instance().current();
  // The story names a style by index: the added one gets 1 in its list, and 0 is what the text has
  // again once the style is cleared.
  document.textStyles()->charStyles.push_back({"Loud", {}});
  document.textStyles()->paraStyles.push_back({"Body", {}});
  std::unique_ptr<TextRange> range = handleOf("Fits");
  range->setRange(0, 6);
  vhost::Story& story = storyOf("Fits");
  EXPECT_TRUE(range->hasLocalCharFeatures()) << "the frame's size";
  EXPECT_TRUE(range->setNamedCharStyle("Loud"));
  EXPECT_EQ(story.charAttributes(0).style, 1);
  EXPECT_EQ(story.charAttributes(6).style, 0);
  EXPECT_TRUE(range->hasLocalCharFeatures()) << "local attributes kept";
  EXPECT_FALSE(range->setNamedCharStyle("Quiet"));
  EXPECT_EQ(story.charAttributes(0).style, 1) << "nothing changed";
  EXPECT_TRUE(range->setNamedParaStyle("Body"));
  EXPECT_EQ(story.paragraphAttributes(0).style, 1);
  range->clearNamedCharStyle();
  range->clearNamedParaStyle();
  EXPECT_EQ(story.charAttributes(0).style, 0);
  EXPECT_EQ(story.paragraphAttributes(0).style, 0);
  range->clearLocalCharFeatures();
  EXPECT_FALSE(range->hasLocalCharFeatures());
  EXPECT_FALSE(range->hasLocalParaFeatures());
  range->clearLocalParaFeatures();
}

TEST_F(TextRangeTest, EveryOperationOfAnEmptyHandleIsNeutralWithoutAHostCall) {
  qdn::aip::acquireTextEngineSuites();
  host().clearLog();
  TextRange empty;
  const TextRange other;
  empty.collapse(TextRange::CollapseToStart);
  EXPECT_EQ(empty.move(3), 0);
  EXPECT_TRUE(empty.textFrames().empty());
  EXPECT_FALSE(empty.setNamedCharStyle("Normal"));
  empty.clearNamedCharStyle();
  EXPECT_FALSE(empty.setNamedParaStyle("Normal"));
  empty.clearNamedParaStyle();
  EXPECT_FALSE(empty.hasLocalCharFeatures());
  empty.clearLocalCharFeatures();
  EXPECT_FALSE(empty.hasLocalParaFeatures());
  empty.clearLocalParaFeatures();
  empty.insertRangeBefore(other);
  empty.insertTextBefore("x");
  empty.insertRangeAfter(other);
  empty.insertTextAfter("x");
  EXPECT_EQ(empty.contents("\n"), "");
  empty.select(true);
  empty.selectOnly();
  empty.changeCase(TextRange::CaseUpper);
  empty.fitHeadlines();
  empty.remove();
  // The log was cleared once before the first operation, so this one check covers every call above
  // it.
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(TextRangeTest, FitHeadlinesTracksAOneLineParagraphToItsFrame) {
  std::unique_ptr<TextRange> range = handleOf("Fits");  // "Spring sale" in 50 x 24 at size 10
  range->setRange(0, 6);
  storyOf("Fits").remove(6, 11);  // "Spring": 30 of 50
  range->fitHeadlines();
  // The spare width is 50 - 30 = 20, shared by six letters: 3.33 each, which at size 10 is 333
  // thousandths of the size.
  EXPECT_EQ(std::get<int32_t>(storyOf("Fits").charValue(0, vhost::kTracking)), 333);
  ATE::ITextFrame frame = frameNamed("Fits");
  EXPECT_EQ(frame.GetTextRange(false).GetSize(), 6) << "still one line";
}

}  // namespace qdncoreTextRangeTest
}  // namespace
